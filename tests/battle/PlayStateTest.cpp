/*
 * Plays battles through clicks, keys and engine passes and checks the rules of movement, turns,
 * attacks, reinforcements, victory, zoom and pan. A test describes a map in a Layout, start turns
 * it into the running battle, and clicks then select a troop, step it or attack with it. Handing
 * the move to the other side takes a pass after the turn has changed, so tests call pass before
 * they look at canMove. The engine's object array is shared by all of this: troops fill it from
 * entry 1 without gaps, and two helpers take an entry each.
 */
#include "battle/PlayState.h"
#include "screens/EndState.h"

#include "BattleFixture.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

using PlayStateTest = BattleFixture;

TEST_F(PlayStateTest, TroopsAreCreatedInMapOrderBetweenTheHelpers) {
    testMaps::Layout layout;
    // Codes 1 and 2 are player 1's infantry and tank, 3 and 4 are player 2's, and 5 is a blocked
    // cell. The troops are added out of order, yet the array must follow the map row by row: (4,
    // 3) comes before (5, 3).
    layout.troop(31, 17, 4).troop(0, 0, 1).troop(5, 3, 2).troop(4, 3, 3);
    ASSERT_NE(start(layout), nullptr);
    expectSoundArray();
    const int expected[][3] = { { 0, 0, 1 }, { 4, 3, 2 }, { 5, 3, 1 }, { 31, 17, 2 } };
    for (int i = 0; i < 4; ++i) {
        // Entry 0 belongs to a helper, so the troop expected at i stands at i + 1.
        auto* troop = dynamic_cast<Troop*>(engine.objectAt(i + 1));
        ASSERT_NE(troop, nullptr);
        EXPECT_EQ(troop->column, expected[i][0]);
        EXPECT_EQ(troop->row, expected[i][1]);
        EXPECT_EQ(troop->owner, expected[i][2]);
        EXPECT_EQ(troop->life, 100);
    }
    EXPECT_EQ(dynamic_cast<Troop*>(engine.objectAt(2))->kind, TroopKind::Infantry);
    EXPECT_EQ(dynamic_cast<Troop*>(engine.objectAt(3))->kind, TroopKind::Tank);
    EXPECT_FALSE(engine.objectAt(PlayState::fightIndex)->visible);
    EXPECT_TRUE(engine.objectAt(0)->visible);
    // The first pass gives the move to player 1 alone.
    EXPECT_TRUE(troopIn(0, 0)->canMove);
    EXPECT_FALSE(troopIn(4, 3)->canMove);
}

TEST_F(PlayStateTest, AnInfantryStepsTwiceAndATankThrice) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(5, 10, 2).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);

    Troop* infantry = troopIn(5, 5);
    click(5, 5);
    EXPECT_EQ(battle->selectedTroop(), infantry);
    EXPECT_EQ(battle->model.stepsLeft, 2);
    // Selecting already spends the troop's move for this turn; what it may still do is counted in
    // stepsLeft.
    EXPECT_FALSE(infantry->canMove);
    EXPECT_TRUE(troopIn(5, 10)->selectionActive);
    click(6, 5);
    EXPECT_EQ(infantry->column, 6);
    EXPECT_EQ(infantry->x, 240);
    EXPECT_EQ(battle->occupancyAt(5, 5), 0);
    EXPECT_EQ(battle->occupancyAt(6, 5), 1);
    EXPECT_EQ(battle->selectedTroop(), infantry);
    EXPECT_EQ(marker()->x, 240) << "the marks follow the troop";
    // The second step takes stepsLeft from 1 to 0, which ends the selection and clears the frame
    // and the marks with it.
    click(6, 6);
    EXPECT_EQ(infantry->row, 6);
    // On screen the grid starts 80 pixels down, so row 6 lies at 6 * 40 + 80 = 320.
    EXPECT_EQ(infantry->y, 320);
    EXPECT_EQ(battle->selectedTroop(), nullptr);
    EXPECT_FALSE(infantry->selectionActive);
    EXPECT_EQ(marker()->markers, (std::array<bool, 4> {}));

    Troop* tank = troopIn(5, 10);
    click(5, 10);
    EXPECT_EQ(battle->model.stepsLeft, 3);
    click(5, 11);
    click(4, 11);
    // Two of the tank's three steps are used, so it stays selected until the click on (3, 11).
    EXPECT_EQ(battle->selectedTroop(), tank);
    click(3, 11);
    EXPECT_EQ(battle->selectedTroop(), nullptr);
    EXPECT_EQ(tank->column, 3);
    EXPECT_EQ(tank->row, 11);
    expectSoundArray();
}

