/*
 * Plays computer-run battles on a map and adds up the results of a series. A single battle
 * alternates between settling the position and applying the acting player's next move, until a
 * side wins or the turn limit is reached. A series spreads its battles over several threads, which
 * take indices from a shared counter and merge their results under one lock.
 */
#include "Arena.h"

#include "battle/BattleFile.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

Arena::Outcome Arena::play(const std::string& mapPath, ArenaPlayer& player1, ArenaPlayer& player2) {
    ::Battle battle;
    std::string error;
    if (!BattleFile::loadMap(mapPath, battle, error))
        return Outcome {};
    // The position is settled before the first move as well, since it may already have a winner.
    Side winner = ComputerPlayer::settle(battle);
    while (winner == Side::None && battle.turn < lastTurn) {
        ArenaPlayer& player = ComputerPlayer::actingSide(battle) == Side::Player1 ? player1 : player2;
        ComputerPlayer::apply(battle, player.next(battle));
        winner = ComputerPlayer::settle(battle);
    }
    return Outcome { winner, battle.turn };
}

Arena::Tally Arena::match(const std::string& mapPath, ArenaPlayer::Kind first, ArenaPlayer::Kind second,
    int count, std::uint64_t seed, int threads) {
    Tally tally;
    std::mutex lock;
    std::atomic<int> nextBattle { 0 };
    auto work = [&] {
        for (int i = nextBattle++; i < count; i = nextBattle++) {
            // The seeds depend on the battle's index and not on the thread, so the number of
            // threads does not change them. The second player's offset gives it a different seed.
            const std::uint64_t battleSeed = seed * 1000003u + static_cast<std::uint64_t>(i);
            auto a = ArenaPlayer::make(first, battleSeed);
            auto b = ArenaPlayer::make(second, battleSeed + 7919u);
            // The contestants swap sides every battle, so an even count gives both the same number
            // of games as player 1.
            const bool firstIsPlayer1 = i % 2 == 0;
            const Outcome outcome = firstIsPlayer1 ? play(mapPath, *a, *b) : play(mapPath, *b, *a);
            const Side firstSide = firstIsPlayer1 ? Side::Player1 : Side::Player2;
            long long longest = 0;
            for (ArenaPlayer* player : { a.get(), b.get() })
                if (auto* computer = dynamic_cast<ComputerArenaPlayer*>(player))
                    longest = std::max(longest, computer->longestMicros);
            // Battles run outside the lock; only the shared tally needs it. Wins and losses are
            // counted for the first contestant, whichever side it played, and reaching the turn
            // limit counts as a draw.
            const std::lock_guard<std::mutex> held(lock);
            if (outcome.winner == Side::None)
                ++tally.draws;
            else if (outcome.winner == firstSide)
                ++tally.wins;
            else
                ++tally.losses;
            tally.player1Wins += outcome.winner == Side::Player1 ? 1 : 0;
            tally.player2Wins += outcome.winner == Side::Player2 ? 1 : 0;
            tally.longestTurnMicros = std::max(tally.longestTurnMicros, longest);
        }
    };
    std::vector<std::thread> workers;
    // Counting from 1 leaves one share for the calling thread, which runs the same work before
    // joining the others.
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    return tally;
}
