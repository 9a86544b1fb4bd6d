/*
 * Plays a list of steps against the running game, one try per main-loop pass, by queuing SDL
 * events that the loop then handles like a player's.
 */
#include "ScriptedEngine.h"

#include "SdlEvents.h"

#include <algorithm>
#include <cstdio>

ScriptedEngine::ScriptedEngine(std::vector<Step> script)
    : steps(std::move(script)) {
}

void ScriptedEngine::passStart() {
    if (next == steps.size()) {
        status = 0;
        quit();
        return;
    }
    // An unfinished step is tried 20000 times; the pass after that gives up.
    if (++passesInStep > passesPerStep) {
        say("Script step \"" + steps[next].name + "\" did not finish");
        status = 3;
        quit();
        return;
    }
    // The next step starts only on the following pass, so events queued here are handled before it
    // looks at the game.
    if (steps[next].act(*this)) {
        ++next;
        passesInStep = 0;
    }
}

int ScriptedEngine::nextChangeDue() {
    return std::min(BattleEngine::nextChangeDue(), nextUpdateTick);
}

void ScriptedEngine::click(int x, int y) {
    sdlEvents::mouseMove(x, y);
    sdlEvents::mouseDown(x, y);
    sdlEvents::mouseUp(x, y);
}

void ScriptedEngine::key(SDL_Keycode code) {
    sdlEvents::keyDown(code);
    sdlEvents::keyUp(code);
}

void ScriptedEngine::type(const std::string& text) {
    for (char c : text)
        key(static_cast<unsigned char>(c));
}

void ScriptedEngine::quit() {
    sdlEvents::quit();
}

void ScriptedEngine::say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