// The click is given as a pixel rather than a cell, so that a case can also lie outside the grid.
struct NoStepCase {
    const char* what;
    int x;
    int y;
};

class ClicksThatMoveNothing : public BattleFixture, public testing::WithParamInterface<NoStepCase> { };

TEST_P(ClicksThatMoveNothing, StillUseAStep) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    Troop* troop = troopIn(5, 5);
    click(5, 5);
    const std::array<bool, 4> marks = marker()->markers;
    battle->mouseDown(SDL_BUTTON_LEFT, GetParam().x, GetParam().y);
    EXPECT_EQ(battle->selectedTroop(), troop);
    // The click took stepsLeft from 2 to 1 although the troop stayed where it was.
    EXPECT_EQ(battle->model.stepsLeft, 1);
    EXPECT_EQ(troop->column, 5);
    EXPECT_EQ(troop->row, 5);
    EXPECT_EQ(marker()->markers, marks);
    // The right button counts like the left one.
    battle->mouseDown(SDL_BUTTON_RIGHT, GetParam().x, GetParam().y);
    EXPECT_EQ(battle->selectedTroop(), nullptr) << "the second click used the last step";
    EXPECT_EQ(troop->column, 5);
    expectSoundArray();
}

// The band above the grid is two cells high, so the middle of (6, 5) is x = 6 * 40 + 20 = 260 and
// y = (5 + 2) * 40 + 20 = 300. The descriptions contain spaces, which GoogleTest does not accept
// in a parameter's name, so caseName converts them.
INSTANTIATE_TEST_SUITE_P(Clicks, ClicksThatMoveNothing,
    testing::Values(NoStepCase { "own troop", 6 * 40 + 20, 7 * 40 + 20 },
        NoStepCase { "the troop itself", 5 * 40 + 20, 7 * 40 + 20 },
        NoStepCase { "two columns away", 7 * 40 + 20, 7 * 40 + 20 },
        NoStepCase { "diagonal", 6 * 40 + 20, 8 * 40 + 20 },
        NoStepCase { "band above the grid", 5 * 40 + 20, 40 },
        NoStepCase { "left of the grid", -10, 7 * 40 + 20 }),
    [](const testing::TestParamInfo<NoStepCase>& param) { return caseName(param.param.what); });

TEST_F(PlayStateTest, SelectionNeedsATroopThatMayMoveAndAStrictlyInnerClick) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    battle->mouseDown(SDL_BUTTON_LEFT, 200, 300); // first pixel column of (5, 5)
    battle->mouseDown(SDL_BUTTON_LEFT, 220, 280); // first pixel row
    battle->mouseDown(SDL_BUTTON_LEFT, 220, 60); // band above the grid
    click(20, 10); // the other player's troop
    EXPECT_EQ(battle->selectedTroop(), nullptr);
    // Cell (5, 5) starts at pixel (200, 280), so (201, 281) is the first point that lies inside
    // both borders. The middle button selects as well.
    battle->mouseDown(SDL_BUTTON_MIDDLE, 201, 281);
    EXPECT_EQ(battle->selectedTroop(), troopIn(5, 5));
}

