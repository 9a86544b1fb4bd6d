#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"

#include "SdlEvents.h"
#include "TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace {

// An engine that writes down which of its hooks ran, in order.
class RecordingEngine final : public BaseEngine {
public:
    std::vector<std::string> log;
    bool exitOnMouseDown = false;
    int seenX = 0;
    int seenY = 0;
    std::vector<int> ticksInPreUpdate;
    std::vector<unsigned> keysHandledAt; // the test clock when each key reached the engine

    void passStart() override { log.push_back("passStart"); }
    void preUpdate() override {
        log.push_back("preUpdate");
        ticksInPreUpdate.push_back(currentTick);
    }
    void postUpdate() override { log.push_back("postUpdate"); }
    void updateObjects(int time) override {
        log.push_back("update " + std::to_string(time));
        BaseEngine::updateObjects(time);
    }
    void renderFrame() override {
        log.push_back("render");
        BaseEngine::renderFrame();
    }
    void keyDown(int keyCode) override {
        log.push_back("key " + std::to_string(keyCode));
        keysHandledAt.push_back(TestClock::now);
    }
    void mouseDown(int button, int x, int y) override {
        log.push_back("mouse " + std::to_string(button));
        seenX = x;
        seenY = y;
        if (exitOnMouseDown)
            setExitCode(0);
    }
};

// The game's pan and zoom in front of an engine's foreground, for as long as it lives.
struct ZoomChain {
    ZoomChain(BaseEngine& owner, int magnify, int offsetX)
        : engine(owner) {
        scaling.setScale(magnify, 1, magnify, 1);
        translation.setOffset(offsetX, 0);
        engine.foreground.filter = &translation;
    }
    ~ZoomChain() { engine.foreground.filter = &engine; }

    BaseEngine& engine;
    FilterPointsScaling scaling { &engine };
    FilterPointsTranslation translation { &scaling };
};

// A window whose events arrive at set ticks of the test clock. Waiting moves the clock on to the next
// arrival, or to the end of the timeout when none comes sooner, as a real wait would.
struct TimedEvents {
    struct Arrival {
        unsigned tick;
        SDL_Event event;
    };
    static inline std::deque<Arrival> pending;
    static inline std::vector<int> waits; // the timeout of every wait asked, in order

    static void at(unsigned tick, Uint32 type, SDL_Keycode key = 0) {
        SDL_Event event {};
        event.type = type;
        event.key.keysym.sym = key;
        pending.push_back({ tick, event });
    }
    static int poll(SDL_Event* event) {
        if (pending.empty() || pending.front().tick > TestClock::now)
            return 0;
        *event = pending.front().event;
        pending.pop_front();
        return 1;
    }
    static int wait(SDL_Event* event, int timeoutMillis) {
        waits.push_back(timeoutMillis);
        const unsigned end = TestClock::now + static_cast<unsigned>(timeoutMillis);
        if (!pending.empty() && pending.front().tick <= end) {
            TestClock::now = std::max(TestClock::now, pending.front().tick);
            return poll(event);
        }
        TestClock::now = end;
        return 0;
    }
};

class MainLoopTest : public testing::Test {
protected:
    void SetUp() override {
        TestClock::now = 0;
        engine.setTickSource(&TestClock::tick);
        ASSERT_EQ(engine.initialise("test", 1280, 800, "", 0), 0);
        sdlEvents::drain();
        engine.log.clear();
    }

    RecordingEngine engine;
};

TEST_F(MainLoopTest, OnePassRunsTheHooksInOrder) {
    TestClock::now = 25;
    ASSERT_TRUE(engine.runOnePass());
    EXPECT_EQ(engine.log,
        (std::vector<std::string> { "passStart", "preUpdate", "update 25", "postUpdate", "render" }));
    EXPECT_EQ(engine.currentTick, 25);
}

