// U on the battle screen: the model goes back a step and its views, marks and selection with it.
#include "BattleFixture.h"
#include "BattleInvariants.h"

#include <gtest/gtest.h>

namespace {

class UndoTest : public BattleFixture {
protected:
    void undo() {
        battle->keyDown('u');
        pass();
    }
    void clicks(std::initializer_list<std::pair<int, int>> cells) {
        for (const auto& [column, row] : cells)
            click(column, row);
    }
    void expectViewsAgree() const {
        const std::string broken = BattleInvariants::check(engine);
        EXPECT_TRUE(broken.empty()) << broken;
        expectSoundArray();
    }
};

TEST_F(UndoTest, TakesBackStepsOneByOneWithTheSelectionAndTheMarks) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(5, 10, 2).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    click(5, 10);
    const Battle selected = battle->model;
    const std::string savedBefore = (battle->serialise(), battle->savedText());
    Troop* tank = troopIn(5, 10);
    const std::array<bool, 4> marksBefore = marker()->markers;
    click(6, 10);
    const Battle afterOne = battle->model;
    click(6, 11);
    pass();

    undo();
    EXPECT_TRUE(battle->model == afterOne);
    EXPECT_EQ(tank->column, 6);
    EXPECT_EQ(tank->row, 10);
    EXPECT_EQ(battle->selectedTroop(), tank);
    expectViewsAgree();

    undo();
    EXPECT_TRUE(battle->model == selected);
    EXPECT_EQ(troopIn(5, 10), tank) << "back on the cell it left";
    EXPECT_EQ(troopIn(6, 10), nullptr);
    EXPECT_EQ(battle->model.stepsLeft, 3);
    EXPECT_EQ(marker()->markers, marksBefore);
    EXPECT_EQ(marker()->x, 5 * 40);
    EXPECT_TRUE(troopIn(5, 5)->selectionActive) << "the others still see a selection";
    expectViewsAgree();
    battle->serialise();
    EXPECT_EQ(battle->savedText(), savedBefore);

    undo();
    EXPECT_TRUE(battle->model == selected) << "nothing more to take back";
    // The steps given back are the tank's to take again.
    click(5, 11);
    EXPECT_EQ(tank->row, 11);
    expectViewsAgree();
}

TEST_F(UndoTest, GoesBackIntoTheTroopMovedBeforeAndLetsTheLaterOneMoveAgain) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(5, 10, 2).troop(0, 0, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    // The infantry's two steps end its selection; then the tank's first.
    clicks({ { 5, 5 }, { 6, 5 }, { 7, 5 }, { 5, 10 }, { 5, 11 } });
    undo();
    undo(); // past the tank's selection into the infantry's last step
    EXPECT_EQ(battle->selectedTroop(), troopIn(6, 5));
    EXPECT_EQ(battle->model.stepsLeft, 1);
    EXPECT_TRUE(troopIn(5, 10)->canMove) << "the tank was never moved";
    EXPECT_TRUE(troopIn(5, 10)->selectionActive) << "a selection is on";
    expectViewsAgree();
}

TEST_F(UndoTest, AnAttackAndTheTurnsPassingAreFinal) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(7, 5, 3).troop(0, 0, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    clicks({ { 5, 5 }, { 6, 5 }, { 7, 5 } }); // a step and an attack
    pass();
    const Battle attacked = battle->model;
    undo();
    EXPECT_TRUE(battle->model == attacked);

    click(0, 0); // the last of player 1's troops: the turn passes
    click(1, 0);
    pass();
    pass(); // player 2's turn starts
    const Battle passed = battle->model;
    EXPECT_EQ(passed.turn, 2);
    undo();
    EXPECT_TRUE(battle->model == passed);
    expectViewsAgree();
}

TEST_F(UndoTest, AReinforcementThatCameAfterTheStepGoesWithIt) {
    testMaps::Layout layout;
    layout.troop(31, 8, 3).troop(20, 10, 3).troop(5, 5, 1);
    ASSERT_NE(start(layout), nullptr);
    battle->model.turn = 99;
    battle->keyDown('s');
    pass(); // turn 100, player 2's: only player 1's reinforcement cell is free
    ASSERT_EQ(battle->model.turn, 100);
    ASSERT_EQ(battle->model.sideAt(board::cellOf(0, 8)), Side::Player1);
    click(31, 8);
    const Battle before = battle->model;
    click(30, 8);
    pass(); // the cell left is filled again at once
    ASSERT_EQ(battle->model.sideAt(board::cellOf(31, 8)), Side::Player2);
    ASSERT_NE(troopIn(30, 8), nullptr);
    undo();
    EXPECT_TRUE(battle->model == before);
    EXPECT_EQ(troopIn(30, 8), nullptr);
    ASSERT_NE(troopIn(31, 8), nullptr);
    EXPECT_EQ(battle->selectedTroop(), troopIn(31, 8));
    expectViewsAgree();
}

} // namespace
