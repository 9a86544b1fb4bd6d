#pragma once

#include "game/BattleEngine.h"

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

// The game's real engine and screens, driven by a script instead of a player: at the start of each
// pass of the real main loop the current step puts the events of a mouse or keyboard on SDL's queue.
class ScriptedEngine final : public BattleEngine {
public:
    // One step of a script: acts on this pass and answers whether it is done.
    struct Step {
        std::string name;
        std::function<bool(ScriptedEngine&)> act;
    };

    explicit ScriptedEngine(std::vector<Step> script);

    void passStart() override;
    // The script looks at the game on every pass: it keeps the pace of one pass per update at least.
    int nextChangeDue() override;

    void click(int x, int y);
    void key(SDL_Keycode code);
    void type(const std::string& text);
    void quit();
    template <typename Screen> Screen* showing() const { return dynamic_cast<Screen*>(getCurrentState()); }

    // One line on standard output, at once, so a test reading it sees it before anything that follows.
    static void say(const std::string& line);

    // 0 once the script ran to its end, 3 when a step never finished.
    int status = 1;
    static constexpr int passesPerStep = 20000;

private:
    std::vector<Step> steps;
    std::size_t next = 0;
    int passesInStep = 0;
};