TEST_F(PlayStateTest, ABlockedCellRefusesEveryoneAndCostsAStep) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 5, 5).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    // A blocked cell is kept in occupancy as 5, a value that matches neither owner.
    EXPECT_EQ(battle->occupancyAt(6, 5), 5);
    click(5, 5);
    EXPECT_TRUE(marker()->markers[OptionHelper::Right]) << "blocked cells are marked";
    click(6, 5);
    EXPECT_EQ(troopIn(5, 5), battle->selectedTroop());
    EXPECT_EQ(battle->model.stepsLeft, 1);
    EXPECT_EQ(battle->occupancyAt(6, 5), 5);
    // Trying to enter a blocked cell is not an attack, so the fight display stays hidden.
    EXPECT_FALSE(engine.objectAt(PlayState::fightIndex)->visible);
}

// Starting lives and the outcome they must lead to. With both infantries at 100 the attacker loses
// 12 and the defender 20, so a side that starts with just that much falls.
struct AttackCase {
    const char* name;
    int attackerLife;
    int defenderLife;
    FightResult result;
};

class Attacks : public BattleFixture, public testing::WithParamInterface<AttackCase> { };

TEST_P(Attacks, EndTheSelectionAndKeepTheArrayWithoutGaps) {
    const AttackCase& c = GetParam();
    testMaps::Layout layout;
    // Attacker at (5, 5) and defender at (6, 5) among others, so removals must close gaps.
    layout.troop(0, 0, 1).troop(5, 5, 1).troop(6, 5, 3).troop(10, 10, 3).troop(31, 17, 4);
    ASSERT_NE(start(layout), nullptr);
    Troop* attacker = troopIn(5, 5);
    Troop* defender = troopIn(6, 5);
    // Troops start with 100, so other lives have to be set after the battle has started.
    setLife(5, 5, c.attackerLife);
    setLife(6, 5, c.defenderLife);
    // This troop holds the last entry, 5, and is the one that moves when a removal leaves a gap.
    Troop* last = troopIn(31, 17);

    click(5, 5);
    click(6, 5);
    EXPECT_EQ(battle->selectedTroop(), nullptr) << "an attack uses every step left";
    EXPECT_EQ(battle->model.stepsLeft, 0);
    EXPECT_TRUE(engine.objectAt(PlayState::fightIndex)->visible);
    expectSoundArray();

    const bool attackerLives
        = c.result == FightResult::BothSurvive || c.result == FightResult::DefenderDefeated;
    const bool defenderLives
        = c.result == FightResult::BothSurvive || c.result == FightResult::AttackerDefeated;
    // The attacker remains in its cell just when both survive: a winner moves on to (6, 5), and a
    // fallen attacker is removed.
    EXPECT_EQ(troopIn(5, 5) != nullptr, attackerLives && c.result == FightResult::BothSurvive);
    if (c.result == FightResult::DefenderDefeated) {
        EXPECT_EQ(troopIn(6, 5), attacker) << "the winner takes the cell";
        EXPECT_EQ(battle->occupancyAt(6, 5), 1);
        EXPECT_EQ(battle->occupancyAt(5, 5), 0);
    } else if (defenderLives) {
        EXPECT_EQ(troopIn(6, 5), defender);
    } else {
        EXPECT_EQ(troopIn(6, 5), nullptr);
        EXPECT_EQ(battle->occupancyAt(6, 5), 0);
    }
    if (!attackerLives) {
        EXPECT_EQ(battle->occupancyAt(5, 5), 0);
    }
    // Three of the five troops take no part in the fight; the 2 added below stands for the
    // helpers.
    const int survivors = 3 + (attackerLives ? 1 : 0) + (defenderLives ? 1 : 0);
    EXPECT_EQ(engine.countObjects(), survivors + 2);
    // In map order the attacker has entry 2 and the defender entry 3, so the entry that the last
    // troop takes over depends on who fell.
    if (c.result == FightResult::AttackerDefeated) {
        EXPECT_EQ(engine.objectAt(2), last) << "the last troop fills the attacker's entry";
    }
    if (c.result == FightResult::DefenderDefeated) {
        EXPECT_EQ(engine.objectAt(3), last) << "the last troop fills the defender's entry";
    }
}

