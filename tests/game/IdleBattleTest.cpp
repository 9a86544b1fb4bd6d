// An untouched battle on the hand-set clock, with a wait that moves the clock on as a real one sleeps:
// it asks for a frame only when the blinking turns, and each wait ends no later than the next turn.
#include "battle/OptionHelper.h"
#include "battle/PlayState.h"
#include "battle/Troop.h"

#include "RecordingBattleEngine.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A wait on the test clock that, before it sleeps, checks that no update during its sleep would have
// turned a frame that a troop shows: sleeping through such a moment would show the change late.
struct CheckedWait {
    static inline BaseEngine* engine = nullptr;
    static inline int waits = 0;
    static inline int totalMillis = 0;
    static inline std::vector<std::string> overslept;

    static int poll(SDL_Event*) { return 0; }

    static int wait(SDL_Event*, int timeoutMillis) {
        ++waits;
        totalMillis += timeoutMillis;
        const int from = std::max(static_cast<int>(TestClock::now), engine->nextUpdateTick);
        const int until = static_cast<int>(TestClock::now) + timeoutMillis;
        bool late = false;
        for (DisplayableObject* object : engine->objects) {
            const auto* troop = dynamic_cast<const Troop*>(object);
            if (late || troop == nullptr || !troop->canMove || troop->selectionActive)
                continue;
            // An update at any tick before the wait ends, by the design's blinking rule.
            for (int tick = from; tick < until; ++tick) {
                int start = troop->blinkStart;
                bool on = troop->blinkOn;
                Troop::advanceBlink(tick - engine->timeOffset, start, on);
                if (on != troop->blinkOn) {
                    overslept.push_back("a wait from " + std::to_string(TestClock::now) + " to "
                        + std::to_string(until) + " ms sleeps past the blink turning at "
                        + std::to_string(tick));
                    late = true;
                    break;
                }
            }
        }
        TestClock::now += static_cast<unsigned>(timeoutMillis);
        return 0;
    }
};

TEST(IdleBattle, AsksForAFrameOnlyWhenTheBlinkTurnsAndSleepsUntilThen) {
    RecordingBattleEngine engine;
    ASSERT_EQ(engine.openWindow(), 0);
    CheckedWait::engine = &engine;
    CheckedWait::waits = 0;
    CheckedWait::totalMillis = 0;
    CheckedWait::overslept.clear();
    engine.setEventSource(&CheckedWait::poll, &CheckedWait::wait);
    engine.mapFileName = "default.txt";
    engine.changeState(NewGame, 0);
    auto* battle = dynamic_cast<PlayState*>(engine.getCurrentState());
    ASSERT_NE(battle, nullptr);
    // The battle's first frames: its background, its troops, the first turn of the blinking.
    TestClock::now += 10;
    engine.runOnePass();
    TestClock::now += 10;
    engine.runOnePass();

    const unsigned start = TestClock::now;
    const int framesBefore = engine.framesPresented();
    const int partialBefore = engine.partialFramesPresented();
    int passes = 0;
    constexpr unsigned minute = 60000;
    while (TestClock::now < start + minute && passes < 100000) {
        engine.runOnePass();
        ++passes;
    }
    const int frames = engine.framesPresented() - framesBefore;
    const int partialFrames = engine.partialFramesPresented() - partialBefore;

    EXPECT_EQ(CheckedWait::overslept, std::vector<std::string> {});
    // A blink cycle of 1600 ms shows and hides the frames once each, no more.
    constexpr int cycles = (minute + 2 * Troop::blinkMillis - 1) / (2 * Troop::blinkMillis);
    EXPECT_LE(frames, 2 * cycles);
    EXPECT_GE(frames, 2 * (cycles - 2)) << "the frames still blink";
    // Only player 1's troops blink, so each frame shows a part of the window, never the whole.
    EXPECT_EQ(partialFrames, frames);
    // The loop slept most of the minute away, a few waits per cycle, rather than waking every update.
    EXPECT_LE(CheckedWait::waits, 4 * cycles);
    EXPECT_GE(CheckedWait::totalMillis, static_cast<int>(minute) - 100);
    EXPECT_LE(passes, 8 * cycles);
    EXPECT_EQ(battle, engine.getCurrentState());
}

} // namespace
