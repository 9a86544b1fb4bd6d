/*
 * Checks where the game keeps its saves, how it knows its data folder and how it shows a path to
 * the player. The choice of folder depends on the working directory, XDG_DATA_HOME and HOME, so
 * the tests set these for a scope and build the folders they need in a scratch folder.
 */
#include "game/GameFolders.h"

#include "EnvironmentVariable.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Makes a folder the working directory until the end of the scope.
class WorkingFolder final {
public:
    // The old folder is stored before the change. If the new one can't be entered, current_path
    // throws and the working directory stays as it was.
    explicit WorkingFolder(const fs::path& folder)
        : before(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(before); }
    // A copy would change the working directory back a second time, at the end of its own scope.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path before;
};

// What stands at saves in the data folder before the choice is made.
enum class SavesEntry { None, Folder, LinkToFolder, BrokenLink, File };

struct Case {
    // Also the last part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, hence broken_link.
    const char* name;
    SavesEntry entry;
    bool own; // the data folder's own saves/ is used
};

class SavesFolderTest : public testing::TestWithParam<Case> { };

// The data folder's saves is used when it is a folder or a link to one. A broken link or a plain
// file counts as none, and the player's folder is used.
TEST_P(SavesFolderTest, IsTheDataFoldersOwnWhenItHasOneElseThePlayers) {
    ScratchFolder scratch;
    // Made absolute before the working directory changes, since a relative path would then lead
    // elsewhere, and a relative XDG_DATA_HOME is ignored.
    const fs::path root = fs::absolute(scratch.path);
    const fs::path data = root / "game";
    fs::create_directories(data);
    fs::create_directories(root / "elsewhere");
    switch (GetParam().entry) {
    case SavesEntry::None:
        break;
    case SavesEntry::Folder:
        fs::create_directory(data / "saves");
        break;
    case SavesEntry::LinkToFolder:
        fs::create_directory_symlink(root / "elsewhere", data / "saves");
        break;
    case SavesEntry::BrokenLink:
        // The link itself exists but its target does not, so a test for the bare entry would
        // choose wrongly.
        fs::create_directory_symlink(root / "gone", data / "saves");
        break;
    case SavesEntry::File:
        scratch.write("game/saves", "not a folder");
        break;
    }
    const EnvironmentVariable dataHome("XDG_DATA_HOME", (root / "player").string());
    // Declared after scratch, so it is destroyed first and the process has left the folder when
    // scratch goes.
    const WorkingFolder inData(data);

    // The choice alone makes nothing.
    const std::string chosen = GameFolders::chosenSavesFolder();
    // Must come before savesFolder(), which makes the player's folder when it is the one chosen.
    EXPECT_FALSE(fs::exists(root / "player"));
    const std::string saves = GameFolders::savesFolder();
    EXPECT_EQ(chosen, saves);
    if (GetParam().own) {
        // Relative, so it holds only while the data folder is the working directory.
        EXPECT_EQ(saves, "saves");
        EXPECT_FALSE(fs::exists(root / "player"));
    } else {
        EXPECT_EQ(saves, (root / "player" / "velkorum" / "saves").string());
        EXPECT_TRUE(fs::is_directory(saves)); // created when missing
    }
    EXPECT_EQ(GameFolders::savedGame("a.txt"), saves + "/a.txt");
}

INSTANTIATE_TEST_SUITE_P(DataFolders, SavesFolderTest,
    testing::Values(Case { "none", SavesEntry::None, false }, Case { "folder", SavesEntry::Folder, true },
        Case { "link", SavesEntry::LinkToFolder, true },
        Case { "broken_link", SavesEntry::BrokenLink, false }, Case { "file", SavesEntry::File, false }),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(PlayerSavesFolder, FollowsXdgDataHomeWhenAbsoluteElseTheHomeFolder) {
    struct Row {
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // Unset, empty and relative values all lead to the folder under HOME.
    const Row rows[] = {
        { std::string("/data/of/player"), "/data/of/player/velkorum/saves" },
        { std::nullopt, "/home/player/.local/share/velkorum/saves" },
        { std::string(""), "/home/player/.local/share/velkorum/saves" },
        { std::string("relative/data"), "/home/player/.local/share/velkorum/saves" }, // to be ignored
    };
    const EnvironmentVariable home("HOME", std::string("/home/player"));
    for (const Row& row : rows) {
        const EnvironmentVariable dataHome("XDG_DATA_HOME", row.dataHome);
        EXPECT_EQ(GameFolders::playerSavesFolder(), row.expected) << row.dataHome.value_or("(unset)");
    }
}

// Needs a working directory with images/, maps/ and its own saves, as the first two checks use the
// one the tests are started in.
TEST(GameFolders, TheTestFolderKeepsItsOwnSaves) {
    EXPECT_EQ(GameFolders::savesFolder(), "saves");
    EXPECT_TRUE(GameFolders::holdsGameData("."));
    ScratchFolder scratch;
    fs::create_directories(scratch.path + "/images");
    EXPECT_FALSE(GameFolders::holdsGameData(scratch.path)); // maps/ missing
    fs::create_directories(scratch.path + "/maps");
    EXPECT_TRUE(GameFolders::holdsGameData(scratch.path));
}

TEST(ShownPath, WritesTheHomeFolderAsTilde) {
    struct Row {
        const char* home;
        const char* path;
        const char* shown;
    };
    // The home folder must match up to a whole folder name: /home/ann is the start of /home/anna
    // but not its parent. A slash at the end of HOME makes no difference, and a HOME of / shortens
    // nothing.
    const Row rows[] = {
        { "/home/ann", "/home/ann/.local/share/velkorum/saves", "~/.local/share/velkorum/saves" },
        { "/home/ann/", "/home/ann/saves", "~/saves" },
        { "/home/ann", "/home/ann", "~" },
        { "/home/ann", "/home/anna/saves", "/home/anna/saves" }, // another player's home
        { "/home/ann", "saves", "saves" },
        { "/", "/saves", "/saves" },
    };
    for (const Row& row : rows) {
        const EnvironmentVariable home("HOME", std::string(row.home));
        EXPECT_EQ(GameFolders::shownPath(row.path), row.shown) << row.home << " " << row.path;
    }
}
} // namespace
