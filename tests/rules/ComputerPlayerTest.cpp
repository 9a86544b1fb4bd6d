/*
 * Plays the computer player through whole battles, hand-built positions and arena matches, and
 * checks what it clicks and who wins. The tests that play share one cycle: decide plans a turn,
 * next hands out one click or null, apply performs the click, and settle brings the battle up to
 * date and names a winner. The plan stays in the player while the battle is passed to each call,
 * so a plan fits only the battle it was made for. Null from next means that decide has to run
 * before there is another click.
 */
#include "battle/ComputerPlayer.h"
#include "battle/BattleFile.h"

#include "ModelCounts.h"

#include "Arena.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using board::cellOf;

constexpr const char* shippedMaps[] = { "default.txt", "duel.txt", "pass.txt", "skirmish.txt", "test.txt" };

// The helper returns a value, so it can only use EXPECT: GoogleTest's ASSERT needs a function
// returning void. A failed load therefore marks the test as failed, but the caller still goes on
// with whatever battle is left.
Battle mapBattle(const std::string& name) {
    Battle battle;
    std::string error;
    EXPECT_TRUE(BattleFile::loadMap("maps/" + name, battle, error)) << error;
    ComputerPlayer::settle(battle);
    return battle;
}

// What a player may click: a troop of the acting side that may still move when none is selected,
// otherwise the selected troop's own cell or a neighbour; the skip key at any time.
std::string illegal(const Battle& battle, const ComputerClick& click) {
    // The result is the first rule the click breaks, or an empty string for a legal one. It must
    // be asked before the click is applied, because the selection and the acting side are read
    // from the battle as it stands.
    const Side acting = ComputerPlayer::actingSide(battle);
    switch (click.kind) {
    case ComputerClick::Kind::Select:
        if (battle.selected != Battle::noCell)
            return "selects while a troop is selected";
        if (battle.sideAt(click.cell) != acting || !battle.unitAt(click.cell).canMove)
            return "selects a troop that may not move";
        return {};
    case ComputerClick::Kind::Step: {
        if (battle.selected == Battle::noCell)
            return "steps without a selection";
        if (!board::inside(board::columnOf(click.cell), board::rowOf(click.cell)))
            return "steps outside the grid";
        const int dc = std::abs(board::columnOf(click.cell) - board::columnOf(battle.selected));
        const int dr = std::abs(board::rowOf(click.cell) - board::rowOf(battle.selected));
        // The sum of both distances rules out diagonals: from (10, 10), cell (10, 10) gives 0 and
        // (11, 10) gives 1, but (11, 11) gives 1 + 1 = 2 and is refused.
        if (dc + dr > 1)
            return "steps further than a neighbour";
        // The two must agree both ways: a click on the troop's own cell has to carry the flag, and
        // a click on a neighbour must not.
        if (click.spend != (click.cell == battle.selected))
            return "a step that only uses up a step is not on the troop's own cell";
        return {};
    }
    case ComputerClick::Kind::Skip:
        return {};
    }
    // Reached only by a kind that is none of the three enumerators, since each case above returns.
    return "an unknown click";
}

TEST(ComputerPlayer, PlaysEveryShippedMapAgainstItselfToTheEndByLegalClicksOnly) {
    for (const char* map : shippedMaps) {
        Battle battle = mapBattle(map);
        ComputerPlayer players[2];
        // Fixed seeds make a failing battle repeatable, and different ones keep the two players
        // apart.
        players[0].seed(3);
        players[1].seed(4);
        Side winner = Side::None;
        // The turn limit turns an endless battle into a failure: the loop stops with no winner,
        // which the last check reports.
        while (winner == Side::None && battle.turn < 400) {
            const Side acting = ComputerPlayer::actingSide(battle);
            // Picked anew for each click, because settle may have passed the turn after the last
            // one.
            ComputerPlayer& player = players[acting == Side::Player1 ? 0 : 1];
            const ComputerClick* click = player.next(battle);
            if (click == nullptr) {
                player.decide(battle);
                // A plan for the wrong side would only show up later as an illegal click. The size
                // bound that follows gives 4 * 3 + 1 = 13 clicks for three living troops.
                ASSERT_EQ(player.side(), acting) << map;
                // One selection and at most three steps for each troop, and the skip key.
                ASSERT_LE(player.clicks().size(), static_cast<size_t>(4 * battle.livingTroops(acting) + 1))
                    << map;
                click = player.next(battle);
            }
            ASSERT_NE(click, nullptr) << map << ", turn " << battle.turn;
            const std::string broken = illegal(battle, *click);
            ASSERT_TRUE(broken.empty()) << map << ", turn " << battle.turn << ": " << broken;
            ComputerPlayer::apply(battle, *click);
            winner = ComputerPlayer::settle(battle);
            // Compared after each single click, so a failure names the turn in which the counts
            // first went wrong.
            const std::string wrong = countsDisagree(battle);
            ASSERT_TRUE(wrong.empty()) << map << ", turn " << battle.turn << ": " << wrong;
        }
        EXPECT_NE(winner, Side::None) << map << " ends in a draw at turn " << battle.turn;
    }
}

