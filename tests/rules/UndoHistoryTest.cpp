#include "battle/UndoHistory.h"
#include "battle/BattleFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using board::cellOf;

// One thing a player does in a case: select the troop on a cell, click a cell while one is selected
// (on the troop there or on its edge), end a pass of the main loop, skip the turn, or press U.
struct Action {
    enum Kind { Select, Step, StepOnEdge, Pass, Skip, Undo } kind;
    int column = 0;
    int row = 0;
};

struct UndoCase {
    const char* name;
    std::vector<Action> actions;
    // After the actions, how many presses of U take something back before one changes nothing.
    int undoable;
};

void passOn(Battle& battle) {
    std::array<int, 2> cells {};
    bool passed = false;
    battle.endPass(passed);
    battle.reinforce(cells);
    battle.startTurnIfNew();
}

class UndoSequences : public testing::TestWithParam<UndoCase> { };

// Player 1: infantry at (5, 5) and (0, 0), a tank at (5, 10); player 2: infantry at (7, 5) and
// (20, 10).
Battle startingBattle() {
    Battle battle;
    battle.place(cellOf(0, 0), 1, board::fullLife);
    battle.place(cellOf(5, 5), 1, board::fullLife);
    battle.place(cellOf(5, 10), 2, board::fullLife);
    battle.place(cellOf(7, 5), 3, board::fullLife);
    battle.place(cellOf(20, 10), 3, board::fullLife);
    battle.startTurnIfNew();
    return battle;
}

TEST_P(UndoSequences, UndoGoesBackStepByStepToWhereItMust) {
    const UndoCase& c = GetParam();
    Battle battle = startingBattle();
    UndoHistory history;
    // The battle before each step that U could take back, newest last.
    std::vector<Battle> befores;
    for (const Action& a : c.actions) {
        switch (a.kind) {
        case Action::Select:
            ASSERT_TRUE(battle.select(cellOf(a.column, a.row))) << c.name;
            break;
        case Action::Step:
        case Action::StepOnEdge: {
            ASSERT_NE(battle.selected, Battle::noCell) << c.name;
            const Battle before = battle;
            history.record(before, battle.step(a.column, a.row, a.kind == Action::Step));
            befores.push_back(before);
            break;
        }
        case Action::Pass:
            passOn(battle);
            break;
        case Action::Skip:
            battle.skip();
            passOn(battle);
            break;
        case Action::Undo: {
            StepResult undone;
            ASSERT_TRUE(history.undo(battle, undone)) << c.name;
            break;
        }
        }
    }
    EXPECT_EQ(history.steps(battle), c.undoable) << c.name;
    for (int i = 0; i < c.undoable; ++i) {
        StepResult undone;
        ASSERT_TRUE(history.undo(battle, undone)) << c.name << ", undo " << i + 1;
        // Steps taken back by U within the actions are not among the befores' last ones.
        const Battle& expected = befores[befores.size() - static_cast<std::size_t>(i) - 1
            - static_cast<std::size_t>(std::count_if(
                c.actions.begin(), c.actions.end(), [](const Action& a) { return a.kind == Action::Undo; }))];
        EXPECT_TRUE(battle == expected) << c.name << ", undo " << i + 1;
        EXPECT_EQ(BattleFile::savedText(battle), BattleFile::savedText(expected)) << c.name;
    }
    const Battle after = battle;
    StepResult undone;
    EXPECT_FALSE(history.undo(battle, undone)) << c.name << ": one undo too many";
    EXPECT_TRUE(battle == after) << c.name << ": a refused undo changed the battle";
}

