/*
 * Runs the built game as a separate process and judges it by its printed output, its exit status
 * and the files it leaves behind. Each run starts by constructing a Program and checking its pid;
 * where the game should come up, the test then waits for the start menu's font line before it
 * calls quit() and searches the output gathered by then. Scratch folders decide which data or
 * saves some of the runs find.
 */
#include "Program.h"
#include "ScratchFolder.h"
#include "ScratchGame.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// SDL's dummy driver needs no display, so the tests can run on a machine without one; a name SDL
// does not know makes its video start fail instead.
Program::Options game(const std::string& workingFolder = "", const char* videoDriver = "dummy") {
    return { VELKORUM_PROGRAM, {}, workingFolder, { { "SDL_VIDEODRIVER", videoDriver } } };
}

// The title font is asked for when the start menu paints its background, after the window opened.
constexpr const char* startMenuShown = "Loading font: 48 point Cornerstone Regular.ttf\n";

TEST(Program, ReachesTheStartMenuAndEndsNormallyOnQuit) {
    Program program(game());
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(program.readUntil(startMenuShown, std::chrono::seconds(30))) << program.output;
    EXPECT_NE(program.output.find("+++ Load image: images/pic1.jpg"), std::string::npos);
    // SDL turns the termination signal into its quit event, as it does for the window's close button.
    EXPECT_EQ(program.quit(), 0);
    const std::string tail
        = "Free font: 24 point Cornerstone Regular.ttf\nFree font: 48 point Cornerstone Regular.ttf\n"
          "Ended normally\n";
    // On an output shorter than the tail the unsigned subtraction below would wrap round and
    // substr would throw, so the test stops here first.
    ASSERT_GE(program.output.size(), tail.size());
    EXPECT_EQ(program.output.substr(program.output.size() - tail.size()), tail);
}

TEST(Program, AVideoSystemThatCannotStartEndsWithStatusOne) {
    Program program(game("", "no-such-driver"));
    ASSERT_GT(program.pid, 0);
    // No quit is requested: the game must give up by itself when SDL refuses the driver.
    EXPECT_EQ(program.wait(), 1);
    EXPECT_NE(program.output.find("Unable to init SDL: "), std::string::npos) << program.output;
    EXPECT_EQ(program.output.find("Ended normally"), std::string::npos) << program.output;
}

// Started by its full path from a folder that does not hold the game's data, it finds its own folder.
TEST(Program, StartedFromAnotherFolderLoadsEveryPictureAndFont) {
    ScratchFolder scratch;
    for (const std::string& folder : { std::string(VELKORUM_SOURCE_DIR),
             std::filesystem::absolute(scratch.path).string(), std::string("/") }) {
        SCOPED_TRACE(folder);
        Program program(game(folder));
        ASSERT_GT(program.pid, 0);
        ASSERT_TRUE(program.readUntil(startMenuShown, std::chrono::seconds(30))) << program.output;
        EXPECT_EQ(program.quit(), 0);
        // The searches for failure lines would also pass if nothing had been loaded, so a
        // picture's loading line is demanded too.
        EXPECT_NE(program.output.find("+++ Load image: images/pic7.jpg"), std::string::npos);
        EXPECT_EQ(program.output.find("Failed to load image"), std::string::npos) << program.output;
        EXPECT_EQ(program.output.find("Font loading failed"), std::string::npos) << program.output;
        EXPECT_EQ(program.output.find("Cannot find"), std::string::npos) << program.output;
        EXPECT_NE(program.output.find("Ended normally\n"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path)); // nothing written where it was started
}

TEST(Program, WithItsDataNowhereSaysSoAndStillEndsNormally) {
    ScratchFolder scratch;
    // The path is made absolute because the program is started in another folder, and its message
    // must name its own folder in full.
    const std::filesystem::path alone = std::filesystem::absolute(scratch.path);
    std::filesystem::create_directory(alone / "bin");
    std::filesystem::create_directory(alone / "elsewhere");
    // The copy lies in bin and runs in elsewhere, so neither of the two places named in its
    // message holds any data.
    std::filesystem::copy_file(VELKORUM_PROGRAM, alone / "bin" / "velkorum");
    Program program({ (alone / "bin" / "velkorum").string(), {}, (alone / "elsewhere").string(),
        { { "SDL_VIDEODRIVER", "dummy" } } });
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(program.readUntil(startMenuShown, std::chrono::seconds(30))) << program.output;
    EXPECT_EQ(program.quit(), 0);
    EXPECT_NE(program.output.find("Cannot find the game's images/ and maps/ in the working directory or in "
                  + (alone / "bin").string() + "/\n"),
        std::string::npos)
        << program.output;
    EXPECT_NE(program.output.find("Failed to load image images/pic1.jpg"), std::string::npos);
    EXPECT_NE(program.output.find("Ended normally\n"), std::string::npos);
}

TEST(Program, RemovesTheStaleTemporaryFilesOfKilledSavesAtStartAndNothingElse) {
    ScratchGame folder;
    const auto file = [&](const std::string& name, std::time_t age) {
        const std::string path = folder.scratch.write("saves/" + name, "7\r\n");
        // utimensat takes the access time first and the modification time second; both are moved
        // back by age seconds.
        timespec times[2] {};
        times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - age;
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    };
    // Each file that must stay differs from this one in a single respect or two: .kept.txt.XyZ789
    // has the same form of name but is new, while kept.txt and .notes are just as old (3 * 60 * 60
    // = 10800 seconds) but are not named like a temporary file.
    file(".kept.txt.AbC123", 3 * 60 * 60);
    file(".kept.txt.XyZ789", 0); // another game saving right now
    file("kept.txt", 3 * 60 * 60);
    file(".notes", 3 * 60 * 60);
    Program program(game(folder.path));
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(program.readUntil(startMenuShown, std::chrono::seconds(30))) << program.output;
    EXPECT_EQ(program.quit(), 0);
    const std::string saves = folder.path + "/saves/";
    EXPECT_FALSE(std::filesystem::exists(saves + ".kept.txt.AbC123"));
    for (const char* kept : { ".kept.txt.XyZ789", "kept.txt", ".notes" })
        EXPECT_TRUE(std::filesystem::exists(saves + kept)) << kept;
}

} // namespace