INSTANTIATE_TEST_SUITE_P(Results, Attacks,
    testing::Values(AttackCase { "BothSurvive", 100, 100, FightResult::BothSurvive },
        AttackCase { "AttackerDefeated", 12, 100, FightResult::AttackerDefeated },
        AttackCase { "DefenderDefeated", 100, 20, FightResult::DefenderDefeated },
        AttackCase { "BothDefeated", 12, 2, FightResult::BothDefeated }),
    [](const testing::TestParamInfo<AttackCase>& param) { return std::string(param.param.name); });

TEST_F(PlayStateTest, BothSurvivingAnAttackLoseTheirLivesAtOnce) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 5, 3);
    ASSERT_NE(start(layout), nullptr);
    click(5, 5);
    click(6, 5);
    // No pass lies between the click and these checks, so the damage must be done within the
    // click: 100 - 12 = 88 and 100 - 20 = 80.
    EXPECT_EQ(troopIn(5, 5)->life, 88);
    EXPECT_EQ(troopIn(6, 5)->life, 80);
}

TEST_F(PlayStateTest, AWinnerMovesOnAndLeavesItsCellFree) {
    testMaps::Layout layout;
    layout.troop(5, 5, 2).troop(6, 5, 3).troop(20, 3, 3).troop(4, 5, 1);
    ASSERT_NE(start(layout), nullptr);
    // Weak enough for the tank to win and move into the defender's cell.
    setLife(6, 5, 20);
    Troop* tank = troopIn(5, 5);
    click(5, 5);
    click(6, 5);
    EXPECT_EQ(tank->column, 6);
    EXPECT_EQ(tank->row, 5);
    EXPECT_EQ(battle->occupancyAt(5, 5), 0);
    // Any troop may now enter the freed cell.
    click(4, 5);
    click(5, 5);
    // The tank left this cell, so finding an infantry shows that the troop from (4, 5) went in.
    EXPECT_EQ(troopIn(5, 5)->kind, TroopKind::Infantry);
}

TEST_F(PlayStateTest, SelectingTheLastMovableTroopPassesTheTurnAtOnce) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(8, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    click(5, 5);
    // Two steps use up the first infantry, which leaves the one at (8, 5) as the last that may
    // move.
    click(5, 6);
    click(5, 7);
    pass();
    EXPECT_EQ(battle->model.turn, 1) << "player 1 still has a troop that may move";

    Troop* last = troopIn(8, 5);
    // The click clears canMove on player 1's last troop, so the turn may pass while this troop
    // still has both its steps.
    click(8, 5);
    pass();
    EXPECT_EQ(battle->model.turn, 2);
    pass();
    EXPECT_TRUE(troopIn(20, 10)->canMove);
    EXPECT_TRUE(troopIn(20, 10)->selectionActive) << "no frame while player 1's troop is selected";
    // The selected troop finishes its steps; player 2 is only served after that.
    click(20, 10);
    // The far click was taken as a step of the selected troop: stepsLeft went from 2 to 1 and
    // nothing moved. The click on (9, 5) then uses the last step and ends the selection.
    EXPECT_EQ(battle->selectedTroop(), last);
    click(9, 5);
    EXPECT_EQ(battle->selectedTroop(), nullptr);
    EXPECT_EQ(last->column, 9);
    click(20, 10);
    EXPECT_EQ(battle->selectedTroop(), troopIn(20, 10));
}

TEST_F(PlayStateTest, SkipEndsTheSelectionAndPassesTheTurn) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(8, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    click(5, 5);
    battle->keyDown('s');
    EXPECT_EQ(battle->selectedTroop(), nullptr);
    EXPECT_EQ(battle->model.stepsLeft, 0);
    EXPECT_EQ(marker()->markers, (std::array<bool, 4> {}));
    EXPECT_FALSE(troopIn(8, 5)->selectionActive);
    // The key changes the turn at once, although the troop at (8, 5) has not moved; canMove
    // follows with the next pass.
    EXPECT_EQ(battle->model.turn, 2);
    pass();
    EXPECT_FALSE(troopIn(8, 5)->canMove);
    EXPECT_TRUE(troopIn(20, 10)->canMove);
}

