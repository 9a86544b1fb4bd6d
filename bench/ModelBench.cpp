// The battle's model on its own: what a search pays to copy a battle and to play one out.

#include "battle/Battle.h"
#include "battle/BattleFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>
#include <string>

namespace {

const Battle& defaultBattle() {
    static const Battle battle = [] {
        Battle loaded;
        std::string error;
        if (!BattleFile::loadMap("maps/default.txt", loaded, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        loaded.startTurnIfNew();
        return loaded;
    }();
    return battle;
}

// What a copy cannot beat: the model's bytes copied as a block.
void BM_ModelCopyFloor(benchmark::State& state) {
    const Battle& from = defaultBattle();
    alignas(Battle) static unsigned char to[sizeof(Battle)];
    for (auto _ : state) {
        std::memcpy(to, &from, sizeof(Battle));
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(sizeof(Battle)));
}
BENCHMARK(BM_ModelCopyFloor);

void BM_BattleCopy(benchmark::State& state) {
    const Battle& from = defaultBattle();
    Battle to;
    for (auto _ : state) {
        to = from;
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BattleCopy);

// One random legal step, or a selection, for the side to move.
void randomStep(Battle& battle, std::mt19937& random) {
    if (battle.selected == Battle::noCell) {
        // The first troop that may move from a random cell on.
        const int start = static_cast<int>(random() % board::cells);
        for (int i = 0; i < board::cells; ++i) {
            const int cell = (start + i) % board::cells;
            if (battle.sideAt(cell) != Side::None && battle.unitAt(cell).canMove) {
                battle.select(cell);
                return;
            }
        }
        battle.skip();
        return;
    }
    static constexpr int stepColumn[] = { 1, -1, 0, 0 };
    static constexpr int stepRow[] = { 0, 0, 1, -1 };
    const Side mover = battle.sideAt(battle.selected);
    std::array<int, 4> open {};
    int count = 0;
    for (int direction = 0; direction < 4; ++direction) {
        const int column = board::columnOf(battle.selected) + stepColumn[direction];
        const int row = board::rowOf(battle.selected) + stepRow[direction];
        if (!board::inside(column, row))
            continue;
        const int cell = board::cellOf(column, row);
        if (battle.occupancy[static_cast<std::size_t>(cell)] == 0
            || battle.sideAt(cell) == board::opponentOf(mover))
            open[static_cast<std::size_t>(count++)] = direction;
    }
    const int direction = count > 0 ? open[random() % static_cast<unsigned>(count)] : 0;
    battle.step(board::columnOf(battle.selected) + stepColumn[direction],
        board::rowOf(battle.selected) + stepRow[direction], true);
}

// A whole battle on the default map by random legal steps, to its end or to turn 400.
void BM_RandomPlayout(benchmark::State& state) {
    std::mt19937 random(1);
    long turns = 0;
    for (auto _ : state) {
        Battle battle = defaultBattle();
        Side winner = Side::None;
        while (winner == Side::None && battle.turn < 400) {
            std::array<int, 2> arrived {};
            battle.reinforce(arrived);
            battle.startTurnIfNew();
            randomStep(battle, random);
            bool passed = false;
            winner = battle.endPass(passed);
        }
        turns += battle.turn;
        benchmark::DoNotOptimize(battle);
    }
    state.counters["turns"]
        = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RandomPlayout)->Unit(benchmark::kMillisecond);

} // namespace
