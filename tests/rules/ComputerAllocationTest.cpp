// The computer's thinking takes no memory per move it tries: its copies of the battle are values, and
// its lists keep their room from one turn to the next.
#include "battle/BattleFile.h"
#include "battle/ComputerPlayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
std::atomic<long> allocations { 0 };
}

// The replacements pair malloc with free themselves; GCC, seeing free where a new-expression's memory
// goes, cannot tell that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

TEST(ComputerThinking, AllocatesNothingOnceItsListsHaveRoom) {
    Battle battle;
    std::string error;
    ASSERT_TRUE(BattleFile::loadMap("maps/default.txt", battle, error)) << error;
    ComputerPlayer::settle(battle);
    // The battle and the player on the heap, as the battle screen keeps them.
    auto player = std::make_unique<ComputerPlayer>();
    player->decide(battle);
    const long before = allocations.load();
    player->decide(battle);
    const long during = allocations.load() - before;
    EXPECT_EQ(during, 0);
    EXPECT_GT(player->clicks().size(), 10u) << "the turn was thought about";
}

} // namespace