TEST_F(PlayStateTest, ReinforcementsArriveEveryHundredTurns) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    // An easily recognised value: the newcomers must take it over from the troops already there,
    // or they would blink out of step.
    troopIn(5, 5)->blinkStart = 1234;
    // Sets the turn count directly instead of playing up to it; newTurn makes the next pass treat
    // turn 100 as just begun.
    battle->model.turn = 100;
    battle->model.newTurn = true;
    pass(1);
    Troop* west = troopIn(0, 8);
    Troop* east = troopIn(31, 8);
    ASSERT_NE(west, nullptr);
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(west->owner, 1);
    EXPECT_EQ(west->kind, TroopKind::Infantry);
    EXPECT_EQ(east->owner, 2);
    EXPECT_EQ(east->life, 100);
    // The two starting troops hold entries 1 and 2, so the newcomers are appended as 3 and 4,
    // player 1's first.
    EXPECT_EQ(engine.objectAt(3), west);
    EXPECT_EQ(engine.objectAt(4), east);
    EXPECT_EQ(west->blinkStart, 1234) << "in step with the others";
    // Even turns belong to player 2, odd ones to player 1.
    EXPECT_TRUE(east->canMove) << "player 2's reinforcement moves in turn 100";
    EXPECT_FALSE(west->canMove);
    expectSoundArray();
    battle->keyDown('s');
    pass();
    EXPECT_TRUE(west->canMove);
    // Four troops and two helpers make 6.
    EXPECT_EQ(engine.countObjects(), 6) << "turn 101 brings nobody";
}

TEST_F(PlayStateTest, AHeldReinforcementCellGetsNobody) {
    testMaps::Layout layout;
    // Player 2's infantry stands on (0, 8), the cell where player 1's reinforcement would arrive.
    layout.troop(0, 8, 3).troop(5, 5, 1);
    ASSERT_NE(start(layout), nullptr);
    battle->model.turn = 200;
    battle->model.newTurn = true;
    pass();
    EXPECT_EQ(troopIn(0, 8)->owner, 2);
    ASSERT_NE(troopIn(31, 8), nullptr);
    // Two starting troops, the one newcomer at (31, 8) and two helpers make 5.
    EXPECT_EQ(engine.countObjects(), 5);
    expectSoundArray();
}

struct EndCase {
    const char* name;
    int attackerCode;
    int attackerLife;
    int defenderLife;
    int winner;
};

class BattleEnds : public BattleFixture, public testing::WithParamInterface<EndCase> { };

TEST_P(BattleEnds, WhenOneSideHasNoTroopLeft) {
    const EndCase& c = GetParam();
    testMaps::Layout layout;
    layout.troop(5, 5, c.attackerCode).troop(6, 5, 3);
    ASSERT_NE(start(layout), nullptr);
    // Zooms and pans first, so that the checks at the end have a changed view to find reset.
    engine.keyDown('q');
    engine.keyDown(SDLK_RIGHT);
    setLife(5, 5, c.attackerLife);
    setLife(6, 5, c.defenderLife);
    click(5, 5);
    click(6, 5);
    pass();
    ASSERT_FALSE(engine.changes.empty());
    EXPECT_EQ(engine.changes.back(), GameOver);
    auto* end = dynamic_cast<EndState*>(engine.getCurrentState());
    ASSERT_NE(end, nullptr);
    // The battle is no longer the current state, so the result is read from the state that
    // replaced it.
    EXPECT_EQ(end->winner, c.winner);
    EXPECT_EQ(engine.scaling.xMagnify, 1) << "the victory screen is not zoomed";
    EXPECT_EQ(engine.scaling.yMagnify, 1);
    EXPECT_EQ(engine.translation.xOffset, 0) << "nor shifted";
}

