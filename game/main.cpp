#include "game/BattleEngine.h"
#include "game/GameFolders.h"
#include "game/TemporaryFileSweeper.h"
#include "graphics/ImageManager.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int, char**) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Before the engine: its first screen loads pictures by paths relative to the data folder.
    GameFolders::enterDataFolder();
    // Saves killed before they were complete leave hidden files that nothing else would ever remove.
    TemporaryFileSweeper::sweep(GameFolders::chosenSavesFolder());
    int result = 0;
    {
        BattleEngine engine;
        char title[1024];
        std::snprintf(title, sizeof title, "My Demonstration Program : Size %d x %d", 1280, 800);
        if (engine.initialise(title, 1280, 800, "Cornerstone Regular.ttf", 24) != 0) {
            result = 1;
        } else {
            result = engine.runMainLoop();
            engine.shutdown();
        }
    }
    ImageManager::releaseInstance();
    return result;
}
