#pragma once

#include "game/BattleEngine.h"

#include "SdlEvents.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <vector>

// The game's engine with a hand-set clock, writing down every screen change it is asked for.
class RecordingBattleEngine final : public BattleEngine {
public:
    // Tests that autosave say so: the others share the test folder's saves/.
    RecordingBattleEngine() {
        setTickSource(&TestClock::tick);
        autosaving = false;
    }

    void changeState(StateChange code, int winner) override {
        changes.push_back(code);
        BattleEngine::changeState(code, winner);
    }

    // Opens the window under the dummy driver at time 0, keeping the start-up lines off the test's
    // output and the window's own events off the queue.
    int openWindow() {
        TestClock::now = 0;
        testing::internal::CaptureStdout();
        const int result = initialise("test", 1280, 800, "Cornerstone Regular.ttf", 24);
        testing::internal::GetCapturedStdout();
        sdlEvents::drain();
        return result;
    }

    std::vector<int> changes;
};
