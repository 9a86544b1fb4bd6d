#include "screens/LoadGameState.h"

#include "battle/SavedGame.h"
#include "game/BattleEngine.h"
#include "game/GameFolders.h"

namespace {

// Read before the screen is left, so a bad saved game keeps the player here.
bool savedGameReads(const std::string& name, std::string& error) {
    SavedGame game;
    return game.read(GameFolders::savedGame(name), error);
}

} // namespace

LoadGameState::LoadGameState(BattleEngine* owner)
    : TextEntryState(owner, "Enter saved game name here", FileListing::Kind::savedGames) {
}

void LoadGameState::enter() {
    startBattle(engine->saveFileName, "Saved game name", &savedGameReads, LoadSavedGame);
}