TEST_F(MainLoopTest, HooksSeeTheTickOfThePreviousPass) {
    TestClock::now = 40;
    engine.runOnePass();
    TestClock::now = 70;
    engine.runOnePass();
    EXPECT_EQ(engine.ticksInPreUpdate, (std::vector<int> { 0, 40 }));
    EXPECT_EQ(engine.currentTick, 70);
}

TEST_F(MainLoopTest, QuitEndsThePassAtOnce) {
    sdlEvents::keyDown(SDLK_a);
    sdlEvents::quit();
    sdlEvents::keyDown(SDLK_b);
    EXPECT_FALSE(engine.runOnePass());
    EXPECT_EQ(engine.log, (std::vector<std::string> { "passStart", "key 97" }));
    EXPECT_EQ(engine.framesPresented(), 0);
}

TEST_F(MainLoopTest, QuitMakesTheLoopReturnZero) {
    sdlEvents::quit();
    EXPECT_EQ(engine.runMainLoop(), 0);
    EXPECT_EQ(engine.exitCode, -1);
}

TEST_F(MainLoopTest, ExitCodeLetsThePassFinish) {
    engine.exitOnMouseDown = true;
    sdlEvents::mouseDown(10, 10);
    sdlEvents::keyDown(SDLK_x);
    EXPECT_EQ(engine.runMainLoop(), 0);
    EXPECT_EQ(engine.log,
        (std::vector<std::string> {
            "passStart", "mouse 1", "key 120", "preUpdate", "update 0", "postUpdate", "render" }));
    EXPECT_EQ(engine.framesPresented(), 1);
}

TEST_F(MainLoopTest, UpdatesRunAtMostOnceEveryTenMilliseconds) {
    struct Case {
        unsigned tick;
        bool updates;
    };
    const Case cases[] = { { 0, true }, { 5, false }, { 9, false }, { 10, true }, { 35, true }, { 44, false },
        { 45, true }, { 1000, true }, { 1001, false } };
    for (const Case& c : cases) {
        TestClock::now = c.tick;
        engine.log.clear();
        engine.runOnePass();
        const bool updated
            = std::find(engine.log.begin(), engine.log.end(), "update " + std::to_string(c.tick))
            != engine.log.end();
        EXPECT_EQ(updated, c.updates) << "tick " << c.tick;
    }
}

TEST_F(MainLoopTest, GameTimeHonoursPauseAndOffset) {
    engine.currentTick = 500;
    engine.timeOffset = 100;
    EXPECT_EQ(engine.gameTime(), 400);
    engine.pausedAtTime = 0;
    EXPECT_EQ(engine.gameTime(), -100);
    engine.pausedAtTime = 300;
    EXPECT_EQ(engine.gameTime(), 200);
}

class WaitingLoopTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        // An object that does not tell when it changes: it may change at every update, as the design's
        // objects did, so the loop wakes for every update.
        engine.resetObjectArray(1);
        engine.storeObject(0, new DisplayableObject(&engine, 10, 10, true));
        TimedEvents::pending.clear();
        TimedEvents::waits.clear();
        engine.setEventSource(&TimedEvents::poll, &TimedEvents::wait);
        // The first frame and the first update go by at tick 0; the next update is due at 10.
        engine.runOnePass();
        engine.log.clear();
    }

    // Whether the next pass, run at the given tick, asks to wait.
    bool waitsAt(unsigned tick) {
        TestClock::now = tick;
        const size_t before = TimedEvents::waits.size();
        engine.runOnePass();
        return TimedEvents::waits.size() > before;
    }
};

