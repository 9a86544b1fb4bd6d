/*
 * Checks the text that a battle is saved as and that loading it brings the same battle back. saved
 * turns the running battle into text; load writes such text to a file, switches the engine to
 * LoadSavedGame and points battle at the new state. Troops must therefore be looked up again after
 * a load. The text is the turn on a line of its own, then 18 lines of 32 cells, each with terrain,
 * troop code and life.
 */
#include "battle/Board.h"
#include "battle/PlayState.h"

#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

class SaveLoadTest : public BattleFixture {
protected:
    // Writes text as a saved game in the tests' own saves/ and loads it the way "Load" does.
    PlayState* load(const std::string& text) {
        // The process id keeps test processes that run side by side from writing to the same file.
        const std::string name = "saveload-" + std::to_string(getpid()) + ".txt";
        std::ofstream("saves/" + name, std::ios::binary) << text;
        engine.saveFileName = name;
        engine.changeState(LoadSavedGame, 0);
        // Null if the engine did not end up in a battle, which is why callers assert the result.
        battle = dynamic_cast<PlayState*>(engine.getCurrentState());
        std::remove(("saves/" + name).c_str());
        return battle;
    }

    std::string saved() {
        // Has to come before savedText, which hands out the text made here.
        battle->serialise();
        return battle->savedText();
    }

    // The expected text: every cell "[terrain,0,0] " but those given.
    static std::string expectedText(
        int turn, const testMaps::Layout& terrain, const std::map<int, std::string>& cells) {
        // Lines end in "\r\n" on every platform, which is why the files here are written in binary
        // mode.
        std::string out = std::to_string(turn) + "\r\n";
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 32; ++column) {
                const int cell = row * 32 + column;
                const auto given = cells.find(cell);
                // A given cell replaces the default whole, so its text must bring its own trailing
                // space.
                out += given != cells.end()
                    ? given->second
                    : "[" + std::to_string(terrain.terrain[static_cast<size_t>(cell)]) + ",0,0] ";
            }
            out += "\r\n";
        }
        return out;
    }

    static testMaps::Layout mixedBattle() {
        // The arguments are column, row, terrain and troop code. (7, 7) is blocked, and (30, 16)
        // has terrain but no troop.
        testMaps::Layout layout;
        layout.put(0, 0, 1, 4)
            .put(3, 2, 0, 2)
            .put(10, 4, 2, 1)
            .put(20, 9, 4, 3)
            .put(7, 7, 3, 5)
            .put(30, 16, 4, 0);
        return layout;
    }

    // The infantry at (10, 4) is left at 100, so full and reduced lives are both saved.
    void damageMixedBattle() {
        setLife(0, 0, 88);
        setLife(3, 2, 40);
        setLife(20, 9, 5);
    }
};

TEST_F(SaveLoadTest, TheTextHoldsTurnTerrainTroopsAndLifeInRows) {
    ASSERT_NE(start(mixedBattle()), nullptr);
    damageMixedBattle();
    battle->model.turn = 7;
    // Keys are row * 32 + column, so (3, 2) is 67. The blocked cell is saved with life 0, and (30,
    // 16) needs no entry because the default already gives its terrain.
    const std::string expected = expectedText(7, mixedBattle(),
        { { 0, "[1,4,88] " }, { 2 * 32 + 3, "[0,2,40] " }, { 4 * 32 + 10, "[2,1,100] " },
            { 9 * 32 + 20, "[4,3,5] " }, { 7 * 32 + 7, "[3,5,0] " } });
    EXPECT_EQ(saved(), expected);
}

