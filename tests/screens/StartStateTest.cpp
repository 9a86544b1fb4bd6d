/*
 * Checks the start menu: background pictures that change with the clock, four buttons, and input
 * it must ignore. SetUp opens the engine's window, swaps the menu's pictures for flat colours and
 * paints the background again, so that one pixel tells which picture is on show. Tests then set
 * the clock or queue SDL events, run a pass, and read the menu's counters, the recorded screen
 * changes in engine.changes and engine.exitCode, which stays -1 until Exit is hit.
 */
#include "screens/StartState.h"
#include "screens/Button.h"

#include "RecordingBattleEngine.h"
#include "SdlEvents.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

namespace {

// Gives 0x101010 for picture 0 up to 0x707070 for picture 6. All differ, and none is black, so
// black pixels can be counted as text later on.
constexpr std::uint32_t pictureColour(int index) {
    return 0x101010u * static_cast<std::uint32_t>(index + 1);
}

class StartStateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.openWindow(), 0);
        menu = dynamic_cast<StartState*>(engine.getCurrentState());
        ASSERT_NE(menu, nullptr);
        // Plain pictures of known colours stand in for the seven scenes.
        for (int i = 0; i < StartState::pictureCount; ++i)
            menu->pictures[static_cast<size_t>(i)]
                = testPictures::make(1280, 800, [i](int, int) { return pictureColour(i); });
        // The background was painted from the former pictures when the window opened; without this
        // call shownPicture() would still read one of those.
        menu->setupBackground();
    }

    // The menu compares the tick noted by the pass before. To have it act on tick t, call
    // passAt(t) and then passAt() once more with a later tick.
    void passAt(unsigned tick) {
        TestClock::now = tick;
        engine.runOnePass();
    }

    // The picture on show, read where neither title nor buttons stand.
    std::uint32_t shownPicture() const { return engine.background.rawGetPixel(5, 5); }

    RecordingBattleEngine engine;
    // Borrowed from the engine and fetched in SetUp. After a change of screen, ask the engine for
    // its current state instead of using this pointer.
    StartState* menu = nullptr;
};

TEST_F(StartStateTest, PicturesChangeEveryThreeSecondsAndCycle) {
    passAt(0);
    passAt(2999);
    passAt(3000); // preUpdate still sees the previous pass's tick, 2999
    EXPECT_EQ(menu->changeCounter, 0);
    passAt(3001);
    EXPECT_EQ(menu->changeCounter, 1);
    // The menu keeps the tick it saw, 3000, not the 3001 of the running pass. The next change is
    // therefore due at 6000, and the loop below can step in even multiples of 3000.
    EXPECT_EQ(menu->lastChangeTime, 3000);
    EXPECT_EQ(shownPicture(), pictureColour(1));
    EXPECT_TRUE(engine.redrawWholeScreen || engine.framesPresented() > 0);

    for (int change = 2; change <= 7; ++change) {
        passAt(static_cast<unsigned>(3000 * change));
        passAt(static_cast<unsigned>(3000 * change + 1));
        EXPECT_EQ(menu->changeCounter, change);
    }
    // The counter runs on to 7 and does not wrap; the picture index does, as 7 modulo 7 is 0.
    EXPECT_EQ(shownPicture(), pictureColour(0)); // after pic7 comes pic1 again
}

TEST_F(StartStateTest, ALongStallChangesThePictureOnce) {
    passAt(20000);
    passAt(20001);
    EXPECT_EQ(menu->changeCounter, 1);
    // The time jumps to the tick seen instead of advancing by 3000, so the missed changes are not
    // made up one by one. The next is due at 23000, which the pass at 22999 does not reach.
    EXPECT_EQ(menu->lastChangeTime, 20000);
    passAt(22999);
    EXPECT_EQ(menu->changeCounter, 1);
}

TEST_F(StartStateTest, AMenuCreatedLateChangesOnItsFirstPass) {
    passAt(10000);
    engine.changeState(StartMenu, 0);
    auto* fresh = dynamic_cast<StartState*>(engine.getCurrentState());
    ASSERT_NE(fresh, nullptr);
    // A new menu counts from tick 0, not from its creation. The pass at 10010 sees tick 10000, far
    // beyond 3000, so a single pass is enough.
    EXPECT_EQ(fresh->lastChangeTime, 0);
    passAt(10010);
    EXPECT_EQ(fresh->changeCounter, 1);
}