TEST_F(WaitingLoopTest, WaitsOnlyAfterAPassThatHandledNothingAndRenderedNothing) {
    // Each step: what the pass before the checked one does, and whether the checked one waits.
    enum Before { Idle, HandlesAKey, Renders };
    struct Case {
        Before before;
        bool waits;
    };
    const Case cases[] = { { Idle, true }, { HandlesAKey, false }, { Idle, true }, { Renders, false },
        { Idle, true }, { HandlesAKey, false } };
    EXPECT_FALSE(waitsAt(1)); // the pass after the first frame
    unsigned tick = 1;
    for (const Case& c : cases) {
        if (c.before == HandlesAKey)
            TimedEvents::at(tick, SDL_KEYDOWN, SDLK_a);
        if (c.before == Renders)
            engine.requestFullRedraw();
        TestClock::now = tick;
        engine.runOnePass(); // waits or not as the pass before it left things; checked on the next
        tick = TestClock::now;
        EXPECT_EQ(waitsAt(tick), c.waits) << "after a pass of kind " << c.before;
        tick = TestClock::now;
    }
}

TEST_F(WaitingLoopTest, TheWaitEndsNoLaterThanTheNextUpdateIsDue) {
    struct Case {
        unsigned after; // when the waiting pass starts, after the last update
        int timeout; // 0: no wait at all
    };
    const Case cases[] = { { 0, 10 }, { 1, 9 }, { 7, 3 }, { 9, 1 }, { 10, 0 }, { 25, 0 } };
    for (const Case& c : cases) {
        // An update that draws nothing, in a pass that handles nothing.
        TestClock::now = static_cast<unsigned>(engine.nextUpdateTick);
        engine.runOnePass();
        const unsigned updated = TestClock::now;
        TimedEvents::waits.clear();
        engine.log.clear();
        TestClock::now = updated + c.after;
        engine.runOnePass();
        const std::vector<int> expected
            = c.timeout > 0 ? std::vector<int> { c.timeout } : std::vector<int> {};
        EXPECT_EQ(TimedEvents::waits, expected) << c.after << " ms after the update";
        // The next update runs in the pass that waited, at the tick it was due.
        const unsigned next = updated + std::max(c.after, 10u);
        EXPECT_EQ(std::count(engine.log.begin(), engine.log.end(), "update " + std::to_string(next)), 1)
            << c.after << " ms after the update";
    }
}

TEST_F(WaitingLoopTest, AnEventEndsTheWaitAndIsHandledInThatPass) {
    engine.runOnePass(); // idle at tick 0
    engine.log.clear();
    TimedEvents::at(4, SDL_KEYDOWN, SDLK_b);
    TimedEvents::at(4, SDL_KEYDOWN, SDLK_c);
    engine.runOnePass();
    EXPECT_EQ(TimedEvents::waits.back(), 10);
    EXPECT_EQ(TestClock::now, 4u);
    // Both keys of the wake-up are handled before the pass goes on; no update is due yet.
    EXPECT_EQ(engine.log,
        (std::vector<std::string> { "passStart", "key 98", "key 99", "preUpdate", "postUpdate", "render" }));
    EXPECT_EQ(engine.keysHandledAt, (std::vector<unsigned> { 4, 4 }));
    EXPECT_EQ(engine.currentTick, 4);
}

TEST_F(WaitingLoopTest, AQuitThatEndsTheWaitEndsTheLoopInThatPass) {
    engine.runOnePass(); // idle at tick 0
    engine.log.clear();
    TimedEvents::at(6, SDL_QUIT);
    TimedEvents::at(6, SDL_KEYDOWN, SDLK_d);
    const int frames = engine.framesPresented();
    EXPECT_FALSE(engine.runOnePass()); // the loop's own run stops on this
    EXPECT_EQ(engine.log, (std::vector<std::string> { "passStart" }));
    EXPECT_EQ(engine.framesPresented(), frames);
    EXPECT_EQ(TimedEvents::pending.size(), 1u); // the key after the quit is never taken
}

