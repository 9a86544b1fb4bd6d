#pragma once

#include "game/BattleEngine.h"

#include <string>

// The real engine that the fuzz targets share, built once in a game folder that run.sh lays out: the
// pictures kept decoded so each input costs no disk reads, the console sent nowhere.
class FuzzGame final {
public:
    static BattleEngine& engine();

    // A key press or a left click, through the engine's own event routing.
    static void press(int key);
    static void click(int x, int y);
    // Steps of the mouse wheel, positive away from the player.
    static void wheel(int steps);

    // Writes the bytes into the game folder's relative path and answers the path.
    static std::string writeFile(const std::string& path, const std::string& bytes);

    // A fault the sanitizers cannot see: one line on standard error, then a crash that libFuzzer
    // records together with the input.
    [[noreturn]] static void fail(const std::string& what);
};