TEST_F(StartStateTest, ButtonsActOnTheirWholeAreaWithAnyMouseButton) {
    struct Case {
        int x;
        int y;
        Uint8 button;
        std::vector<int> changes;
    };
    // Button edges are inclusive: New Game answers at 550,250 and 750,320 but not at 751,320, and
    // Load at 705,470 but not at 706,470.
    const Case cases[] = {
        { 750, 320, SDL_BUTTON_LEFT, { ChooseMap } },
        { 751, 320, SDL_BUTTON_LEFT, {} },
        { 550, 250, SDL_BUTTON_RIGHT, { ChooseMap } },
        { 640, 400, SDL_BUTTON_MIDDLE, { ChooseSave } },
        { 705, 470, SDL_BUTTON_LEFT, { ChooseSave } },
        { 706, 470, SDL_BUTTON_LEFT, {} },
        { 535, 620, SDL_BUTTON_RIGHT, { Introduction } },
        { 640, 360, SDL_BUTTON_LEFT, {} }, // between two buttons
        { 10, 10, SDL_BUTTON_LEFT, {} },
    };
    for (const Case& c : cases) {
        // Coming back to the menu after the previous case is recorded as a change too, and must
        // not count for this one.
        engine.changes.clear();
        sdlEvents::mouseDown(c.x, c.y, c.button);
        engine.runOnePass();
        EXPECT_EQ(engine.changes, c.changes) << c.x << "," << c.y;
        EXPECT_EQ(engine.exitCode, -1);
        // Each hit opens its screen: come back for the next case.
        if (dynamic_cast<StartState*>(engine.getCurrentState()) == nullptr)
            engine.changeState(StartMenu, 0);
    }
}

TEST_F(StartStateTest, ExitStopsTheLoopAfterThePass) {
    // The press has to be queued before the loop starts, because the loop runs until something
    // sets the exit code.
    sdlEvents::mouseDown(695, 770, SDL_BUTTON_RIGHT);
    const int frames = engine.framesPresented();
    EXPECT_EQ(engine.runMainLoop(), 0);
    EXPECT_EQ(engine.exitCode, 0);
    EXPECT_EQ(engine.framesPresented(), frames + 1); // the pass still rendered its frame
    EXPECT_TRUE(engine.changes.empty());
}

TEST_F(StartStateTest, KeysDoNothing) {
    for (SDL_Keycode key : { SDLK_RETURN, SDLK_p, SDLK_ESCAPE, SDLK_q })
        sdlEvents::keyDown(key);
    engine.runOnePass();
    EXPECT_TRUE(engine.changes.empty());
    EXPECT_EQ(engine.exitCode, -1);
    EXPECT_EQ(engine.getCurrentState(), menu);
}

TEST_F(StartStateTest, ShowsTheTitleAndFourButtons) {
    passAt(5);
    ASSERT_EQ(engine.arraySize(), 4);
    const char* labels[] = { "New Game", "Load", "Introduction", "Exit" };
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<Button*>(engine.objectAt(i));
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->label, labels[i]);
        EXPECT_TRUE(button->visible);
    }
    const DrawingSurface& screen = engine.foreground;
    EXPECT_EQ(screen.rawGetPixel(550, 250), Button::borderColour);
    EXPECT_EQ(screen.rawGetPixel(750, 320), Button::borderColour);
    EXPECT_EQ(screen.rawGetPixel(751, 320), pictureColour(0));
    EXPECT_EQ(screen.rawGetPixel(566, 261), Button::faceColour);
    // Both areas are counted on a background without black, so each black pixel belongs to text.
    // Labels are read from the foreground, where the buttons are drawn, and the title from the
    // background. The limits only ask that text is there, not for its exact shape.
    int labelPixels = 0;
    int titlePixels = 0;
    for (int y = 275; y < 310; ++y)
        for (int x = 580; x < 735; ++x)
            labelPixels += screen.rawGetPixel(x, y) == 0 ? 1 : 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 370; x < 900; ++x)
            titlePixels += engine.background.rawGetPixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(labelPixels, 100);
    EXPECT_GT(titlePixels, 500);
}

TEST_F(StartStateTest, UnknownScreenCodesChangeNothing) {
    // Let the first pass finish and then clear both flags, so that a flag found set afterwards can
    // only come from changeState().
    engine.runOnePass();
    engine.redrawNeeded = false;
    engine.redrawWholeScreen = false;
    engine.changeState(static_cast<StateChange>(12), 0);
    engine.changeState(static_cast<StateChange>(-1), 0);
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_FALSE(engine.redrawNeeded);
    EXPECT_FALSE(engine.redrawWholeScreen);
}

} // namespace
