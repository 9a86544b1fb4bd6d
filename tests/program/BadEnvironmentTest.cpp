// The real engine and screens in a game folder that is broken in one way: each run ends normally,
// with one plain console line saying what failed.
#include "Program.h"
#include "ScratchGame.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A folder of /tmp that every user may enter, removed with all it holds at the end. Root writes
// anywhere, so folders without write permission are tried as "nobody", who must reach the driver and
// every file of the game: the build's own folders may be closed to other users.
struct OpenFolder {
    OpenFolder() {
        char pattern[] = "/tmp/velkorum-open-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            path = pattern;
            chmod(pattern, 0755);
        }
    }
    ~OpenFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    std::string path;
};

class BadEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(open.path.empty()) << "no folder could be made in /tmp";
        std::filesystem::copy_file(VELKORUM_DRIVER, driverPath);
    }

    // Runs a driver script in the folder and answers its console; the run must end normally.
    std::string play(const std::vector<std::string>& script, bool withoutPrivileges = false) {
        // Without saves/ in the game folder the game goes to the player's: here, one of the test's own.
        Program driver({ driverPath, script, game.path,
            { { "SDL_VIDEODRIVER", "dummy" }, { "XDG_DATA_HOME", playerData() } }, withoutPrivileges });
        driver.readUntil("Ended normally\n", std::chrono::seconds(120));
        driver.readUntil("\x01", std::chrono::seconds(10));
        EXPECT_EQ(driver.wait(), 0) << driver.output;
        EXPECT_NE(driver.output.find("Ended normally\n"), std::string::npos) << driver.output;
        return driver.output;
    }

    static void expectLine(const std::string& output, const std::string& line) {
        EXPECT_NE(output.find("\n" + line + "\n"), std::string::npos) << "no line \"" << line << "\" in\n"
                                                                      << output;
    }

    std::string playerData() const { return game.path + "/player"; }

    OpenFolder open;
    ScratchGame game { open.path };
    const std::string driverPath = open.path + "/velkorum_driver";
};

TEST_F(BadEnvironmentTest, SavesThatCannotBeWrittenAreRefusedWithTheReason) {
    chmod((game.path + "/saves").c_str(), 0555);
    const std::string output = play({ "save", "kept.txt" }, true);
    expectLine(output, "Cannot save saves/kept.txt: Permission denied");
    expectLine(output, "refused");
    EXPECT_TRUE(std::filesystem::is_empty(game.path + "/saves"));
}

TEST_F(BadEnvironmentTest, APlayerFolderThatCannotBeMadeRefusesSavesWithALine) {
    // No saves/ beside the game, and the player's data folder cannot be written into: the reason is
    // that of the folder that could not be made there, not that the folders below it are missing.
    game.remove("saves");
    std::filesystem::create_directory(playerData());
    chmod(playerData().c_str(), 0555);
    const std::string output = play({ "save", "kept.txt" }, true);
    const std::string folder = playerData() + "/velkorum/saves";
    expectLine(output,
        "Cannot save " + folder + "/kept.txt: cannot create the folder " + folder + ": Permission denied");
    expectLine(output, "refused");
    EXPECT_TRUE(std::filesystem::is_empty(playerData()));
    EXPECT_FALSE(std::filesystem::exists(game.path + "/saves"));
}

TEST_F(BadEnvironmentTest, LoadingWithNoSavedGameAnywhereIsRefusedWithTheReason) {
    game.remove("saves");
    const std::string output = play({ "load", "kept.txt" });
    expectLine(output,
        "Cannot open saved game " + playerData() + "/velkorum/saves/kept.txt: No such file or directory");
    expectLine(output, "refused");
}

TEST_F(BadEnvironmentTest, AMissingMapsFolderRefusesNewGamesWithTheReason) {
    game.remove("maps");
    const std::string output = play({ "new-game", "" });
    expectLine(output, "Cannot open map maps/default.txt: No such file or directory");
    expectLine(output, "refused");
}

