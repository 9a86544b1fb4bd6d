/*
 * Drives the battle rules and the battle files directly, with no screen or engine in between. The
 * rules tests set troops on a field with battleOf and then go through the calls of a turn:
 * startTurnIfNew hands out the moves, select takes a troop, step moves it or attacks, and endPass
 * passes the turn or names a winner. The file tests build a map's text with mapText, parse it, and
 * compare the battle with the one read back from its saved text. Along the way countsDisagree
 * checks the counts of the battle.
 */
#include "battle/Battle.h"
#include "battle/BattleFile.h"

#include "ModelCounts.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

using board::cellOf;

// Troop codes as place and the map text take them; the higher codes used in these tests, 5 to 9,
// block a cell and belong to no side.
constexpr int infantry1 = 1;
constexpr int tank1 = 2;
constexpr int infantry2 = 3;
constexpr int tank2 = 4;

struct Placed {
    int column;
    int row;
    int code;
    // Left out by most cases; mapText ignores it, since a map's text carries no life.
    int life = board::fullLife;
};

// A battle on open plain with the given troops and blocked codes, player 1 to move.
Battle battleOf(std::initializer_list<Placed> cells, int turn = 1) {
    Battle battle;
    // The turn number decides who moves, odd for player 1 and even for player 2, so it must be set
    // before startTurnIfNew hands out the moves.
    battle.turn = turn;
    for (const Placed& p : cells)
        battle.place(cellOf(p.column, p.row), p.code, p.life);
    // Comes after the troops are placed, because it gives canMove to those standing on the field.
    battle.startTurnIfNew();
    return battle;
}

void expectCountsAgree(const Battle& battle) {
    // countsDisagree answers a text that is empty when all is well, so a failure prints what
    // disagrees.
    EXPECT_EQ(countsDisagree(battle), "");
}

TEST(BattleRules, ANewTurnLetsOnlyTheSideToMoveMove) {
    // Turn 2 is even, so the tank of player 2 may move and the infantry of player 1 may not.
    Battle battle = battleOf({ { 0, 0, infantry1 }, { 5, 5, tank2 } }, 2);
    EXPECT_FALSE(battle.unitAt(cellOf(0, 0)).canMove);
    EXPECT_TRUE(battle.unitAt(cellOf(5, 5)).canMove);
    // battleOf has already started this turn, so a second call changes nothing and answers false.
    EXPECT_FALSE(battle.startTurnIfNew()) << "only once per turn";
    EXPECT_FALSE(battle.select(cellOf(0, 0)));
    EXPECT_TRUE(battle.select(cellOf(5, 5)));
    // A tank has three steps; infantry has two, as the next test shows.
    EXPECT_EQ(battle.stepsLeft, 3);
    EXPECT_FALSE(battle.unitAt(cellOf(5, 5)).canMove) << "a selected troop may not be selected again";
    expectCountsAgree(battle);
}

TEST(BattleRules, StepsMoveOntoOpenNeighboursAndAnyOtherClickSpendsOne) {
    struct Case {
        const char* what;
        int column;
        int row;
        StepKind kind;
        int standsAt; // the mover's cell after the step
    };
    const Case cases[] = {
        { "open neighbour", 6, 5, StepKind::Moved, cellOf(6, 5) },
        { "open neighbour above", 5, 4, StepKind::Moved, cellOf(5, 4) },
        { "a friend", 4, 5, StepKind::Spent, cellOf(5, 5) },
        { "a blocked cell", 5, 6, StepKind::Spent, cellOf(5, 5) },
        { "a diagonal", 6, 6, StepKind::Spent, cellOf(5, 5) },
        { "two cells away", 7, 5, StepKind::Spent, cellOf(5, 5) },
        { "outside the grid", 5, -1, StepKind::Spent, cellOf(5, 5) },
    };
    for (const Case& c : cases) {
        // A fresh battle for each case, with a friend to the left, a blocked cell below and the
        // enemy out of reach.
        Battle battle = battleOf({ { 5, 5, infantry1 }, { 4, 5, tank1 }, { 5, 6, 7 }, { 20, 5, infantry2 } });
        ASSERT_TRUE(battle.select(cellOf(5, 5)));
        // Step takes a column and a row, not a cell, so a click outside the grid can be told
        // apart. The last argument says whether the click hit the troop drawn in the cell.
        const StepResult step = battle.step(c.column, c.row, true);
        EXPECT_EQ(step.kind, c.kind) << c.what;
        EXPECT_EQ(battle.sideAt(c.standsAt), Side::Player1) << c.what;
        EXPECT_EQ(battle.selected, c.standsAt) << c.what;
        // Infantry starts with two steps, and a wasted click costs one just as a move does: 2 - 1
        // = 1.
        EXPECT_EQ(battle.stepsLeft, 1) << c.what;
        EXPECT_EQ(battle.occupancy[static_cast<std::size_t>(cellOf(5, 6))], 7) << "blocked stays blocked";
        expectCountsAgree(battle);
    }
}