TEST(ComputerPlayer, ATurnPlayedOutPassesTheTurnToTheOtherSide) {
    Battle battle = mapBattle("default.txt");
    ComputerPlayer player;
    player.decide(battle);
    ASSERT_FALSE(player.clicks().empty());
    while (const ComputerClick* click = player.next(battle)) {
        // Tested before the click is applied, so even the click that ends the turn is seen in turn
        // 1. A click left over after the turn had passed would be seen in turn 2 and fail.
        EXPECT_EQ(battle.turn, 1);
        ComputerPlayer::apply(battle, *click);
        ComputerPlayer::settle(battle);
    }
    EXPECT_EQ(battle.turn, 2);
    EXPECT_EQ(battle.selected, Battle::noCell);
    EXPECT_EQ(ComputerPlayer::actingSide(battle), Side::Player2);
}

TEST(ComputerPlayer, TakesAWinningAttackAndLeavesALosingOne) {
    // A weak infantry of player 2 beside the tank: the attack ends the battle.
    Battle battle;
    battle.place(cellOf(10, 10), 2, 100);
    // Two columns from the tank, so an attack takes at least two clicks after the selection: one
    // step to (11, 10), then one onto (12, 10).
    battle.place(cellOf(12, 10), 3, 20);
    ComputerPlayer::settle(battle);
    ComputerPlayer player;
    player.decide(battle);
    Side winner = Side::None;
    while (const ComputerClick* click = player.next(battle)) {
        ComputerPlayer::apply(battle, *click);
        winner = ComputerPlayer::settle(battle);
    }
    EXPECT_EQ(winner, Side::Player1);

    // An infantry of life 15 in a river has no attack at all: it stays, far from the tank's reach.
    Battle hopeless;
    hopeless.terrain[static_cast<size_t>(cellOf(10, 10))] = +Terrain::River;
    hopeless.place(cellOf(10, 10), 1, 15);
    hopeless.place(cellOf(11, 10), 4, 100);
    ComputerPlayer::settle(hopeless);
    // The plan is only read here, not played. The check holds for any plan without a step onto the
    // enemy's cell, even one without steps.
    player.decide(hopeless);
    for (const ComputerClick& click : player.clicks())
        EXPECT_FALSE(click.kind == ComputerClick::Kind::Step && click.cell == cellOf(11, 10))
            << "attacks from the river";
}

TEST(ComputerPlayer, FinishesABattleAgainstASideThatNeverMoves) {
    for (const char* map : { "default.txt", "skirmish.txt" }) {
        Battle battle = mapBattle(map);
        ComputerPlayer player;
        player.seed(9);
        Side winner = Side::None;
        while (winner == Side::None && battle.turn < 400) {
            if (ComputerPlayer::actingSide(battle) == Side::Player2) {
                // The idle side skips on the battle directly, without a player; the settle call
                // below serves both branches.
                battle.skip();
            } else {
                const ComputerClick* click = player.next(battle);
                if (click == nullptr) {
                    player.decide(battle);
                    click = player.next(battle);
                }
                ASSERT_NE(click, nullptr);
                ComputerPlayer::apply(battle, *click);
            }
            winner = ComputerPlayer::settle(battle);
        }
        EXPECT_EQ(winner, Side::Player1) << map << " at turn " << battle.turn;
    }
}

