#include "game/TemporaryFileSweeper.h"

#include "game/SaveFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Sets a file's modification time that many seconds into the past, without following a link.
void age(const std::string& path, std::time_t seconds) {
    timespec times[2] {};
    times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - seconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr std::time_t twoHours = 2 * 60 * 60;

TEST(TemporaryFileSweeper, RemovesOnlyTheGamesOwnTemporaryFilesOlderThanAnHour) {
    ScratchFolder saves;
    const auto file
        = [&](const std::string& name, std::time_t seconds) { age(saves.write(name, "7\r\n"), seconds); };
    // Left by saves killed long ago.
    file(".save1.txt.AbC123", twoHours);
    file(".a.Zz09aa", twoHours);
    file("." + std::string(200, 'n') + ".q1w2e3", 25 * 60 * 60);
    // A game saving at this moment, or a few minutes ago.
    file(".save1.txt.XyZ789", 0);
    file(".save1.txt.Fresh1", 50 * 60);
    // Old, but not of that form.
    file("save1.txt", twoHours);
    file(".hidden", twoHours);
    file(".save1.txt.abc12", twoHours);
    file(".save1.txt.abc-12", twoHours);
    file(".save1.txt.ABCDEFG", twoHours);
    file("save1.txt.AbC123", twoHours);
    file(".AbC123", twoHours);
    file("." + std::string(201, 'n') + ".q1w2e3", twoHours);
    // Of that form and old, but a folder, and a link whose target is old too.
    std::filesystem::create_directory(saves.path + "/.folder.AbC123");
    age(saves.path + "/.folder.AbC123", twoHours);
    file("target.txt", twoHours);
    std::filesystem::create_symlink("target.txt", saves.path + "/.link.AbC123");
    age(saves.path + "/.link.AbC123", twoHours);

    std::vector<std::string> kept = namesIn(saves.path);
    for (const char* removed : { ".save1.txt.AbC123", ".a.Zz09aa" })
        kept.erase(std::find(kept.begin(), kept.end(), removed));
    kept.erase(std::find(kept.begin(), kept.end(), "." + std::string(200, 'n') + ".q1w2e3"));

    EXPECT_EQ(TemporaryFileSweeper::sweep(saves.path), 3);
    EXPECT_EQ(namesIn(saves.path), kept);
    EXPECT_EQ(TemporaryFileSweeper::sweep(saves.path), 0);
}

TEST(TemporaryFileSweeper, AMissingFolderIsLeftMissing) {
    ScratchFolder scratch;
    EXPECT_EQ(TemporaryFileSweeper::sweep(scratch.path + "/saves"), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.path + "/saves"));
}

TEST(TemporaryFileSweeper, KnowsTheTemporaryFilesOfARealSave) {
    static std::string folder;
    static std::vector<std::string> seen;
    ScratchFolder saves;
    folder = saves.path;
    seen.clear();
    // The save's own temporary file, as it is while the save is being written.
    SaveFile::writeCall = [](int descriptor, const void* data, std::size_t size) -> ssize_t {
        for (const std::string& name : namesIn(folder))
            seen.push_back(name);
        return ::write(descriptor, data, size);
    };
    std::string error;
    const bool saved = SaveFile::write(saves.path, "my battle.txt", "7\r\n", error);
    SaveFile::writeCall = ::write;
    ASSERT_TRUE(saved) << error;
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(TemporaryFileSweeper::isTemporaryName(seen[0])) << seen[0];
    EXPECT_EQ(seen[0].rfind(".my battle.txt.", 0), 0u) << seen[0];
    EXPECT_FALSE(TemporaryFileSweeper::isTemporaryName("my battle.txt"));
}

} // namespace