TEST_F(WaitingLoopTest, WaitsNeverDelayAnUpdateOrAnEvent) {
    // Keys at scattered ticks over two seconds, some on an update's tick, some in bursts.
    std::vector<unsigned> arrivals;
    for (unsigned tick = 3; tick < 2000; tick += 37)
        arrivals.push_back(tick);
    arrivals.insert(arrivals.end(), { 2000, 2000, 2001, 2010 });
    std::sort(arrivals.begin(), arrivals.end());
    for (unsigned tick : arrivals)
        TimedEvents::at(tick, SDL_KEYDOWN, SDLK_k);
    int passes = 0;
    while (TestClock::now < 2100 && passes < 100000) {
        if (passes % 50 == 0)
            engine.requestFullRedraw(); // now and then a frame to draw, as a screen would ask
        engine.runOnePass();
        ++passes;
    }
    EXPECT_EQ(engine.keysHandledAt, arrivals);
    std::vector<std::string> updates;
    for (const std::string& entry : engine.log)
        if (entry.rfind("update ", 0) == 0)
            updates.push_back(entry);
    std::vector<std::string> everyPeriod;
    for (unsigned tick = 10; tick <= 2100; tick += 10)
        everyPeriod.push_back("update " + std::to_string(tick));
    EXPECT_EQ(updates, everyPeriod);
    // The clock only moves while the loop waits, so reaching the end shows it slept between passes
    // rather than spinning: a few passes per update or event, not thousands.
    EXPECT_LT(passes, 3 * static_cast<int>(everyPeriod.size() + arrivals.size()));
}

// An object that says when its next change is due, at a game time the test sets.
class DueObject final : public DisplayableObject {
public:
    DueObject(BaseEngine* owner, int dueAt)
        : DisplayableObject(owner, 10, 10, true)
        , due(dueAt) { }
    int nextChangeDue(int) override { return due; }
    int due;
};

TEST_F(WaitingLoopTest, TheWaitLastsUntilTheEarliestChangeTheObjectsTell) {
    constexpr int never = DisplayableObject::noChangeDue;
    struct Case {
        std::vector<int> dues; // game times the objects tell, after an update at tick 1000
        int timeOffset;
        bool paused;
        int timeout; // the wait the next idle pass asks for, from tick 1003
    };
    const Case cases[] = {
        { { 1500 }, 0, false, 497 }, { { 1500, 1200, never }, 0, false, 197 },
        { { 1005 }, 0, false, 7 }, // never before the update gate opens at 1010
        { { 900 }, 0, false, 7 }, // overdue: the next update
        { { never }, 0, false, BaseEngine::longestWaitMillis }, // nothing due: the longest wait
        { {}, 0, false, BaseEngine::longestWaitMillis },
        { { 1500 }, 200, false, 697 }, // game time runs 200 ms behind the tick: due at tick 1700
        { { 1500 }, 0, true, BaseEngine::longestWaitMillis }, // a stopped game clock brings nothing
        { { 800 }, 0, true, 7 }, // but what is overdue still comes with the next update
    };
    for (const Case& c : cases) {
        engine.resetObjectArray(static_cast<int>(c.dues.size()));
        for (size_t i = 0; i < c.dues.size(); ++i)
            engine.storeObject(static_cast<int>(i), new DueObject(&engine, c.dues[i]));
        engine.timeOffset = c.timeOffset;
        engine.pausedAtTime = c.paused ? 1000 : -1;
        // A pass that updates and draws its first frame, one that finds nothing to do, then the wait.
        TestClock::now = 1000;
        engine.nextUpdateTick = static_cast<int>(TestClock::now);
        engine.runOnePass();
        TestClock::now += 3;
        engine.runOnePass();
        TimedEvents::waits.clear();
        engine.runOnePass();
        EXPECT_EQ(TimedEvents::waits, std::vector<int> { c.timeout })
            << c.dues.size() << " objects, the first due at " << (c.dues.empty() ? -1 : c.dues[0])
            << ", offset " << c.timeOffset << (c.paused ? ", paused" : "");
    }
}

