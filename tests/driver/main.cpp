// The game's engine and screens played by a script (see DriverScripts.h), for the tests that need the
// real program: the kill test, the bad-environment runs and the memory check of a whole play-through.
// It is started inside a game folder and ends the way the game ends.
#include "DriverScripts.h"
#include "ScriptedEngine.h"

#include "game/GameFolders.h"
#include "graphics/ImageManager.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<ScriptedEngine::Step> script
        = DriverScripts::named(std::vector<std::string>(argv + 1, argv + argc));
    if (script.empty()) {
        std::printf("Unknown script: see tests/driver/DriverScripts.h\n");
        return 2;
    }
    GameFolders::enterDataFolder(); // as the game does
    int status = 1;
    {
        ScriptedEngine engine(std::move(script));
        if (engine.initialise(
                "My Demonstration Program : Size 1280 x 800", 1280, 800, "Cornerstone Regular.ttf", 24)
            == 0) {
            engine.runMainLoop();
            engine.shutdown();
            status = engine.status;
        }
    }
    ImageManager::releaseInstance();
    return status;
}
