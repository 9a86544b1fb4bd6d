#pragma once

#include "battle/ComputerPlayer.h"

#include <cstdint>
#include <memory>
#include <random>

// A player of the arena's battles: the next click of the side that acts on the battle.
class ArenaPlayer {
public:
    enum class Kind {
        Computer,
        Greedy,
        Random,
    };
    virtual ~ArenaPlayer() = default;
    virtual ComputerClick next(const Battle& battle) = 0;

    static std::unique_ptr<ArenaPlayer> make(Kind kind, std::uint64_t seed);
    static const char* nameOf(Kind kind);
};

// The computer as the game plays it: a whole turn decided, then its clicks one by one.
class ComputerArenaPlayer final : public ArenaPlayer {
public:
    explicit ComputerArenaPlayer(std::uint64_t seed) { computer.seed(seed); }
    ComputerClick next(const Battle& battle) override;

    // The longest decision so far, in microseconds of the steady clock.
    long long longestMicros = 0;

private:
    ComputerPlayer computer;
};

// Any click the model allows, at random: a troop that may move, then one of its four neighbours or
// its own cell.
class RandomArenaPlayer final : public ArenaPlayer {
public:
    explicit RandomArenaPlayer(std::uint64_t seed)
        : random(seed) { }
    ComputerClick next(const Battle& battle) override;

private:
    std::mt19937_64 random;
};

// The best attack a troop can make this turn by the exact combat, else a step toward the nearest enemy.
class GreedyArenaPlayer final : public ArenaPlayer {
public:
    ComputerClick next(const Battle& battle) override;
};
