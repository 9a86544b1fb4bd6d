#include "battle/PanBounds.h"

#include "BattleFixture.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace {

using PanBoundsTest = BattleFixture;

struct PanCase {
    SDL_Keycode key;
    int xOffset;
    int yOffset;
};

TEST_F(PanBoundsTest, ZoomedInThePanStopsWhereTheFieldsEdgeMeetsTheWindowsInEveryDirection) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    battle->keyDown('q');
    // Twice as large, the window shows 640 by 400 virtual pixels of the 1280 by 800 field.
    const PanCase cases[]
        = { { SDLK_RIGHT, -640, 0 }, { SDLK_DOWN, -640, -400 }, { SDLK_LEFT, 0, -400 }, { SDLK_UP, 0, 0 } };
    for (const PanCase& c : cases) {
        for (int i = 0; i < 60; ++i)
            battle->keyDown(c.key);
        EXPECT_EQ(engine.translation.xOffset, c.xOffset) << "key " << c.key;
        EXPECT_EQ(engine.translation.yOffset, c.yOffset) << "key " << c.key;
    }
    // Clicks still land where the view shows: the bottom-right cell's middle at the pan's far end.
    for (int i = 0; i < 60; ++i) {
        battle->keyDown(SDLK_RIGHT);
        battle->keyDown(SDLK_DOWN);
    }
    EXPECT_EQ(engine.translation.toVirtualX(1279), 1279);
    EXPECT_EQ(engine.translation.toVirtualY(799), 799);
}

TEST_F(PanBoundsTest, UnzoomedTheFieldCannotMoveAtAll) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    for (const SDL_Keycode key : { SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP }) {
        battle->keyDown(key);
        EXPECT_EQ(engine.translation.xOffset, 0);
        EXPECT_EQ(engine.translation.yOffset, 0);
    }
    // Panned while zoomed, then paused: the battle resumes unzoomed and so unshifted.
    battle->keyDown('q');
    battle->keyDown(SDLK_RIGHT);
    battle->keyDown(SDLK_DOWN);
    battle->keyDown('p');
    pass();
    engine.changeState(Resume, 0);
    EXPECT_EQ(engine.getCurrentState(), battle);
    EXPECT_EQ(engine.translation.xOffset, 0);
    EXPECT_EQ(engine.translation.yOffset, 0);
}

TEST(PanBoundsClamp, KeepsAPictureOfTheWindowsSizeInView) {
    struct Case {
        int offset;
        int magnify;
        int shrink;
        int expected;
    };
    const Case cases[]
        = { { 0, 1, 1, 0 }, { -20, 1, 1, 0 }, { 20, 1, 1, 0 }, { -20, 2, 1, -20 }, { -640, 2, 1, -640 },
              { -660, 2, 1, -640 }, { 20, 2, 1, 0 }, { -300, 4, 1, -300 }, { -1000, 4, 1, -960 },
              // Shrunk, the picture is smaller than the window and may sit anywhere inside it.
              { 100, 1, 2, 100 }, { 1300, 1, 2, 1280 }, { -10, 1, 2, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(PanBounds::clamp(c.offset, 1280, c.magnify, c.shrink), c.expected)
            << c.offset << " at " << c.magnify << "/" << c.shrink;
}

} // namespace
