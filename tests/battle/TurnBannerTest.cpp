/*
 * These tests check the banner's turn, player and reinforcement texts, and that its pixels keep
 * their place on the window. Most run a whole battle: keys and clicks change the state, pass lets
 * a frame go by, and then the texts or the foreground pixels are read. The last test calls
 * TurnBanner::follow directly with ticks of its own to see when it asks for a new frame.
 */
#include "battle/TurnBanner.h"

#include "BattleFixture.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class TurnBannerTest : public BattleFixture {
protected:
    // Gives each player two troops, so a single loss or move does not empty a side. The result may
    // be null, which is why the tests assert on it before they use battle.
    PlayState* startDuel() {
        testMaps::Layout layout;
        layout.troop(5, 5, 1).troop(5, 10, 1).troop(20, 10, 3).troop(22, 10, 3);
        return start(layout);
    }

    // The banner's pixels on the window, as the last frame left them.
    std::vector<Uint32> bannerPixels() const {
        // The pixels go in row by row with both edges included, so two results can be compared
        // place by place. The mask drops the top eight bits, leaving plain RGB to match the colour
        // constants.
        std::vector<Uint32> pixels;
        for (int y = TurnBanner::top; y <= TurnBanner::bottom; ++y)
            for (int x = TurnBanner::left; x <= TurnBanner::right; ++x)
                pixels.push_back(engine.foreground.rawGetPixel(x, y) & 0xFFFFFF);
        return pixels;
    }
    static int count(const std::vector<Uint32>& pixels, unsigned colour) {
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }
};

TEST_F(TurnBannerTest, ShowsTheTurnAndThePlayerInThatPlayersColourAndChangesAsTheTurnPasses) {
    ASSERT_NE(startDuel(), nullptr);
    EXPECT_EQ(battle->banner.turnText(), "TURN 1");
    EXPECT_EQ(battle->banner.playerText(), "PLAYER 1");
    EXPECT_EQ(battle->banner.playerColour(), TurnBanner::player1Colour);
    std::vector<Uint32> shown = bannerPixels();
    // A minimum of 50 pixels proves that text is there without tying the test to the exact shape
    // of the letters.
    EXPECT_GT(count(shown, TurnBanner::player1Colour), 50) << "PLAYER 1 in blue";
    EXPECT_EQ(count(shown, TurnBanner::player2Colour), 0);
    EXPECT_GT(count(shown, 0), 50) << "TURN 1 in black";

    // Both of player 1's troops selected and stepped: the turn passes on that pass.
    click(5, 5);
    click(5, 4);
    click(5, 3);
    click(5, 10);
    pass();
    EXPECT_EQ(battle->banner.turnText(), "TURN 2");
    EXPECT_EQ(battle->banner.playerText(), "PLAYER 2");
    shown = bannerPixels();
    EXPECT_GT(count(shown, TurnBanner::player2Colour), 50) << "PLAYER 2 in orange";
    EXPECT_EQ(count(shown, TurnBanner::player1Colour), 0);

    // This key ends player 2's turn. Odd turns belong to player 1, so the first colour must come
    // back on turn 3.
    battle->keyDown('s');
    pass();
    EXPECT_EQ(battle->banner.turnText(), "TURN 3");
    EXPECT_GT(count(bannerPixels(), TurnBanner::player1Colour), 50);
}

TEST_F(TurnBannerTest, StaysWholeInTheSamePlaceAtBothZoomsAndEveryPan) {
    ASSERT_NE(startDuel(), nullptr);
    const std::vector<Uint32> unzoomed = bannerPixels();
    battle->keyDown('q');
    pass();
    EXPECT_EQ(bannerPixels(), unzoomed) << "zoomed in";
    for (const SDL_Keycode key : { SDLK_RIGHT, SDLK_DOWN, SDLK_LEFT, SDLK_UP }) {
        // A frame is drawn after every key press, so the banner is checked at each stage of the
        // pan and not only where it ends.
        for (int i = 0; i < 40; ++i) {
            battle->keyDown(key);
            pass();
            ASSERT_EQ(bannerPixels(), unzoomed)
                << "pan (" << engine.translation.xOffset << ", " << engine.translation.yOffset << ")";
        }
    }
    battle->keyDown('w');
    pass();
    EXPECT_EQ(bannerPixels(), unzoomed);
}

