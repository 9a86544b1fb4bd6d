#pragma once

#include "battle/Board.h"
#include "battle/FightHelper.h"
#include "battle/OptionHelper.h"
#include "battle/PlayState.h"
#include "battle/Troop.h"

#include "RecordingBattleEngine.h"
#include "SdlEvents.h"
#include "TestMaps.h"

#include <gtest/gtest.h>

#include <string>

// A real engine under the dummy driver with a battle on a map made by the test.
class BattleFixture : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.openWindow(), 0); }

    void TearDown() override {
        if (!mapName.empty())
            testMaps::remove(mapName);
    }

    // Starts a battle the way "New Game" does, and runs its first pass.
    PlayState* start(const testMaps::Layout& layout) {
        mapName = testMaps::write("battle.txt", layout);
        engine.mapFileName = mapName;
        engine.changeState(NewGame, 0);
        battle = dynamic_cast<PlayState*>(engine.getCurrentState());
        if (battle != nullptr)
            pass();
        return battle;
    }

    void pass(unsigned millis = 10) {
        TestClock::now += millis;
        engine.runOnePass();
    }

    // The middle of a cell, in virtual coordinates.
    static int cellX(int column) { return column * 40 + 20; }
    static int cellY(int row) { return (row + 2) * 40 + 20; }

    void click(int column, int row) { battle->mouseDown(SDL_BUTTON_LEFT, cellX(column), cellY(row)); }
    Troop* troopIn(int column, int row) const { return battle->troopAt(cellX(column), cellY(row)); }
    // A troop's life in the battle and in its view.
    void setLife(int column, int row, int life) {
        troopIn(column, row)->life = life;
        battle->model.units[static_cast<std::size_t>(board::cellOf(column, row))].life = life;
    }
    OptionHelper* marker() const {
        return dynamic_cast<OptionHelper*>(engine.objectAt(PlayState::markerIndex));
    }

    // What must hold after every pass of a battle: the helpers at both ends, the troops at 1 to n
    // without gaps, and the occupancy grid agreeing with the troops' cells.
    void expectSoundArray() const {
        ASSERT_EQ(engine.arraySize(), PlayState::objectCount);
        EXPECT_NE(dynamic_cast<OptionHelper*>(engine.objectAt(0)), nullptr);
        EXPECT_NE(dynamic_cast<FightHelper*>(engine.objectAt(PlayState::fightIndex)), nullptr);
        int n = 0;
        while (n + 1 < PlayState::fightIndex && engine.objectAt(n + 1) != nullptr) {
            const auto* troop = dynamic_cast<const Troop*>(engine.objectAt(n + 1));
            ASSERT_NE(troop, nullptr) << "entry " << n + 1;
            EXPECT_GT(troop->life, 0);
            EXPECT_EQ(battle->occupancyAt(troop->column, troop->row), troop->owner)
                << "cell " << troop->column << "," << troop->row;
            EXPECT_EQ(troop->x, troop->column * 40);
            EXPECT_EQ(troop->y, (troop->row + 2) * 40);
            ++n;
        }
        for (int i = n + 1; i < PlayState::fightIndex; ++i)
            EXPECT_EQ(engine.objectAt(i), nullptr) << "gap before entry " << i;
        int held = 0;
        for (int row = 0; row < board::rows; ++row)
            for (int column = 0; column < board::columns; ++column) {
                const int code = battle->occupancyAt(column, row);
                if (code == 1 || code == 2)
                    ++held;
            }
        EXPECT_EQ(held, n) << "cells held without a troop";
    }

    RecordingBattleEngine engine;
    PlayState* battle = nullptr;
    std::string mapName;
};