TEST(BattleRules, TheLastStepEndsTheSelection) {
    Battle battle = battleOf({ { 0, 0, tank1 }, { 20, 5, infantry2 } });
    ASSERT_TRUE(battle.select(cellOf(0, 0)));
    // The tank uses its three steps on (1,0), (2,0) and (2,1); only the third ends the selection.
    EXPECT_FALSE(battle.step(1, 0, true).selectionEnded);
    EXPECT_FALSE(battle.step(2, 0, true).selectionEnded);
    const StepResult last = battle.step(2, 1, true);
    EXPECT_TRUE(last.selectionEnded);
    EXPECT_EQ(battle.selected, Battle::noCell);
    EXPECT_EQ(battle.stepsLeft, 0);
    EXPECT_EQ(battle.unitAt(cellOf(2, 1)).kind, TroopKind::Tank);
}

TEST(BattleRules, AttacksResolveByTheCombatAndEndTheSelection) {
    struct Case {
        FightResult result;
        int attackerLife;
        int defenderLife;
        Side atAttackerCell;
        Side atDefenderCell;
    };
    // The lives are chosen to force each result: a fighter with 12, 20 or 2 left falls to the
    // blow, one with 100 outlasts it.
    const Case cases[] = {
        { FightResult::BothSurvive, 100, 100, Side::Player1, Side::Player2 },
        { FightResult::AttackerDefeated, 12, 100, Side::None, Side::Player2 },
        { FightResult::DefenderDefeated, 100, 20, Side::None, Side::Player1 }, // the winner moves in
        { FightResult::BothDefeated, 12, 2, Side::None, Side::None },
    };
    for (const Case& c : cases) {
        // The troops in the far corners take no part; they leave each side one troop even when
        // both fighters fall.
        Battle battle = battleOf({ { 5, 5, infantry1, c.attackerLife }, { 6, 5, infantry2, c.defenderLife },
            { 0, 0, infantry1 }, { 31, 17, tank2 } });
        // Set before the preview, so that the preview and the real attack reckon with the same
        // ground under the defender.
        battle.terrain[static_cast<std::size_t>(cellOf(6, 5))] = +Terrain::Town;
        // Asked before the step, which changes the lives and may clear the cells the preview
        // reads.
        const FightOutcome expected = battle.preview(cellOf(5, 5), cellOf(6, 5));
        ASSERT_TRUE(battle.select(cellOf(5, 5)));
        const StepResult step = battle.step(6, 5, true);
        const int what = static_cast<int>(c.result);
        EXPECT_EQ(step.kind, StepKind::Attacked) << what;
        EXPECT_EQ(step.fight.result, c.result) << what;
        EXPECT_EQ(step.fight.attackerDamage, expected.attackerDamage) << what;
        EXPECT_EQ(step.fight.defenderDamage, expected.defenderDamage) << what;
        // An attack ends the selection at once, though this was only the first of the infantry's
        // two steps.
        EXPECT_TRUE(step.selectionEnded) << what;
        EXPECT_EQ(battle.selected, Battle::noCell) << what;
        EXPECT_EQ(battle.sideAt(cellOf(5, 5)), c.atAttackerCell) << what;
        EXPECT_EQ(battle.sideAt(cellOf(6, 5)), c.atDefenderCell) << what;
        if (c.result == FightResult::BothSurvive) {
            EXPECT_EQ(battle.unitAt(cellOf(5, 5)).life, 100 - expected.attackerDamage);
            EXPECT_EQ(battle.unitAt(cellOf(6, 5)).life, 100 - expected.defenderDamage);
        }
        // The winner now stands in the defender's cell and brings its own reduced life along, not
        // a full one.
        if (c.result == FightResult::DefenderDefeated) {
            EXPECT_EQ(battle.unitAt(cellOf(6, 5)).life, 100 - expected.attackerDamage);
        }
        expectCountsAgree(battle);
    }
}