TEST_F(TurnBannerTest, CountsDownTheLastTurnsBeforeReinforcementsAndSaysWhenTheyArrive) {
    ASSERT_NE(startDuel(), nullptr);
    // The number shown is 100 minus the turn, so turn 91 gives 9 and turn 90 still gives nothing.
    // Turn 99 must come last, since the key press after the loop moves on to turn 100 from there.
    const std::pair<int, const char*> countdown[]
        = { { 1, "" }, { 90, "" }, { 91, "REINFORCEMENTS IN 9 TURNS" }, { 95, "REINFORCEMENTS IN 5 TURNS" },
              { 99, "REINFORCEMENTS IN 1 TURN" } };
    for (const auto& [turn, line] : countdown) {
        battle->model.turn = turn;
        pass();
        EXPECT_EQ(battle->banner.lineText(), line) << "turn " << turn;
    }
    battle->keyDown('s');
    pass();
    EXPECT_EQ(battle->banner.turnText(), "TURN 100");
    EXPECT_EQ(battle->banner.lineText(), "REINFORCEMENTS ARRIVE");
    const std::vector<Uint32> arriving = bannerPixels();
    // An idle window wakes up for the line to go, and for nothing else of the banner's.
    const int due = battle->nextChangeDue(engine.currentTick);
    EXPECT_GT(due, engine.currentTick);
    EXPECT_LE(due, engine.currentTick + TurnBanner::arrivalMillis);
    // The two passes add up to arrivalMillis, so the line is checked 20 milliseconds before its
    // end and again at the end.
    pass(TurnBanner::arrivalMillis - 20);
    EXPECT_EQ(battle->banner.lineText(), "REINFORCEMENTS ARRIVE") << "for three seconds";
    pass(20);
    EXPECT_EQ(battle->banner.lineText(), "");
    // INT_MAX means that nothing is due, so the window can stay idle once the line is gone.
    EXPECT_EQ(battle->nextChangeDue(engine.currentTick), INT_MAX);
    EXPECT_LT(count(bannerPixels(), 0), count(arriving, 0)) << "the line is gone from the window";
}

TEST_F(TurnBannerTest, SaysNothingOfReinforcementsThatFindTheirCellsTaken) {
    testMaps::Layout layout;
    // Both cells where reinforcements appear, (0, 8) and (31, 8), are occupied. Turn 100 then
    // brings no troop, and the banner must not announce one.
    layout.troop(0, 8, 1).troop(31, 8, 3).troop(5, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    battle->model.turn = 99;
    battle->keyDown('s');
    pass();
    EXPECT_EQ(battle->banner.turnText(), "TURN 100");
    EXPECT_EQ(battle->banner.lineText(), "");
}

TEST(TurnBannerLook, AsksForAFrameOnlyWhenWhatItShowsChanges) {
    Battle battle;
    battle.turn = 7;
    TurnBanner banner;
    // The first call asks for a frame because nothing has been shown yet.
    EXPECT_TRUE(banner.follow(battle, false, 0));
    EXPECT_FALSE(banner.follow(battle, false, 10));
    battle.turn = 8;
    EXPECT_TRUE(banner.follow(battle, false, 20));
    EXPECT_EQ(banner.playerText(), "PLAYER 2");
    EXPECT_TRUE(banner.follow(battle, true, 30)) << "reinforcements arrived";
    // The arrival is reported once, at tick 30, and the banner keeps the time itself. One
    // millisecond before the end nothing changes, and at 30 + arrivalMillis the line disappears,
    // which needs a frame.
    EXPECT_FALSE(banner.follow(battle, false, 30 + TurnBanner::arrivalMillis - 1));
    EXPECT_TRUE(banner.follow(battle, false, 30 + TurnBanner::arrivalMillis)) << "the line goes";
}

} // namespace
