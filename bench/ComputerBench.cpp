// The computer's thinking on the model alone: one whole turn at the start of the default battle, and
// the longest turn of a long self-play.

#include "battle/BattleFile.h"
#include "battle/ComputerPlayer.h"
#include "battle/ComputerTurn.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

Battle defaultBattle() {
    Battle battle;
    std::string error;
    if (!BattleFile::loadMap("maps/default.txt", battle, error))
        return battle;
    ComputerPlayer::settle(battle);
    return battle;
}

// Player 1's first turn on maps/default.txt, decided whole.
void BM_ComputerTurn(benchmark::State& state) {
    const Battle start = defaultBattle();
    ComputerPlayer computer;
    for (auto _ : state) {
        computer.seed(1);
        computer.decide(start);
        benchmark::DoNotOptimize(computer.clicks().data());
    }
}
BENCHMARK(BM_ComputerTurn)->Unit(benchmark::kMillisecond);

// 400 turns of the computer against itself on maps/default.txt, a new battle whenever one ends, each
// decided in the slices the battle screen thinks in between its frames; the counters give the longest
// and the median decision of a turn and the longest slice, in milliseconds.
void BM_ComputerSelfPlay(benchmark::State& state) {
    constexpr int turns = 400;
    std::vector<double> millis;
    millis.reserve(turns);
    double longestSlice = 0.0;
    for (auto _ : state) {
        millis.clear();
        ComputerPlayer players[2];
        players[0].seed(11);
        players[1].seed(12);
        Battle battle = defaultBattle();
        while (static_cast<int>(millis.size()) < turns) {
            ComputerPlayer& player = players[ComputerPlayer::actingSide(battle) == Side::Player1 ? 0 : 1];
            const ComputerClick* click = player.next(battle);
            if (click == nullptr) {
                using Clock = std::chrono::steady_clock;
                double turn = 0.0;
                auto start = Clock::now();
                player.begin(battle);
                for (bool done = false; !done;) {
                    done = player.think(ComputerTurn::movesPerPass);
                    const auto end = Clock::now();
                    const double slice = std::chrono::duration<double, std::milli>(end - start).count();
                    longestSlice = std::max(longestSlice, slice);
                    turn += slice;
                    start = end;
                }
                millis.push_back(turn);
                click = player.next(battle);
            }
            if (click == nullptr) {
                state.SkipWithError("a decided turn has no click to make");
                return;
            }
            ComputerPlayer::apply(battle, *click);
            if (ComputerPlayer::settle(battle) != Side::None || battle.turn >= 400)
                battle = defaultBattle();
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["longest_ms"] = millis.back();
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["longest_slice_ms"] = longestSlice;
}
BENCHMARK(BM_ComputerSelfPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