// SDL's own clock and wait, under the dummy driver, which has no queue of its own to wait on.
class SdlWaitTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.initialise("test", 1280, 800, "", 0), 0);
        sdlEvents::drain();
    }
    // Passes until the tick, or until the engine handled a key; how many there were.
    int passesUntil(Uint64 end) {
        int passes = 0;
        while (SDL_GetTicks64() < end && engine.keysHandledAt.empty() && passes < 1000000) {
            engine.runOnePass();
            ++passes;
        }
        return passes;
    }
    RecordingEngine engine;
};

TEST_F(SdlWaitTest, AnIdleLoopSleepsUntilTheChangeIsDueRatherThanSpinning) {
    engine.resetObjectArray(1);
    const Uint64 start = SDL_GetTicks64();
    engine.storeObject(0, new DueObject(&engine, static_cast<int>(start) + 150));
    const int passes = passesUntil(start + 300);
    // The first frame, the wait until the change, its update and frame, then the longest wait: a
    // loop that never slept would have run thousands of passes.
    EXPECT_LT(passes, 30);
}

TEST_F(SdlWaitTest, AnEventPushedWhileTheLoopSleepsEndsTheWait) {
    engine.resetObjectArray(0); // nothing due: the longest wait
    engine.runOnePass(); // the first frame
    engine.runOnePass(); // nothing to do: the next pass waits
    const Uint64 pushedAt = SDL_GetTicks64() + 30;
    std::thread pusher([pushedAt] {
        while (SDL_GetTicks64() < pushedAt)
            SDL_Delay(1);
        sdlEvents::keyDown(SDLK_k);
    });
    passesUntil(pushedAt + 3000);
    const Uint64 handled = SDL_GetTicks64();
    pusher.join();
    ASSERT_EQ(engine.keysHandledAt.size(), 1u);
    EXPECT_LT(handled, pushedAt + BaseEngine::longestWaitMillis - 100) << "the key waited for the wait's end";
}

