// The map reader on any bytes, against a plain reading of the format; a map it accepts must give a
// sound battle whose saved game reads back.
#include "FuzzGame.h"

#include "BattleInvariants.h"

#include "battle/Board.h"
#include "battle/MapFile.h"
#include "battle/PlayState.h"
#include "battle/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The format read the obvious way: white-space separated words, the first 576 of which need four
// characters each, with decimal digits at indices 1 and 3.
bool plainReading(const std::string& text, MapFile& map) {
    std::istringstream in(text);
    std::string word;
    for (std::size_t i = 0; i < board::cells; ++i) {
        if (!(in >> word) || word.size() < 4 || !isDigit(word[1]) || !isDigit(word[3]))
            return false;
        map.terrain[i] = word[1] - '0';
        map.troops[i] = word[3] - '0';
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BattleEngine& engine = FuzzGame::engine();
    const std::string text(reinterpret_cast<const char*>(data), size);

    MapFile map;
    map.terrain.fill(9); // a refusal must clear what was there
    std::istringstream in(text);
    std::string error;
    const bool accepted = map.parse(in, "fuzz.txt", error);
    MapFile expected;
    const bool plainAccepted = plainReading(text, expected);
    if (accepted != plainAccepted)
        FuzzGame::fail("the reader " + std::string(accepted ? "accepts" : "refuses")
            + " a map that the plain reading " + (plainAccepted ? "accepts" : "refuses") + ": " + error);
    if (accepted != error.empty() || error.find('\n') != std::string::npos)
        FuzzGame::fail("a map's answer and its line disagree: " + error);

    FuzzGame::checkFileReading(
        text, ' ', accepted, map,
        [](const MapFile& a, const MapFile& b) { return a.terrain == b.terrain && a.troops == b.troops; },
        "a map's file");

    if (!accepted) {
        if (map.terrain != MapFile().terrain || map.troops != MapFile().troops)
            FuzzGame::fail("a refused map leaves cells behind");
        return 0;
    }
    if (map.terrain != expected.terrain || map.troops != expected.troops)
        FuzzGame::fail("the reader's cells differ from the plain reading");
    for (std::size_t cell = 0; cell < board::cells; ++cell)
        if (map.terrain[cell] < 0 || map.terrain[cell] > 9 || map.troops[cell] < 0 || map.troops[cell] > 9)
            FuzzGame::fail("an accepted map has a cell whose codes are not digits: " + std::to_string(cell));

    // The battle on that map, and its saved game.
    PlayState battle(&engine, FuzzGame::writeFile("fuzz-map.txt", text));
    battle.initialiseObjects();
    if (const std::string broken = BattleInvariants::checkBattle(battle, engine.objects); !broken.empty())
        FuzzGame::fail("a battle on an accepted map is unsound: " + broken);
    battle.serialise();
    SavedGame saved;
    std::istringstream savedText(battle.savedText());
    if (!saved.parse(savedText, "fuzz-save.txt", error))
        FuzzGame::fail("a battle on an accepted map saves a game that does not load: " + error);
    if (saved.terrain != map.terrain)
        FuzzGame::fail("the saved game of a new battle changes the terrain");
    for (std::size_t cell = 0; cell < board::cells; ++cell) {
        const bool troop = map.troops[cell] >= 1 && map.troops[cell] <= 4;
        if (saved.troops[cell] != map.troops[cell] || saved.life[cell] != (troop ? 100 : 0))
            FuzzGame::fail("the saved game of a new battle changes cell " + std::to_string(cell));
    }
    return 0;
}