TEST(BattleRules, AnEnemyIsAttackedOnlyByAClickOnItsTroop) {
    Battle battle = battleOf({ { 5, 5, infantry1 }, { 6, 5, infantry2 } });
    ASSERT_TRUE(battle.select(cellOf(5, 5)));
    // False means that the click fell in the enemy's cell but beside its troop: no fight, no
    // damage, one step gone.
    const StepResult edge = battle.step(6, 5, false);
    EXPECT_EQ(edge.kind, StepKind::Spent);
    EXPECT_EQ(battle.unitAt(cellOf(6, 5)).life, 100);
    EXPECT_EQ(battle.stepsLeft, 1);
}

TEST(BattleRules, TheTurnPassesWhenNoTroopMayMoveOrOnASkip) {
    Battle battle = battleOf({ { 5, 5, infantry1 }, { 20, 5, infantry2 } });
    // Starts as true to show that endPass writes false when the turn does not pass.
    bool passed = true;
    EXPECT_EQ(battle.endPass(passed), Side::None);
    EXPECT_FALSE(passed);
    ASSERT_TRUE(battle.select(cellOf(5, 5)));
    // Selecting the last troop that may move passes the turn at once; the selection goes on.
    EXPECT_EQ(battle.endPass(passed), Side::None);
    EXPECT_TRUE(passed);
    EXPECT_EQ(battle.turn, 2);
    EXPECT_EQ(battle.selected, cellOf(5, 5));
    // endPass only raised the turn number; the moves of turn 2 are handed out here.
    EXPECT_TRUE(battle.startTurnIfNew());
    EXPECT_TRUE(battle.unitAt(cellOf(20, 5)).canMove);

    // Player 1's infantry is still selected from turn 1, so the skip must drop that selection as
    // well as pass the turn.
    battle.skip();
    EXPECT_EQ(battle.turn, 3);
    EXPECT_EQ(battle.selected, Battle::noCell);
    EXPECT_TRUE(battle.startTurnIfNew());
    EXPECT_TRUE(battle.unitAt(cellOf(5, 5)).canMove);
    EXPECT_FALSE(battle.unitAt(cellOf(20, 5)).canMove);
    expectCountsAgree(battle);
}

TEST(BattleRules, ReinforcementsComeEveryHundredTurnsToOpenCells) {
    struct Case {
        const char* what;
        int turn;
        std::initializer_list<Placed> cells;
        int arrivals;
    };
    // Arrivals need a turn that is a multiple of 100 and a free cell in row 8, column 0 for player
    // 1 and column 31 for player 2. An enemy troop or a blocked code there keeps one side's
    // arrival out and leaves the other's alone.
    const Case cases[] = {
        { "turn 100", 100, { { 10, 10, infantry1 }, { 20, 10, infantry2 } }, 2 },
        { "turn 300", 300, { { 10, 10, infantry1 }, { 20, 10, infantry2 } }, 2 },
        { "turn 99", 99, { { 10, 10, infantry1 }, { 20, 10, infantry2 } }, 0 },
        { "player 1's cell held", 200, { { 0, 8, tank2 }, { 20, 10, infantry2 } }, 1 },
        { "player 2's cell blocked", 100, { { 31, 8, 9 }, { 10, 10, infantry1 } }, 1 },
    };
    for (const Case& c : cases) {
        Battle battle = battleOf(c.cells, c.turn);
        std::array<int, 2> arrived {};
        EXPECT_EQ(battle.reinforce(arrived), c.arrivals) << c.what;
        // Only the first entries, as many as reinforce answered, name cells; the rest of the array
        // is not read.
        for (int i = 0; i < c.arrivals; ++i) {
            const int cell = arrived[static_cast<std::size_t>(i)];
            EXPECT_EQ(board::rowOf(cell), board::reinforcementRow) << c.what;
            EXPECT_EQ(battle.unitAt(cell).kind, TroopKind::Infantry) << c.what;
            EXPECT_EQ(battle.unitAt(cell).life, board::fullLife) << c.what;
            EXPECT_EQ(battle.sideAt(cell), board::columnOf(cell) == 0 ? Side::Player1 : Side::Player2);
        }
        // Still the same turn, but whatever kept a cell closed is there yet and the arrivals hold
        // the others, so nobody comes.
        std::array<int, 2> again {};
        EXPECT_EQ(battle.reinforce(again), 0) << c.what << ": the cells are held now";
        expectCountsAgree(battle);
    }
}