const UndoCase undoCases[] = {
    { "NothingToUndo", {}, 0 },
    { "ASelectionIsNoStep", { { Action::Select, 5, 10 } }, 0 },
    { "MovesOnly",
        { { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Step, 6, 11 }, { Action::Pass } },
        2 },
    { "MovesOfTwoTroops",
        { { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Step, 6, 11 },
            { Action::Step, 7, 11 }, { Action::Pass } },
        3 },
    { "SpentStepsComeBackToo",
        { { Action::Select, 5, 10 }, { Action::Step, 9, 9 }, { Action::Step, 5, 10 }, { Action::Pass } }, 2 },
    { "AnEnemyCellsEdgeIsASpentStep",
        { { Action::Select, 5, 5 }, { Action::Step, 6, 5 }, { Action::StepOnEdge, 7, 5 }, { Action::Pass } },
        2 },
    { "AMoveThenAnAttack",
        { { Action::Select, 5, 5 }, { Action::Step, 6, 5 }, { Action::Step, 7, 5 }, { Action::Pass } }, 0 },
    { "AnAttackThenMovesOfAnother",
        { { Action::Select, 5, 5 }, { Action::Step, 6, 5 }, { Action::Step, 7, 5 }, { Action::Pass },
            { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Pass } },
        1 },
    { "UndoneThenSteppedAgain",
        { { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Undo }, { Action::Step, 4, 10 },
            { Action::Pass } },
        1 },
    // Selecting the last troop that may move passes the turn at the end of that pass: neither what came
    // before nor the troop's own steps, taken in the other side's turn, can be taken back.
    { "AMoveThatEndedTheTurn",
        { { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Step, 5, 12 },
            { Action::Step, 5, 13 }, { Action::Select, 5, 5 }, { Action::Step, 4, 5 }, { Action::Step, 4, 4 },
            { Action::Pass }, { Action::Select, 0, 0 }, { Action::Pass }, { Action::Step, 1, 0 } },
        0 },
    { "ASkippedTurn", { { Action::Select, 5, 10 }, { Action::Step, 5, 11 }, { Action::Skip } }, 0 },
};

INSTANTIATE_TEST_SUITE_P(Cases, UndoSequences, testing::ValuesIn(undoCases),
    [](const testing::TestParamInfo<UndoCase>& param) { return std::string(param.param.name); });

TEST(Undo, GivesBackTheStepTheSelectionAndTheCellLeft) {
    Battle battle = startingBattle();
    UndoHistory history;
    ASSERT_TRUE(battle.select(cellOf(5, 10)));
    const Battle selected = battle;
    for (const auto& [column, row] : { std::pair { 6, 10 }, { 6, 11 }, { 6, 12 } }) {
        const Battle before = battle;
        history.record(before, battle.step(column, row, true));
    }
    EXPECT_EQ(battle.selected, Battle::noCell) << "the tank's three steps are spent";
    StepResult undone;
    ASSERT_TRUE(history.undo(battle, undone));
    EXPECT_EQ(undone.kind, StepKind::Moved);
    EXPECT_EQ(undone.from, cellOf(6, 11));
    EXPECT_EQ(undone.to, cellOf(6, 12));
    EXPECT_EQ(battle.selected, cellOf(6, 11)) << "selected again, where it stood";
    EXPECT_EQ(battle.stepsLeft, 1);
    ASSERT_TRUE(history.undo(battle, undone));
    ASSERT_TRUE(history.undo(battle, undone));
    EXPECT_TRUE(battle == selected);
    EXPECT_EQ(battle.sideAt(cellOf(5, 10)), Side::Player1);
    EXPECT_EQ(battle.sideAt(cellOf(6, 10)), Side::None);
    EXPECT_EQ(battle.stepsLeft, 3);
    EXPECT_EQ(battle.movableTroops(Side::Player1), 2) << "the counts come back with the cells";
}

TEST(Undo, ATargetIsExactlyWhatAStepAttacks) {
    Battle battle = startingBattle();
    EXPECT_EQ(battle.attackTarget(6, 5, true), Battle::noCell) << "nothing is selected";
    ASSERT_TRUE(battle.select(cellOf(5, 5)));
    battle.place(cellOf(5, 4), 4, board::fullLife); // an enemy tank above
    battle.place(cellOf(4, 5), 2, board::fullLife); // an own tank to the left
    battle.place(cellOf(6, 6), 3, board::fullLife); // an enemy on the diagonal
    battle.place(cellOf(5, 6), 5, 0); // a blocked cell below
    EXPECT_EQ(battle.attackTarget(5, 4, true), cellOf(5, 4));
    EXPECT_EQ(battle.attackTarget(5, 4, false), Battle::noCell) << "the cell's edge";
    for (const auto& [column, row] : { std::pair { 4, 5 }, { 6, 6 }, { 5, 6 }, { 6, 5 }, { 5, 5 }, { 7, 5 } })
        EXPECT_EQ(battle.attackTarget(column, row, true), Battle::noCell) << column << ", " << row;
    Battle stepped = battle;
    EXPECT_EQ(stepped.step(5, 4, true).kind, StepKind::Attacked);
}

} // namespace