// A named pipe would hold the open for ever and an endless device the read: under a typed name each
// is refused at once with its line, and the game goes on to answer the end of the script.
TEST_F(BadEnvironmentTest, SpecialFilesUnderATypedNameAreRefusedWithinASecond) {
    for (const char* folder : { "maps", "saves" }) {
        const std::string in = game.path + "/" + folder + "/";
        ASSERT_EQ(mkfifo((in + "pipe.txt").c_str(), 0666), 0);
        std::filesystem::create_symlink("/dev/zero", in + "zero.txt");
        std::filesystem::create_symlink("/dev/urandom", in + "random.txt");
        std::filesystem::create_directory(in + "folder.txt");
    }
    const struct {
        const char* name;
        const char* why;
    } files[] = {
        { "pipe.txt", "it is a named pipe, not a regular file" },
        { "zero.txt", "it is a device, not a regular file" },
        { "random.txt", "it is a device, not a regular file" },
        { "folder.txt", "it is a folder, not a regular file" },
    };
    for (const auto& [script, kind, folder] :
        { std::tuple { "new-game", "map", "maps" }, std::tuple { "load", "saved game", "saves" } })
        for (const auto& file : files) {
            SCOPED_TRACE(std::string(script) + " " + file.name);
            Program driver({ driverPath, { script, file.name }, game.path,
                { { "SDL_VIDEODRIVER", "dummy" }, { "XDG_DATA_HOME", playerData() } } });
            ASSERT_TRUE(driver.readUntil("\nanswering\n", std::chrono::seconds(60))) << driver.output;
            // A second is far more than a refusal takes; a game that hangs is ended by force.
            const bool answered = driver.readUntil("\nrefused\n", std::chrono::seconds(1))
                && driver.readUntil("Ended normally\n", std::chrono::seconds(30));
            EXPECT_TRUE(answered) << driver.output;
            if (!answered) {
                driver.killHard();
                continue;
            }
            EXPECT_EQ(driver.wait(), 0) << driver.output;
            expectLine(driver.output,
                std::string("Cannot open ") + kind + " " + folder + "/" + file.name + ": " + file.why);
        }
}

TEST_F(BadEnvironmentTest, MissingPicturesLeaveTheGamePlayableToTheEnd) {
    game.ownPictures();
    for (const char* picture : { "images/battleback.jpg", "images/tank1.png", "images/pic1.jpg" })
        game.remove(picture);
    const std::string output = play({ "play-through" });
    expectLine(output, "ImageManager::getImagePtrbyURL() : Failed to load image images/battleback.jpg");
    expectLine(output, "ImageManager::getImagePtrbyURL() : Failed to load image images/tank1.png");
    expectLine(output, "ImageManager::getImagePtrbyURL() : Failed to load image images/pic1.jpg");
}

TEST_F(BadEnvironmentTest, PicturesReplacedByGarbageLeaveTheGamePlayableToTheEnd) {
    game.ownPictures();
    game.replace("images/infantry2.png", "\x89PNG\r\n\x1a\n not a picture at all");
    game.replace("images/fight.jpg", std::string(5000, '\xff'));
    // A picture cut short decodes what it has, or not at all; either way the game goes on.
    const std::string river = ScratchFolder::contents(game.path + "/images/river.jpg");
    game.replace("images/river.jpg", river.substr(0, river.size() / 3));
    const std::string output = play({ "play-through" });
    expectLine(output, "ImageManager::getImagePtrbyURL() : Failed to load image images/infantry2.png");
    expectLine(output, "ImageManager::getImagePtrbyURL() : Failed to load image images/fight.jpg");
}

TEST_F(BadEnvironmentTest, PicturesOfOtherSizesLeaveTheGamePlayableToTheEnd) {
    game.ownPictures();
    const auto grey = [](int, int) { return 0x808080u; };
    for (const char* picture : { "fight.jpg", "tank1.png", "city.png", "ani-jeep.jpg" }) {
        const std::string tiny = testPictures::writePng(picture, 1, 1, grey);
        game.replace(std::string("images/") + picture, ScratchFolder::contents(tiny));
    }
    for (const char* picture : { "battleback.jpg", "pic1.jpg", "infantry2.png", "ground.jpg" }) {
        const std::string large = testPictures::writePng(picture, 1700, 1100, grey);
        game.replace(std::string("images/") + picture, ScratchFolder::contents(large));
    }
    const std::string output = play({ "play-through" });
    EXPECT_EQ(output.find("Failed to load image"), std::string::npos) << output;
}

TEST_F(BadEnvironmentTest, AMissingFontLeavesTheGamePlayableToTheEnd) {
    game.remove("Cornerstone Regular.ttf");
    const std::string output = play({ "play-through" });
    expectLine(output, "Font loading failed.");
}

TEST_F(BadEnvironmentTest, AFontReplacedByGarbageLeavesTheGamePlayableToTheEnd) {
    game.replace("Bembo.ttf", std::string(3000, 'x'));
    const std::string output = play({ "play-through" });
    expectLine(output, "Loading font: 24 point Bembo.ttf");
    expectLine(output, "Font loading failed.");
}

} // namespace
