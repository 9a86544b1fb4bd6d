// The saved-game reader on any bytes; a saved game it accepts must load into a sound battle whose own
// saved game reads back as the same game.
#include "FuzzGame.h"

#include "BattleInvariants.h"

#include "battle/Board.h"
#include "battle/PlayState.h"
#include "battle/SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool sameGame(const SavedGame& a, const SavedGame& b) {
    return a.turn == b.turn && a.terrain == b.terrain && a.troops == b.troops && a.life == b.life;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BattleEngine& engine = FuzzGame::engine();
    const std::string text(reinterpret_cast<const char*>(data), size);

    SavedGame game;
    game.turn = 7; // a refusal must put back what a new one holds
    game.life.fill(3);
    std::istringstream in(text);
    std::string error;
    const bool accepted = game.parse(in, "fuzz.txt", error);
    if (accepted != error.empty() || error.find('\n') != std::string::npos)
        FuzzGame::fail("a saved game's answer and its line disagree: " + error);

    FuzzGame::checkFileReading(text, '\n', accepted, game, sameGame, "a saved game's file");
    if (!accepted) {
        if (!sameGame(game, SavedGame {}))
            FuzzGame::fail("a refused saved game leaves its fields behind");
        return 0;
    }
    if (game.turn < 1 || game.turn > SavedGame::maxTurn)
        FuzzGame::fail("an accepted saved game has turn " + std::to_string(game.turn));
    for (std::size_t cell = 0; cell < board::cells; ++cell)
        if (game.troops[cell] >= 1 && game.troops[cell] <= 4
            && (game.life[cell] < 1 || game.life[cell] > 100))
            FuzzGame::fail("an accepted saved game has a troop of life " + std::to_string(game.life[cell]));

    // Loaded the way the game loads it.
    PlayState battle(&engine, "maps/test.txt");
    battle.readSavedGame(FuzzGame::writeFile("fuzz-save.txt", text));
    if (const std::string broken = BattleInvariants::checkBattle(battle, engine.objects); !broken.empty())
        FuzzGame::fail("a loaded saved game gives an unsound battle: " + broken);
    battle.serialise();
    SavedGame again;
    std::istringstream savedText(battle.savedText());
    if (!again.parse(savedText, "fuzz-again.txt", error))
        FuzzGame::fail("a loaded battle saves a game that does not load: " + error);
    // Only a troop's life matters; an empty or blocked cell saves life 0.
    for (std::size_t cell = 0; cell < board::cells; ++cell)
        if (game.troops[cell] < 1 || game.troops[cell] > 4)
            game.life[cell] = 0;
    if (!sameGame(game, again))
        FuzzGame::fail("saving a loaded game changes it");
    return 0;
}