TEST(BattleRules, TheBattleEndsWhenASideHasNoTroopLeft) {
    struct Case {
        std::initializer_list<Placed> cells;
        Side winner;
    };
    const Case cases[] = {
        { { { 0, 0, infantry1 } }, Side::Player1 }, { { { 0, 0, tank2 } }, Side::Player2 },
        { {}, Side::Player2 }, // neither side: player 2 is named
        { { { 0, 0, 5 }, { 1, 0, tank1 } }, Side::Player1 }, // blocked codes are no troops
    };
    for (const Case& c : cases) {
        Battle battle = battleOf(c.cells);
        bool passed = false;
        EXPECT_EQ(battle.endPass(passed), c.winner);
        // A decided battle does not pass the turn, even with only tank2 on the field, where player
        // 1 has nothing left to move.
        EXPECT_FALSE(passed);
    }
}

// A map's text: terrain 1 on the top row, the given troop codes, the rest plain and empty.
std::string mapText(std::initializer_list<Placed> cells) {
    std::array<int, board::cells> codes {};
    for (const Placed& p : cells)
        codes[static_cast<std::size_t>(cellOf(p.column, p.row))] = p.code;
    std::string text;
    // Cells run row by row from the top left, so the first board::columns of them are the top row.
    // A tank1 at (0,0) becomes "[1,2]", and code 6 at (7,7) becomes "[0,6]".
    for (int cell = 0; cell < board::cells; ++cell) {
        text += "[" + std::to_string(cell < board::columns ? 1 : 0) + ","
            + std::to_string(codes[static_cast<std::size_t>(cell)]) + "]";
        text += board::columnOf(cell) == board::columns - 1 ? "\n" : " ";
    }
    return text;
}

TEST(BattleFiles, AMapAndItsSavedGameGiveTheSameBattle) {
    std::istringstream map(
        mapText({ { 0, 0, tank1 }, { 3, 2, infantry1 }, { 7, 7, 6 }, { 20, 9, infantry2 } }));
    Battle battle;
    std::string error;
    ASSERT_TRUE(BattleFile::parseMap(map, "m.txt", battle, error)) << error;
    EXPECT_EQ(battle.terrain[0], 1);
    EXPECT_EQ(battle.fileCodeAt(cellOf(0, 0)), tank1);
    EXPECT_EQ(battle.fileCodeAt(cellOf(7, 7)), 6);
    EXPECT_EQ(battle.unitAt(cellOf(20, 9)).life, board::fullLife);

    // The battle is saved with a troop moved and still selected, a wounded enemy and a later turn,
    // so that the saved text has more to keep than the map gave.
    battle.startTurnIfNew();
    ASSERT_TRUE(battle.select(cellOf(3, 2)));
    battle.step(4, 2, true);
    battle.units[static_cast<std::size_t>(cellOf(20, 9))].life = 37;
    battle.turn = 12;
    const std::string text = BattleFile::savedText(battle);
    EXPECT_EQ(text.substr(0, 4), "12\r\n");
    EXPECT_NE(text.find("[0,1,100] "), std::string::npos);
    EXPECT_NE(text.find("[0,6,0] "), std::string::npos) << "a blocked code comes back with life 0";

    std::istringstream saved(text);
    Battle loaded;
    ASSERT_TRUE(BattleFile::parseSavedGame(saved, "s.txt", loaded, error)) << error;
    EXPECT_EQ(loaded.turn, 12);
    EXPECT_EQ(loaded.terrain, battle.terrain);
    EXPECT_EQ(loaded.occupancy, battle.occupancy);
    // Equal occupancy does not prove equal troops, so life and kind are compared cell by cell,
    // blocked and empty cells included.
    for (int cell = 0; cell < board::cells; ++cell) {
        EXPECT_EQ(loaded.unitAt(cell).life, battle.unitAt(cell).life) << cell;
        EXPECT_EQ(loaded.unitAt(cell).kind, battle.unitAt(cell).kind) << cell;
    }
    EXPECT_TRUE(loaded.newTurn) << "a loaded battle gives the side to move all its steps again";
    // Saving the loaded battle again gives the same text, byte for byte.
    EXPECT_EQ(BattleFile::savedText(loaded), text);
    expectCountsAgree(loaded);
}