// Each side has a single troop, so one attack decides the battle. If both fall, player 2 is the
// winner.
INSTANTIATE_TEST_SUITE_P(Winners, BattleEnds,
    testing::Values(EndCase { "Player1Wins", 1, 100, 20, 1 }, EndCase { "Player2Wins", 1, 12, 100, 2 },
        EndCase { "BothFallPlayer2Wins", 1, 12, 2, 2 }),
    [](const testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(PlayStateTest, AMapWithoutTroopsForOneSideEndsAtOnce) {
    testMaps::Layout layout;
    layout.troop(5, 5, 3);
    // The battle pointer is still returned although the engine has already moved on to the end
    // state.
    ASSERT_NE(start(layout), nullptr);
    auto* end = dynamic_cast<EndState*>(engine.getCurrentState());
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->winner, 2);
}

TEST_F(PlayStateTest, ZoomAndPanMoveWhereClicksLand) {
    testMaps::Layout layout;
    layout.troop(3, 1, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    // Arrows do nothing before zooming in.
    battle->keyDown(SDLK_RIGHT);
    EXPECT_EQ(engine.translation.xOffset, 0);

    battle->keyDown('q');
    EXPECT_TRUE(battle->zoomed);
    EXPECT_EQ(engine.scaling.xMagnify, 2);
    battle->keyDown(SDLK_RIGHT); // the view moves left
    battle->keyDown(SDLK_DOWN);
    // One key press shifts the view by 20 virtual pixels.
    EXPECT_EQ(engine.translation.xOffset, -20);
    EXPECT_EQ(engine.translation.yOffset, -20);
    // Troop (3, 1) has its middle at virtual (140, 140): on screen ((140 - 20) * 2, (140 - 20) * 2).
    sdlEvents::mouseDown(240, 240);
    // The click goes in as an SDL event, so it has to be converted from window to virtual pixels:
    // 240 / 2 = 120, and taking off the offset of -20 gives 140.
    pass();
    EXPECT_EQ(battle->selectedTroop(), troopIn(3, 1));
    battle->keyDown(SDLK_LEFT);
    battle->keyDown(SDLK_UP);
    EXPECT_EQ(engine.translation.xOffset, 0);
    EXPECT_EQ(engine.translation.yOffset, 0);

    battle->keyDown('w');
    EXPECT_FALSE(battle->zoomed);
    EXPECT_EQ(engine.scaling.xMagnify, 1);
    battle->keyDown(SDLK_RIGHT);
    EXPECT_EQ(engine.translation.xOffset, 0) << "arrows do nothing after zooming out";
}

TEST_F(PlayStateTest, TheBackgroundShowsTheGridAndTheKeys) {
    testMaps::Layout layout;
    layout.troop(3, 1, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    // The mask drops the top byte and leaves the colour. (2, 82) is two pixels into cell (0, 0),
    // below the 80 pixel band.
    EXPECT_EQ(engine.background.rawGetPixel(2, 82) & 0xFFFFFF, 0xFF0000u);
    // The last cell, (31, 17), is red at (1278, 798), while the window's last pixel one step
    // further is not.
    EXPECT_EQ(engine.background.rawGetPixel(31 * 40 + 38, 80 + 17 * 40 + 38) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(engine.background.rawGetPixel(1279, 799) & 0xFFFFFF, 0xFF0000u);
    // Counts black pixels instead of comparing letters, so the check does not hang on the exact
    // shape of the text.
    int dark = 0;
    for (int y = 25; y < 50; ++y)
        for (int x = 600; x < 900; ++x)
            if ((engine.background.rawGetPixel(x, y) & 0xFFFFFF) == 0)
                ++dark;
    EXPECT_GT(dark, 50) << "the keys' line is written at (600, 25)";
}

} // namespace
