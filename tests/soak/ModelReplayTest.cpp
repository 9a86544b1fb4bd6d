// Seeded random clicks and keys (U among them) played through the battle screen and replayed on a bare
// model: after every step both hold the same battle, and the screen's objects show it.
#include "battle/BattleFile.h"
#include "battle/PlayState.h"
#include "battle/UndoHistory.h"

#include "BattleInvariants.h"
#include "RecordingBattleEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// The model's step for a click at a virtual position, as a player's click would be read, kept for U.
// True when it was an attack.
bool replayClick(Battle& model, UndoHistory& history, int x, int y) {
    const int column = board::cellIndex(x);
    const int row = board::cellIndex(y) - board::topRows;
    const bool onCell = board::inside(column, row) && x % board::cellSize != 0 && y % board::cellSize != 0;
    const bool onTroop = onCell && model.sideAt(board::cellOf(column, row)) != Side::None;
    if (model.selected == Battle::noCell) {
        if (onTroop)
            model.select(board::cellOf(column, row));
        return false;
    }
    const Battle before = model;
    const StepResult step = model.step(column, row, onTroop);
    history.record(before, step);
    return step.kind == StepKind::Attacked;
}

// The neighbour of a cell nearest to an enemy of the side, by steps on the grid.
int towardEnemy(const Battle& model, int from, Side side) {
    static constexpr int stepColumn[] = { 1, -1, 0, 0 };
    static constexpr int stepRow[] = { 0, 0, 1, -1 };
    int best = from;
    int bestDistance = 1 << 30;
    for (int direction = 0; direction < 4; ++direction) {
        const int column = board::columnOf(from) + stepColumn[direction];
        const int row = board::rowOf(from) + stepRow[direction];
        if (!board::inside(column, row))
            continue;
        for (int cell = 0; cell < board::cells; ++cell) {
            if (model.sideAt(cell) != board::opponentOf(side))
                continue;
            const int distance
                = std::abs(board::columnOf(cell) - column) + std::abs(board::rowOf(cell) - row);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = board::cellOf(column, row);
            }
        }
    }
    return best;
}

// Mostly what a player would click (a troop that may move, then steps at the nearest enemy), on a
// cell's middle or its edge; now and then a neighbour, a diagonal or anywhere at all.
void randomClick(std::mt19937& random, const Battle& model, int& x, int& y) {
    int cell = static_cast<int>(random() % board::cells);
    if (model.selected == Battle::noCell) {
        std::vector<int> movable;
        for (int c = 0; c < board::cells; ++c)
            if (model.sideAt(c) != Side::None && model.unitAt(c).canMove)
                movable.push_back(c);
        if (!movable.empty() && random() % 5 != 0)
            cell = movable[random() % movable.size()];
    } else if (random() % 4 != 0) {
        cell = towardEnemy(model, model.selected, model.sideAt(model.selected));
    } else {
        cell = board::cellOf(board::columnOf(model.selected) + static_cast<int>(random() % 3) - 1,
            board::rowOf(model.selected) + static_cast<int>(random() % 3) - 1);
    }
    const int within[] = { 20, 20, 20, 0, 1, 39 };
    x = board::columnOf(cell) * board::cellSize + within[random() % std::size(within)];
    y = (board::rowOf(cell) + board::topRows) * board::cellSize + within[random() % std::size(within)];
    if (random() % 30 == 0) {
        x = static_cast<int>(random() % 1400) - 60;
        y = static_cast<int>(random() % 900) - 50;
    }
}

TEST(ModelReplay, TheScreenAndTheBareModelPlayTheSameBattle) {
    RecordingBattleEngine engine;
    ASSERT_EQ(engine.openWindow(), 0);
    int attacks = 0;
    int undos = 0;
    int ended = 0;
    for (const char* map : { "maps/default.txt", "maps/skirmish.txt", "maps/duel.txt" }) {
        for (unsigned seed = 1; seed <= 30; ++seed) {
            const std::string where = std::string(map) + ", seed " + std::to_string(seed);
            engine.mapFileName = std::string(map).substr(5);
            engine.changeState(NewGame, 0);
            auto* screen = dynamic_cast<PlayState*>(engine.getCurrentState());
            ASSERT_NE(screen, nullptr) << where;
            Battle replay;
            UndoHistory history;
            std::string error;
            ASSERT_TRUE(BattleFile::loadMap(map, replay, error)) << error;
            std::mt19937 random(seed);
            for (int step = 0; step < 3000; ++step) {
                // The battle's part of a pass; the objects' drawing has no say in the rules.
                screen->preUpdate();
                screen->postUpdate();
                std::array<int, 2> arrived {};
                replay.reinforce(arrived);
                replay.startTurnIfNew();
                bool passed = false;
                const Side winner = replay.endPass(passed);
                if (winner != Side::None) {
                    EXPECT_NE(engine.getCurrentState(), screen) << where << ": the battle did not end";
                    ++ended;
                    break;
                }
                ASSERT_EQ(engine.getCurrentState(), screen) << where << ": ended at step " << step;
                ASSERT_TRUE(screen->model == replay) << where << ", step " << step;
                const std::string broken = BattleInvariants::check(engine);
                ASSERT_TRUE(broken.empty()) << where << ", step " << step << ": " << broken;

                if (random() % 40 == 0) {
                    screen->keyDown('s');
                    replay.skip();
                    continue;
                }
                if (random() % 12 == 0) {
                    screen->keyDown('u');
                    StepResult undone;
                    undos += history.undo(replay, undone) ? 1 : 0;
                    continue;
                }
                int x = 0;
                int y = 0;
                randomClick(random, replay, x, y);
                screen->mouseDown(SDL_BUTTON_LEFT, x, y);
                attacks += replayClick(replay, history, x, y) ? 1 : 0;
            }
        }
    }
    // A replay without fights or endings would prove little about them.
    EXPECT_GT(attacks, 100);
    EXPECT_GT(undos, 100);
    EXPECT_GT(ended, 0);
}

} // namespace