TEST_F(SaveLoadTest, ABattleComesBackAsItWasSaved) {
    ASSERT_NE(start(mixedBattle()), nullptr);
    damageMixedBattle();
    battle->model.turn = 7;
    const std::string text = saved();
    // Copied before loading, because load replaces the battle and its grid.
    std::array<int, board::cells> terrain {};
    for (int cell = 0; cell < board::cells; ++cell)
        terrain[static_cast<size_t>(cell)] = battle->grid->tileValue(cell % 32, cell / 32);

    ASSERT_NE(load(text), nullptr);
    EXPECT_EQ(battle->model.turn, 7);
    for (int cell = 0; cell < board::cells; ++cell)
        EXPECT_EQ(battle->grid->tileValue(cell % 32, cell / 32), terrain[static_cast<size_t>(cell)]) << cell;
    EXPECT_EQ(troopIn(0, 0)->life, 88);
    EXPECT_EQ(troopIn(0, 0)->owner, 2);
    EXPECT_EQ(troopIn(0, 0)->kind, TroopKind::Tank);
    EXPECT_EQ(troopIn(3, 2)->life, 40);
    EXPECT_EQ(troopIn(3, 2)->owner, 1);
    EXPECT_EQ(troopIn(10, 4)->kind, TroopKind::Infantry);
    EXPECT_EQ(troopIn(20, 9)->life, 5);
    // Four troops and two helpers; the blocked cell makes no troop.
    EXPECT_EQ(engine.countObjects(), 4 + 2);
    pass();
    expectSoundArray();
    EXPECT_EQ(saved(), text) << "loading and saving again changes nothing";
}

TEST_F(SaveLoadTest, AnEvenTurnLoadsWithPlayerTwoToMove) {
    ASSERT_NE(start(mixedBattle()), nullptr);
    battle->model.turn = 8;
    ASSERT_NE(load(saved()), nullptr);
    pass();
    // The pass gives player 2 the move without counting the turn on.
    EXPECT_EQ(battle->model.turn, 8);
    EXPECT_TRUE(troopIn(0, 0)->canMove);
    EXPECT_TRUE(troopIn(20, 9)->canMove);
    EXPECT_FALSE(troopIn(3, 2)->canMove);
    EXPECT_FALSE(troopIn(10, 4)->canMove);
}

TEST_F(SaveLoadTest, LoadedTroopsStandInMapOrder) {
    testMaps::Layout layout;
    layout.troop(0, 0, 1).troop(5, 5, 1).troop(6, 5, 3).troop(31, 17, 4);
    ASSERT_NE(start(layout), nullptr);
    // An attack on a full infantry costs 12, so this attacker falls.
    setLife(5, 5, 12);
    click(5, 5);
    click(6, 5); // the attacker falls and the last troop takes its entry
    ASSERT_EQ(engine.objectAt(2), troopIn(31, 17));
    ASSERT_NE(load(saved()), nullptr);
    EXPECT_EQ(engine.objectAt(1), troopIn(0, 0));
    // The fight had left (31, 17) ahead of (6, 5). Loading creates troops cell by cell, which
    // restores map order.
    EXPECT_EQ(engine.objectAt(2), troopIn(6, 5));
    EXPECT_EQ(engine.objectAt(3), troopIn(31, 17));
    EXPECT_EQ(engine.objectAt(4), nullptr);
}

TEST_F(SaveLoadTest, BlockedCellsStayBlocked) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 5, 5).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    const std::string text = saved();
    EXPECT_NE(text.find("[0,1,100] [0,5,0] "), std::string::npos);
    ASSERT_NE(load(text), nullptr);
    pass();
    EXPECT_EQ(battle->occupancyAt(6, 5), 5);
    Troop* troop = troopIn(5, 5);
    click(5, 5);
    click(6, 5);
    EXPECT_EQ(troop->column, 5) << "the blocked cell still refuses entry";
    // The refused click used up a step, but steps are not part of the text.
    EXPECT_EQ(saved(), text);
}

TEST_F(SaveLoadTest, LoadingDoesNotNeedTheBaseMap) {
    const std::string name = "base-" + std::to_string(getpid()) + ".txt";
    std::ofstream("saves/" + name, std::ios::binary)
        << expectedText(3, testMaps::Layout {}, { { 0, "[1,4,88] " } });
    // Starts before the battle is built, so that a message about the base map is caught wherever
    // it is printed.
    testing::internal::CaptureStdout();
    {
        PlayState unbased(&engine, "maps/no-such-base.txt");
        unbased.readSavedGame("saves/" + name);
        // Code 4 is player 2's tank; occupancy keeps just the owner, 2.
        EXPECT_EQ(unbased.occupancyAt(0, 0), 2);
        EXPECT_EQ(unbased.grid->tileValue(0, 0), 1);
        auto* tank = dynamic_cast<Troop*>(engine.objectAt(1));
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->life, 88);
    }
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_NE(console.find("maps/no-such-base.txt"), std::string::npos) << console;
    std::remove(("saves/" + name).c_str());
}

} // namespace