TEST(ComputerPlayer, ThinkingInSlicesDecidesAsThinkingAtOnce) {
    const Battle battle = mapBattle("skirmish.txt");
    ComputerPlayer whole;
    whole.seed(5);
    whole.decide(battle);
    ComputerPlayer sliced;
    // The same seed as the other player, so that slicing is the only difference between the two.
    sliced.seed(5);
    sliced.begin(battle);
    int slices = 0;
    // The call that finishes the thinking returns true and is not counted, so more than 3 slices
    // means at least five calls.
    while (!sliced.think(10))
        ++slices;
    EXPECT_GT(slices, 3) << "a slice thinks about a few moves, not the whole turn";
    // Fatal on purpose: with fewer clicks in the sliced plan, the loop would read past its end.
    ASSERT_EQ(sliced.clicks().size(), whole.clicks().size());
    for (size_t i = 0; i < whole.clicks().size(); ++i) {
        EXPECT_EQ(sliced.clicks()[i].kind, whole.clicks()[i].kind) << i;
        EXPECT_EQ(sliced.clicks()[i].cell, whole.clicks()[i].cell) << i;
    }
    EXPECT_EQ(sliced.next(battle)->cell, whole.clicks()[0].cell);
}

TEST(ComputerPlayer, NoticesABattleChangedBehindItsPlan) {
    Battle battle = mapBattle("default.txt");
    ComputerPlayer player;
    player.decide(battle);
    // The turn passes without the player being told. Its plan still holds clicks, and null is what
    // makes the playing loops decide again instead of applying an outdated one.
    battle.skip();
    ComputerPlayer::settle(battle);
    EXPECT_EQ(player.next(battle), nullptr);
}

TEST(ComputerPlayer, AResumedSelectionIsPlayedOutFirst) {
    Battle battle = mapBattle("duel.txt");
    const int tank = cellOf(13, 9);
    ASSERT_TRUE(battle.select(tank));
    ComputerPlayer::settle(battle);
    ComputerPlayer player;
    player.decide(battle);
    ASSERT_FALSE(player.clicks().empty());
    // Selecting is illegal while a troop is selected, so the plan has to open with a step of the
    // tank.
    EXPECT_EQ(player.clicks()[0].kind, ComputerClick::Kind::Step);
    while (const ComputerClick* click = player.next(battle)) {
        ASSERT_TRUE(illegal(battle, *click).empty());
        ComputerPlayer::apply(battle, *click);
        ComputerPlayer::settle(battle);
    }
    EXPECT_EQ(battle.selected, Battle::noCell);
}

// A small arena with fixed seeds: far above what random clicks reach, loose enough to hold through
// small changes of the computer's judgement.
TEST(ComputerArena, BeatsRandomAndGreedyPlayers) {
    // Of 20 battles, 18 wins allow two slips against random clicks and 17 allow three against the
    // greedy player; on the duel, 9 is one below half.
    constexpr int battles = 20;
    for (const char* map : shippedMaps) {
        const std::string path = std::string("maps/") + map;
        const Arena::Tally random
            = Arena::match(path, ArenaPlayer::Kind::Computer, ArenaPlayer::Kind::Random, battles, 1, 4);
        EXPECT_GE(random.wins, 18) << map << " against random clicks";
        const Arena::Tally greedy
            = Arena::match(path, ArenaPlayer::Kind::Computer, ArenaPlayer::Kind::Greedy, battles, 1, 4);
        // On the duel the tank's side wins between players of any sense: half is all there is.
        EXPECT_GE(greedy.wins, std::string(map) == "duel.txt" ? 9 : 17)
            << map << " against the greedy player";
    }
    const Arena::Tally itself = Arena::match(
        "maps/default.txt", ArenaPlayer::Kind::Computer, ArenaPlayer::Kind::Computer, battles, 1, 4);
    // Neither side may take more than three quarters of the battles between equal players: 15 to 5
    // still passes, 16 to 4 does not.
    EXPECT_LE(itself.player1Wins, 15);
    EXPECT_LE(itself.player2Wins, 15);
}

} // namespace
