#pragma once

#include "ArenaPlayer.h"

#include <cstdint>
#include <string>

// Seeded battles between two kinds of player on a map, on the model alone.
class Arena final {
public:
    // A battle that reaches this turn without a winner is a draw.
    static constexpr int lastTurn = 400;

    struct Outcome {
        Side winner = Side::None; // None: a draw
        int turns = 0;
    };
    // One battle on the map file, player 1 against player 2; the map must read.
    static Outcome play(const std::string& mapPath, ArenaPlayer& player1, ArenaPlayer& player2);

    struct Tally {
        int wins = 0; // of the first kind
        int losses = 0;
        int draws = 0;
        int player1Wins = 0;
        int player2Wins = 0;
        long long longestTurnMicros = 0; // of the computer's decisions, when it plays
        int battles() const { return wins + losses + draws; }
    };
    // count battles of the first kind against the second, the first kind on player 1's side in the
    // even ones and on player 2's in the odd ones; battle i is seeded from seed and i.
    static Tally match(const std::string& mapPath, ArenaPlayer::Kind first, ArenaPlayer::Kind second,
        int count, std::uint64_t seed, int threads = 1);
};
