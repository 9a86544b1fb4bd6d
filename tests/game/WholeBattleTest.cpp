// A whole battle through the main loop, with events on SDL's queue as a player's devices put them.
#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "screens/EndState.h"
#include "screens/LoadMapState.h"
#include "screens/StartState.h"

#include "RecordingBattleEngine.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class WholeBattleTest : public testing::Test {
protected:
    // One pass runs before the first click, so every test begins with an open window and a main
    // loop that has already turned once.
    void SetUp() override {
        ASSERT_EQ(engine.openWindow(), 0);
        pass();
    }

    // The clock moves on by 10 before each pass, and nothing else in these tests moves it, so time
    // stands still between passes.
    void pass() {
        TestClock::now += 10;
        engine.runOnePass();
    }
    void click(int x, int y) {
        sdlEvents::mouseDown(x, y);
        sdlEvents::mouseUp(x, y);
        pass();
    }
    void key(SDL_Keycode code) {
        sdlEvents::keyDown(code);
        sdlEvents::keyUp(code);
        pass();
    }
    // A cell is 40 pixels square and the map starts two cells down, so (14, 9) is clicked at its
    // centre, (580, 460). This holds only while the view is neither zoomed nor panned.
    void clickCell(int column, int row) { click(column * 40 + 20, (row + 2) * 40 + 20); }

    // Null once another state has taken over, which is how the test below notices that the battle
    // is over.
    PlayState* battle() const { return dynamic_cast<PlayState*>(engine.getCurrentState()); }

    // The one troop of a side on the duel map.
    Troop* troopOf(int player) const {
        for (int i = 1; i < PlayState::fightIndex; ++i)
            if (auto* troop = dynamic_cast<Troop*>(engine.objectAt(i));
                troop != nullptr && troop->owner == player)
                return troop;
        return nullptr;
    }

    // The player to move selects their troop and walks it at the enemy, attacking once beside it.
    void playTurn() {
        // Odd turns belong to player 1 and even turns to player 2, and 3 - player turns either
        // number into the other.
        const int player = battle()->model.turn % 2 != 0 ? 1 : 2;
        Troop* mover = troopOf(player);
        Troop* enemy = troopOf(3 - player);
        ASSERT_NE(mover, nullptr);
        ASSERT_NE(enemy, nullptr);
        ASSERT_TRUE(mover->canMove);
        clickCell(mover->column, mover->row);
        ASSERT_EQ(battle()->selectedTroop(), mover);
        for (int steps = mover->getSteps(); steps > 0; --steps) {
            const int dc = enemy->column - mover->column;
            const int dr = enemy->row - mover->row;
            // A sum of 1 means side by side; a diagonal neighbour gives 2 and needs one more step
            // first.
            if (std::abs(dc) + std::abs(dr) == 1) {
                clickCell(enemy->column, enemy->row);
                return;
            }
            // The longer distance is closed first, and a tie goes along the row: with dc = -3 and
            // dr = 2 the click lands one column to the left.
            if (std::abs(dc) >= std::abs(dr))
                clickCell(mover->column + (dc > 0 ? 1 : -1), mover->row);
            else
                clickCell(mover->column, mover->row + (dr > 0 ? 1 : -1));
        }
    }

    RecordingBattleEngine engine;
};

TEST_F(WholeBattleTest, FromTheStartMenuToVictoryAndBack) {
    click(650, 285); // "New Game"
    ASSERT_NE(dynamic_cast<LoadMapState*>(engine.getCurrentState()), nullptr);
    for (char c : std::string("duel.txt"))
        key(c);
    key(SDLK_RETURN);
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(engine.mapFileName, "duel.txt");
    pass();

    // Zoomed in and panned down, the tank at (13, 9) stands at screen ((540) * 2, (460 - 80) * 2).
    key('q');
    for (int i = 0; i < 4; ++i)
        key(SDLK_DOWN);
    Troop* tank = troopOf(1);
    ASSERT_NE(tank, nullptr);
    sdlEvents::mouseMove(1080, 760);
    pass();
    EXPECT_TRUE(tank->hover);
    click(1080, 760);
    EXPECT_EQ(battle()->selectedTroop(), tank);
    key('w');
    // The view must be back in its plain position here, since clickCell does not allow for pan or
    // zoom.
    EXPECT_EQ(engine.translation.yOffset, 0);
    clickCell(14, 9);
    clickCell(15, 9);
    clickCell(16, 9);
    EXPECT_EQ(tank->column, 16);
    pass();
    EXPECT_EQ(battle()->model.turn, 2);

    int turns = 0;
    // The cap of 60 turns makes a duel that never ends fail the test instead of hanging it.
    while (battle() != nullptr && turns < 60) {
        playTurn();
        // A failed ASSERT inside playTurn returns from playTurn alone, so the test has to stop
        // itself.
        if (HasFatalFailure())
            return;
        pass();
        ++turns;
    }
    auto* end = dynamic_cast<EndState*>(engine.getCurrentState());
    ASSERT_NE(end, nullptr) << "the duel ends within " << turns << " turns";
    EXPECT_TRUE(end->winner == 1 || end->winner == 2);
    EXPECT_EQ(engine.arraySize(), 1);

    click(650, 535); // "Menu"
    EXPECT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
    EXPECT_EQ(engine.arraySize(), 4);
    EXPECT_EQ(engine.changes.front(), ChooseMap);
    EXPECT_EQ(engine.changes.back(), StartMenu);
}

} // namespace
