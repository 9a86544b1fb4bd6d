// The real engine and screens asked to end by a real SIGTERM in the middle of a battle, as a logout or
// Ctrl+C would: SDL turns it into its quit event, the battle is autosaved and the program ends normally.
#include "battle/Battle.h"
#include "battle/BattleFile.h"

#include "Program.h"
#include "ScratchGame.h"
#include "TextDigest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

class QuitDuring : public testing::TestWithParam<const char*> { };

TEST_P(QuitDuring, ASigtermAutosavesTheBattleAsItWas) {
    ScratchGame game;
    Program driver(
        { VELKORUM_DRIVER, { "quit-in", GetParam() }, game.path, { { "SDL_VIDEODRIVER", "dummy" } } });
    ASSERT_TRUE(driver.readUntil("ready ", std::chrono::seconds(60))) << driver.output;
    ASSERT_TRUE(driver.readUntil("\n", std::chrono::seconds(5)));
    const std::size_t at = driver.output.find("ready ") + 6;
    const std::string digest = driver.output.substr(at, driver.output.find('\n', at) - at);
    // What the turn start wrote is replaced on the way out.
    std::filesystem::remove(game.path + "/saves/autosave.txt");

    EXPECT_EQ(driver.quit(), 0) << driver.output;
    EXPECT_NE(driver.output.find("Ended normally\n"), std::string::npos) << driver.output;
    const std::string path = game.path + "/saves/autosave.txt";
    ASSERT_TRUE(std::filesystem::exists(path)) << driver.output;
    const std::string text = ScratchFolder::contents(path);
    EXPECT_EQ(TextDigest::of(text), digest) << "not the battle as it was:\n" << text;
    Battle loaded;
    std::string error;
    ASSERT_TRUE(BattleFile::loadSavedGame(path, loaded, error)) << error;
    EXPECT_EQ(BattleFile::savedText(loaded), text);
}

INSTANTIATE_TEST_SUITE_P(Places, QuitDuring, testing::Values("battle", "pause", "save-screen"),
    [](const testing::TestParamInfo<const char*>& param) {
        std::string name = param.param;
        std::erase(name, '-');
        return name;
    });

} // namespace
