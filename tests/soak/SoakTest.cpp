// A long seeded random stream of input through every screen of the real engine, checking after every
// pass what must always hold. VELKORUM_SOAK_SEED replays a seed; VELKORUM_SOAK_PASSES sets the length.
#include "battle/BattleFile.h"
#include "battle/PlayState.h"
#include "game/BattleEngine.h"
#include "game/SaveFile.h"

#include "BattleInvariants.h"
#include "InFolder.h"
#include "RandomPlayer.h"
#include "RecordingBattleEngine.h"
#include "ScratchGame.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr long defaultPasses = 10000;
// How often the picture is held to a whole redraw: a frame costs what a pass does not.
constexpr long passesPerPictureCheck = 53;

// After an update the objects have asked for every change of their looks: what the window shows then
// is what a whole redraw draws. Empty when it is; the check's frame shows the same picture again.
std::string pictureProblem(BattleEngine& engine) {
    const SDL_Surface* surface = engine.foreground.pixelSurface;
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    const std::vector<unsigned char> shown(pixels, pixels + static_cast<size_t>(surface->pitch) * surface->h);
    engine.requestFullRedraw();
    engine.renderFrame();
    if (std::memcmp(shown.data(), surface->pixels, shown.size()) != 0)
        return "the picture differs from a whole redraw of the same screen";
    return {};
}

std::uint64_t soakSeed() {
    if (const char* given = std::getenv("VELKORUM_SOAK_SEED"); given != nullptr && given[0] != '\0')
        return std::strtoull(given, nullptr, 0);
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

long soakPasses() {
    if (const char* given = std::getenv("VELKORUM_SOAK_PASSES"); given != nullptr && given[0] != '\0')
        return std::strtol(given, nullptr, 10);
    return defaultPasses;
}

// The game's console lines would fill the test's output: they go nowhere while the soak runs.
class QuietConsole final {
public:
    QuietConsole() {
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
    }
    ~QuietConsole() {
        std::fflush(stdout);
        std::cout.flush();
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }

private:
    int saved;
};

TEST(Soak, RandomPlayThroughEveryScreenKeepsEveryBattleSound) {
    const std::uint64_t seed = soakSeed();
    const long passes = soakPasses();
    std::cout << "Soak seed " << seed << ", " << passes << " passes (replay with VELKORUM_SOAK_SEED=" << seed
              << ")" << std::endl;
    ScratchGame folder;
    InFolder inside(folder.path);

    RecordingBattleEngine engine;
    engine.autosaving = true; // in a folder of its own, every battle's autosave is the soak's to check
    // One saved game written by the game is there from the start, so Load has something to load.
    {
        PlayState battle(&engine, "maps/skirmish.txt");
        battle.initialiseObjects();
        battle.serialise();
        std::string error;
        ASSERT_TRUE(SaveFile::write("saves", "soak-0.txt", battle.savedText(), error)) << error;
    }
    ASSERT_EQ(engine.openWindow(), 0);
    RandomPlayer player(engine, seed, "soak-");
    std::set<std::string> mapsStarted;
    int battlesWon = 0;
    int computerPasses = 0; // passes in which the computer played a side
    std::string broken;
    long pass = 0;
    {
        QuietConsole quiet;
        const State* before = engine.getCurrentState();
        for (; pass < passes && broken.empty(); ++pass) {
            player.act();
            TestClock::now += player.nextPassMillis();
            const std::size_t changes = engine.changes.size();
            const int updateGate = engine.nextUpdateTick;
            ASSERT_TRUE(engine.runOnePass()) << "seed " << seed;
            if (engine.exitCode != -1)
                engine.exitCode = -1; // the start menu's Exit: the soak plays on
            const State* now = engine.getCurrentState();
            if (now != before && dynamic_cast<const PlayState*>(now) != nullptr
                && engine.changes.size() > changes && engine.changes.back() == NewGame)
                mapsStarted.insert(engine.mapFileName);
            for (std::size_t i = changes; i < engine.changes.size(); ++i)
                battlesWon += engine.changes[i] == GameOver ? 1 : 0;
            before = now;
            if (const auto* battle = dynamic_cast<const PlayState*>(now))
                computerPasses += battle->computer->acting(battle->model) ? 1 : 0;
            broken = BattleInvariants::check(engine);
            if (broken.empty() && engine.nextUpdateTick != updateGate && pass % passesPerPictureCheck == 0)
                broken = pictureProblem(engine);
        }
    }
    ASSERT_TRUE(broken.empty()) << "after pass " << pass << ": " << broken
                                << "\nReplay with VELKORUM_SOAK_SEED=" << seed;

    std::cout << "Soak seed " << seed << ": " << engine.changes.size() << " screen changes, " << battlesWon
              << " battles to the end, " << mapsStarted.size() << " maps started" << std::endl;
    if (passes < defaultPasses)
        return; // a short run by hand need not reach everything
    // A soak that never reached a screen proves nothing about it.
    const std::set<int> asked(engine.changes.begin(), engine.changes.end());
    for (int code = StartMenu; code <= Introduction; ++code)
        EXPECT_EQ(asked.count(code), 1u) << "screen change " << code << " never happened, seed " << seed;
    for (const char* map : { "default.txt", "skirmish.txt", "pass.txt", "duel.txt", "test.txt" })
        EXPECT_EQ(mapsStarted.count(map), 1u) << "no new game on " << map << ", seed " << seed;
    EXPECT_GT(battlesWon, 0) << "seed " << seed;
    EXPECT_GT(computerPasses, 0) << "the computer never played, seed " << seed;
    // Written at every turn start and on every Exit from a pause menu, it is always a whole saved game.
    Battle autosaved;
    std::string error;
    EXPECT_TRUE(BattleFile::loadSavedGame("saves/autosave.txt", autosaved, error))
        << error << ", seed " << seed;
    EXPECT_GT(player.exitsPressed, 0) << "seed " << seed;
}

} // namespace