TEST(KeyIndex, MapsEveryKeyOfTheTable) {
    struct Case {
        int key;
        int index;
    };
    const Case cases[] = { { 0, 0 }, { SDLK_BACKSPACE, 8 }, { SDLK_TAB, 9 }, { SDLK_RETURN, 13 },
        { SDLK_ESCAPE, 27 }, { SDLK_SPACE, 32 }, { SDLK_a, 97 }, { SDLK_DELETE, 127 }, { SDLK_UP, 128 },
        { SDLK_DOWN, 129 }, { SDLK_LEFT, 130 }, { SDLK_RIGHT, 131 }, { SDLK_F1, 132 }, { SDLK_F12, 143 },
        { SDLK_PRINTSCREEN, 144 }, { SDLK_SCROLLLOCK, 145 }, { SDLK_PAUSE, 146 }, { SDLK_INSERT, 147 },
        { SDLK_HOME, 148 }, { SDLK_PAGEUP, 149 }, { SDLK_END, 151 }, { SDLK_PAGEDOWN, 152 },
        { SDLK_CAPSLOCK, 158 }, { SDLK_NUMLOCKCLEAR, 159 }, { SDLK_KP_DIVIDE, 160 },
        { SDLK_KP_MULTIPLY, 161 }, { SDLK_KP_MINUS, 162 }, { SDLK_KP_PLUS, 163 }, { SDLK_KP_ENTER, 164 },
        { SDLK_LCTRL, 165 }, { SDLK_LSHIFT, 166 }, { SDLK_LALT, 167 }, { SDLK_LGUI, 168 },
        { SDLK_RCTRL, 169 }, { SDLK_RSHIFT, 170 }, { SDLK_RALT, 171 }, { SDLK_RGUI, 172 },
        { SDLK_AUDIONEXT, 0 }, { SDLK_KP_1, 0 }, { SDLK_VOLUMEUP, 0 }, { -5, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(BaseEngine::keyIndex(c.key), c.index) << "key " << c.key;
}

TEST_F(MainLoopTest, UnmappedKeysShareEntryZero) {
    sdlEvents::keyDown(SDLK_AUDIONEXT);
    engine.runOnePass();
    EXPECT_TRUE(engine.isKeyDown(SDLK_VOLUMEUP));
    EXPECT_EQ(engine.keyStates[0], 1);
    sdlEvents::keyUp(SDLK_VOLUMEUP);
    engine.runOnePass();
    EXPECT_FALSE(engine.isKeyDown(SDLK_AUDIONEXT));
    EXPECT_EQ(engine.keyStates[0], 0);

    sdlEvents::keyDown(SDLK_LEFT);
    engine.runOnePass();
    EXPECT_EQ(engine.keyStates[130], 1);
    EXPECT_TRUE(engine.isKeyDown(SDLK_LEFT));
}

TEST_F(MainLoopTest, MousePositionsArriveInVirtualCoordinates) {
    ZoomChain zoom(engine, 2, 20);
    sdlEvents::mouseDown(101, 51, SDL_BUTTON_RIGHT);
    sdlEvents::mouseMove(7, 9);
    sdlEvents::mouseUp(-3, 4);
    engine.runOnePass();
    EXPECT_EQ(engine.seenX, 30);
    EXPECT_EQ(engine.seenY, 25);
    EXPECT_EQ(engine.lastMouseDownX, 30);
    EXPECT_EQ(engine.lastMouseDownY, 25);
    EXPECT_EQ(engine.lastMouseMoveX, 3 - 20);
    EXPECT_EQ(engine.lastMouseMoveY, 4);
    EXPECT_EQ(engine.lastMouseUpX, -1 - 20); // truncation toward zero
    EXPECT_EQ(engine.lastMouseUpY, 2);
}

TEST_F(MainLoopTest, NothingIsRenderedUnlessAsked) {
    engine.runOnePass();
    const int frames = engine.framesPresented();
    engine.foreground.rawSetPixel(5, 5, 0x123456);
    engine.runOnePass();
    engine.runOnePass();
    EXPECT_EQ(engine.framesPresented(), frames);
    EXPECT_EQ(engine.foreground.rawGetPixel(5, 5), 0x123456u);
    engine.requestFullRedraw();
    engine.runOnePass();
    EXPECT_EQ(engine.framesPresented(), frames + 1);
    EXPECT_EQ(engine.foreground.rawGetPixel(5, 5), engine.background.rawGetPixel(5, 5));
}

TEST_F(MainLoopTest, APartialFrameCopiesOnlyTheDirtyArea) {
    engine.runOnePass(); // the first frame is whole
    engine.paintBackground(0x00AA00);
    engine.requestRedrawArea(100, 100, 10, 10);
    ASSERT_FALSE(engine.redrawWholeScreen);
    engine.runOnePass();
    // The area grows by a pixel and a margin on each side: columns 98 to 112 are copied (the end excluded).
    EXPECT_EQ(engine.foreground.rawGetPixel(98, 98), 0x00AA00u);
    EXPECT_EQ(engine.foreground.rawGetPixel(111, 111), 0x00AA00u);
    EXPECT_NE(engine.foreground.rawGetPixel(112, 105), 0x00AA00u);
    EXPECT_NE(engine.foreground.rawGetPixel(97, 105), 0x00AA00u);
    EXPECT_NE(engine.foreground.rawGetPixel(300, 300), 0x00AA00u);
    EXPECT_EQ(engine.dirtyMinX, BaseEngine::emptyMin);
    EXPECT_EQ(engine.dirtyScreenMaxY, BaseEngine::emptyMax);
}

TEST_F(MainLoopTest, DirtyAreaOnlyGrows) {
    engine.redrawNeeded = false;
    engine.requestRedrawArea(10, 20, 30, 40);
    EXPECT_TRUE(engine.redrawNeeded);
    EXPECT_EQ(engine.dirtyMinX, 8);
    EXPECT_EQ(engine.dirtyMinY, 18);
    EXPECT_EQ(engine.dirtyMaxX, 42);
    EXPECT_EQ(engine.dirtyMaxY, 62);
    EXPECT_EQ(engine.dirtyScreenMinX, 8);
    EXPECT_EQ(engine.dirtyScreenMaxY, 62);

    engine.requestRedrawArea(15, 25, 5, 5); // inside: nothing changes
    EXPECT_EQ(engine.dirtyMinX, 8);
    EXPECT_EQ(engine.dirtyMaxX, 42);
    engine.requestRedrawArea(0, 50, 100, 20);
    EXPECT_EQ(engine.dirtyMinX, -2);
    EXPECT_EQ(engine.dirtyMinY, 18);
    EXPECT_EQ(engine.dirtyMaxX, 102);
    EXPECT_EQ(engine.dirtyMaxY, 72);
}

TEST_F(MainLoopTest, DirtyAreaUnderZoomIsConvertedToTheScreen) {
    ZoomChain zoom(engine, 2, 5);
    engine.requestRedrawArea(10, 10, 4, 4);
    // One virtual pixel is 2 screen pixels, so the margin is 3 virtual pixels.
    EXPECT_EQ(engine.dirtyMinX, 7);
    EXPECT_EQ(engine.dirtyScreenMinX, 24);
    EXPECT_EQ(engine.dirtyMaxX, 17);
    EXPECT_EQ(engine.dirtyScreenMaxX, 44);
    EXPECT_EQ(engine.dirtyScreenMinY, 14);
}

TEST_F(MainLoopTest, PixelClippingRule) {
    struct Case {
        int x;
        int y;
        bool needed;
        bool whole;
        bool accepted;
    };
    engine.dirtyScreenMinX = 10;
    engine.dirtyScreenMaxX = 20;
    engine.dirtyScreenMinY = 30;
    engine.dirtyScreenMaxY = 40;
    const Case cases[] = {
        { -1, 5, false, false, false },
        { 1280, 5, false, false, false },
        { 5, -1, false, false, false },
        { 5, 800, false, false, false },
        { 0, 0, false, false, true },
        { 1279, 799, true, true, true },
        { 5, 5, true, false, false },
        { 10, 30, true, false, true },
        { 20, 40, true, false, true },
        { 21, 35, true, false, false },
        { 15, 41, true, false, false },
        { 5, 5, false, false, true },
    };
    for (const Case& c : cases) {
        engine.redrawNeeded = c.needed;
        engine.redrawWholeScreen = c.whole;
        int x = c.x;
        int y = c.y;
        unsigned colour = 0xABCDEF;
        EXPECT_EQ(engine.filterPixel(engine.foreground, x, y, colour), c.accepted) << c.x << "," << c.y;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(colour, 0xABCDEFu);
    }
}

TEST(EngineStart, AnEmptyFontNameLeavesNoDefaultFont) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 64, 48, "", 24), 0);
    EXPECT_EQ(engine.defaultFont, nullptr);
    BaseEngine other;
    ASSERT_EQ(other.initialise("test", 64, 48, nullptr, 24), 0);
    EXPECT_EQ(other.defaultFont, nullptr);
}

TEST(EngineStart, InitialiseBuildsObjectsBeforeItPaintsTheBackground) {
    struct OrderEngine final : BaseEngine {
        std::vector<std::string> order;
        int initialiseObjects() override {
            order.push_back("objects");
            return BaseEngine::initialiseObjects();
        }
        void setupBackground() override {
            order.push_back("background");
            BaseEngine::setupBackground();
        }
    };
    OrderEngine engine;
    ASSERT_EQ(engine.initialise("test", 64, 48, "", 24), 0);
    EXPECT_EQ(engine.order, (std::vector<std::string> { "objects", "background" }));
    EXPECT_EQ(engine.background.rawGetPixel(63, 47), 0xFFFF00u); // the default background is yellow
    EXPECT_TRUE(engine.redrawNeeded);
    EXPECT_TRUE(engine.redrawWholeScreen);
}

} // namespace