TEST(BattleFiles, ABadFileGivesAnEmptyField) {
    // Two cells, far short of a whole field.
    std::istringstream shortMap("[0,1] [0,3]");
    // Starts with a troop and turn 40, so anything left over after the failed read would show.
    Battle battle = battleOf({ { 1, 1, tank1 } }, 40);
    std::string error;
    EXPECT_FALSE(BattleFile::parseMap(shortMap, "m.txt", battle, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(battle.livingTroops(Side::Player1), 0);
    EXPECT_EQ(battle.turn, 1);
    std::istringstream badSave("0\r\n");
    EXPECT_FALSE(BattleFile::parseSavedGame(badSave, "s.txt", battle, error));
    EXPECT_EQ(battle.livingTroops(Side::Player1), 0);
}

// Random legal play to the end on a copy keeps every count true and never touches the original.
TEST(BattleRules, RandomPlayKeepsTheCountsAndCopiesApart) {
    std::istringstream map(mapText({ { 0, 0, tank1 }, { 1, 1, infantry1 }, { 2, 3, infantry1 },
        { 30, 16, tank2 }, { 29, 15, infantry2 }, { 28, 14, infantry2 }, { 15, 9, 8 } }));
    Battle start;
    std::string error;
    ASSERT_TRUE(BattleFile::parseMap(map, "m.txt", start, error)) << error;
    const std::string before = BattleFile::savedText(start);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Battle battle = start;
        std::mt19937 random(seed);
        Side winner = Side::None;
        // Random play need not find a winner, so a game is given up at turn 400.
        while (winner == Side::None && battle.turn < 400) {
            std::array<int, 2> arrived {};
            // Reinforcements come first, so that they are on the field when startTurnIfNew hands
            // out the moves.
            battle.reinforce(arrived);
            battle.startTurnIfNew();
            if (battle.selected == Battle::noCell) {
                // Any cell may be picked; an empty, blocked or enemy one is refused and the pass
                // goes by without a selection.
                battle.select(static_cast<int>(random() % board::cells));
                if (random() % 50 == 0)
                    battle.skip();
            } else {
                // Each offset is -1, 0 or 1, so the click may also hit the troop's own cell, a
                // diagonal or, at the border, a place outside the grid.
                const int column = board::columnOf(battle.selected) + static_cast<int>(random() % 3) - 1;
                const int row = board::rowOf(battle.selected) + static_cast<int>(random() % 3) - 1;
                // About one click in eight misses the drawn troop, which turns an attack into a
                // spent step.
                battle.step(column, row, random() % 8 != 0);
            }
            bool passed = false;
            winner = battle.endPass(passed);
            ASSERT_NO_FATAL_FAILURE(expectCountsAgree(battle)) << "seed " << seed;
        }
    }
    // Twenty games were played on copies; a copy sharing its cells with the original would have
    // changed this text.
    EXPECT_EQ(BattleFile::savedText(start), before);
}

} // namespace
