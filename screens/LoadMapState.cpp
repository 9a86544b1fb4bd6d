#include "screens/LoadMapState.h"

#include "battle/MapFile.h"
#include "game/BattleEngine.h"

namespace {

// Read before the screen is left, so a bad map keeps the player here rather than on an empty field.
bool mapReads(const std::string& name, std::string& error) {
    MapFile map;
    return map.read("maps/" + name, error);
}

} // namespace

LoadMapState::LoadMapState(BattleEngine* owner)
    : TextEntryState(owner, "Enter map file name here", FileListing::Kind::maps) {
}

void LoadMapState::enter() {
    startBattle(engine->mapFileName, "Map name", &mapReads, NewGame);
}
