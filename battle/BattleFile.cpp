/*
 * Builds battles from map and saved-game readers and writes a battle back as text. Each load fills
 * a local reader, then copies its terrain and places its codes cell by cell into a fresh battle,
 * so place sets up the troop counts. The copy happens even when reading fails, so the caller's
 * earlier battle is replaced either way.
 */
#include "battle/BattleFile.h"

#include "battle/Battle.h"
#include "battle/MapFile.h"
#include "battle/SavedGame.h"

#include <sstream>

namespace {

void fromMap(const MapFile& map, Battle& battle) {
    // Resetting first drops old troops, counts and selection, which placing new codes alone would
    // not clear.
    battle = Battle {};
    battle.terrain = map.terrain;
    for (int cell = 0; cell < board::cells; ++cell)
        battle.place(cell, map.troops[static_cast<std::size_t>(cell)], board::fullLife);
}

void fromSavedGame(const SavedGame& game, Battle& battle) {
    battle = Battle {};
    // newTurn keeps its initial true, so the next startTurnIfNew frees the troops of the side this
    // turn number belongs to.
    battle.turn = game.turn;
    battle.terrain = game.terrain;
    for (int cell = 0; cell < board::cells; ++cell) {
        const auto i = static_cast<std::size_t>(cell);
        battle.place(cell, game.troops[i], game.life[i]);
    }
}

} // namespace

bool BattleFile::loadMap(const std::string& path, Battle& battle, std::string& error) {
    MapFile map;
    const bool read = map.read(path, error);
    fromMap(map, battle);
    return read;
}

bool BattleFile::parseMap(std::istream& in, const std::string& path, Battle& battle, std::string& error) {
    MapFile map;
    const bool read = map.parse(in, path, error);
    fromMap(map, battle);
    return read;
}

bool BattleFile::loadSavedGame(const std::string& path, Battle& battle, std::string& error) {
    SavedGame game;
    const bool read = game.read(path, error);
    fromSavedGame(game, battle);
    return read;
}

bool BattleFile::parseSavedGame(
    std::istream& in, const std::string& path, Battle& battle, std::string& error) {
    SavedGame game;
    const bool read = game.parse(in, path, error);
    fromSavedGame(game, battle);
    return read;
}

// Selection, steps left and which troops have moved are not written. A full-life tank of player 2
// in a city becomes "[1,4,100] ", and the cells follow row by row in index order.
std::string BattleFile::savedText(const Battle& battle) {
    std::ostringstream text;
    text << battle.turn << "\r\n";
    for (int row = 0; row < board::rows; ++row) {
        for (int column = 0; column < board::columns; ++column) {
            const int cell = board::cellOf(column, row);
            // Blocked cells keep their code, with life 0, so a loaded battle refuses entry to them too.
            const bool troop = battle.sideAt(cell) != Side::None;
            text << '[' << battle.terrain[static_cast<std::size_t>(cell)] << ',' << battle.fileCodeAt(cell)
                 << ',' << (troop ? battle.unitAt(cell).life : 0) << "] ";
        }
        text << "\r\n";
    }
    return text.str();
}
