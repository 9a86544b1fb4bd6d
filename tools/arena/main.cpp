// The computer's strength: seeded battles on the model alone, on every shipped map, against a player of
// random legal clicks, against a greedy one and against itself, sides swapped for half of them.
//   arena [battles per match] [threads] [seed]      (run from the game folder, where maps/ is)
#include "Arena.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void report(const char* map, ArenaPlayer::Kind opponent, const Arena::Tally& tally) {
    const double share = tally.battles() == 0 ? 0.0 : 100.0 * tally.wins / tally.battles();
    std::printf("| %s | %s | %d | %d | %d | %d | %.1f %% | %.1f |\n", map, ArenaPlayer::nameOf(opponent),
        tally.battles(), tally.wins, tally.losses, tally.draws, share, tally.longestTurnMicros / 1000.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const int battles = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned cores = std::thread::hardware_concurrency();
    const int threads = argc > 2 ? std::atoi(argv[2]) : static_cast<int>(cores == 0 ? 1 : cores);
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    if (battles <= 0 || threads <= 0) {
        std::printf("usage: arena [battles per match] [threads] [seed]\n");
        return 2;
    }
    std::printf("| Map | Opponent | Battles | Computer won | Lost | Drawn | Won | Longest turn (ms) |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const char* map : { "default.txt", "duel.txt", "pass.txt", "skirmish.txt", "test.txt" }) {
        const std::string path = std::string("maps/") + map;
        for (ArenaPlayer::Kind opponent : { ArenaPlayer::Kind::Random, ArenaPlayer::Kind::Greedy })
            report(map, opponent,
                Arena::match(path, ArenaPlayer::Kind::Computer, opponent, battles, seed, threads));
    }
    const Arena::Tally itself = Arena::match(
        "maps/default.txt", ArenaPlayer::Kind::Computer, ArenaPlayer::Kind::Computer, battles, seed, threads);
    std::printf("\nAgainst itself on default.txt: %d battles, player 1 won %d, player 2 won %d, %d drawn; "
                "longest turn %.1f ms\n",
        itself.battles(), itself.player1Wins, itself.player2Wins, itself.draws,
        itself.longestTurnMicros / 1000.0);
    return 0;
}
