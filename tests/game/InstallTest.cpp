// cmake --install into a prefix of the test's own, and the installed game started from there.
#include "Program.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

bool onCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs a program to its end and gives its exit status; what it printed goes into output.
int run(const Program::Options& options, std::string& output) {
    Program program(options);
    const int status = program.wait();
    output = program.output;
    return status;
}

class InstallTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::absolute("test-files/install-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "elsewhere");
        // Everything is in the one default component; naming it keeps the list of the player's own
        // install, build/install_manifest.txt, as it was.
        installStatus = run({ CMAKE_COMMAND,
                                { "--install", VELKORUM_BUILD_DIR, "--prefix", prefix().string(),
                                    "--component", "Unspecified" },
                                "", {} },
            installOutput);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void SetUp() override { ASSERT_EQ(installStatus, 0) << installOutput; }

    static fs::path prefix() { return root / "prefix with space"; }
    static fs::path playerData() { return root / "player"; }

    static inline fs::path root;
    static inline int installStatus = -1;
    static inline std::string installOutput;
};

TEST_F(InstallTest, PutsTheGameInOneFolderWithALinkADesktopEntryAndIcons) {
    const fs::path game = prefix() / "share" / "velkorum";
    for (const char* item : { "velkorum", "images/pic1.jpg", "images/battleback.jpg", "maps/default.txt",
             "maps/test.txt", "Cornerstone Regular.ttf", "Bembo.ttf" })
        EXPECT_TRUE(fs::is_regular_file(game / item)) << item;
    EXPECT_FALSE(
        fs::exists(fs::symlink_status(game / "saves"))); // never the build's link to the player's saves

    const fs::path link = prefix() / "bin" / "velkorum";
    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::canonical(link), fs::canonical(game / "velkorum"));
    EXPECT_TRUE(fs::symlink_status(link).type() == fs::file_type::symlink
        && fs::read_symlink(link).is_relative()); // the prefix can move

    for (int size : { 48, 128, 256 }) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_TRUE(fs::is_regular_file(prefix() / "share/icons/hicolor" / folder / "apps/velkorum.png"))
            << folder;
    }

    const std::string entry = contents(prefix() / "share/applications/velkorum.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(entry.find("\nExec=\"" + (prefix() / "bin" / "velkorum").string() + "\"\n"), std::string::npos)
        << entry;
    EXPECT_NE(entry.find("\nIcon=velkorum\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories=Game;StrategyGame;\n"), std::string::npos);
}

TEST_F(InstallTest, TheDesktopEntryIsValid) {
    const char* validator = "/usr/bin/desktop-file-validate";
    if (access(validator, X_OK) != 0) {
        if (onCi())
            FAIL() << "desktop-file-validate is missing: setup.sh installs desktop-file-utils";
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian's desktop-file-utils)";
    }
    std::string output;
    EXPECT_EQ(
        run({ validator, { (prefix() / "share/applications/velkorum.desktop").string() }, "", {} }, output),
        0);
    EXPECT_EQ(output, ""); // no warnings either
}

TEST_F(InstallTest, TheLinkStartsTheGameFromAThirdFolderAndNothingIsWrittenUnderThePrefix) {
    Program program({ (prefix() / "bin" / "velkorum").string(), {}, (root / "elsewhere").string(),
        { { "SDL_VIDEODRIVER", "dummy" }, { "XDG_DATA_HOME", playerData().string() } } });
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(
        program.readUntil("Loading font: 48 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << program.output;
    EXPECT_EQ(program.quit(), 0);
    EXPECT_NE(program.output.find("+++ Load image: images/pic1.jpg"), std::string::npos);
    EXPECT_EQ(program.output.find("Failed to load image"), std::string::npos) << program.output;
    EXPECT_EQ(program.output.find("Font loading failed"), std::string::npos) << program.output;
    EXPECT_NE(program.output.find("Ended normally\n"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    EXPECT_FALSE(fs::exists(prefix() / "share" / "velkorum" / "saves"));
}

// The whole way from the desktop to a saved game: the installed game, started through its link in a
// third folder, writes the save into the player's folder and nothing under the prefix.
TEST_F(InstallTest, ASaveWrittenByTheInstalledGameLandsInThePlayersFolder) {
    XServer server;
    REQUIRE_X_SERVER(server);
    auto environment = server.environment();
    environment.emplace_back("XDG_DATA_HOME", playerData().string());
    Program game(
        { (prefix() / "bin" / "velkorum").string(), {}, (root / "elsewhere").string(), environment });
    ASSERT_TRUE(game.readUntil("Loading font: 48 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << game.output;
    // The screen has room: the window is 1280 by 800, so the picture's places are the window's.
    const std::string window = server.windowNamed("My Demonstration Program : Size 1280 x 800");
    ASSERT_FALSE(window.empty());

    server.click(window, 650, 285); // New Game
    ASSERT_TRUE(game.readUntil("Loading font: 40 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << game.output;
    server.key("Return"); // the default map
    ASSERT_TRUE(game.readUntil("+++ Load image: images/city.png\n", std::chrono::seconds(30))) << game.output;
    server.key("p");
    ASSERT_TRUE(game.readUntil("Loading font: 64 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << game.output;
    server.click(window, 645, 535); // Save
    server.key("Return"); // as save1.txt

    const fs::path saved = playerData() / "velkorum" / "saves" / "save1.txt";
    for (int i = 0; i < 300 && !fs::exists(saved); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(game.quit(), 0) << game.output;
    ASSERT_TRUE(fs::is_regular_file(saved)) << game.output;
    EXPECT_EQ(contents(saved).rfind("1\r\n", 0), 0u); // turn 1, as the battle had just begun
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix()))
        EXPECT_EQ(entry.path().filename().string().find("save"), std::string::npos) << entry.path();
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

} // namespace
