/*
 * Checks that a save is all or nothing: SaveFile::write either returns true with the exact bytes
 * under the name, or returns false with the reason in error and leaves what was there before. To
 * provoke failures, tests replace writeCall and syncCall with lambdas that shorten, refuse or
 * record the calls, and the fixture puts the real functions back. These lambdas capture nothing,
 * so what they share with their test lives in static locals that are set anew before use. Listing
 * the folder afterwards reveals any temporary file left behind.
 */
#include "game/SaveFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts the real writer and flush back whatever a test did to them.
class SaveFileTest : public testing::Test {
protected:
    // The two hooks outlive the fixture. A destructor also runs when an ASSERT has left the test
    // early, so a failing writer cannot reach the next test.
    ~SaveFileTest() override {
        SaveFile::writeCall = ::write;
        SaveFile::syncCall = ::fsync;
    }

    // Names come in no particular order, so callers compare lists of at most one name or just the
    // size. Names with a leading dot are included, which is what exposes left-over temporary
    // files.
    std::vector<std::string> filesIn(const std::string& path) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        return names;
    }

    ScratchFolder scratch;
    std::string error;
};

// A saved game's text with every byte value the writer must pass on untouched.
std::string awkwardText() {
    // The text is 22 + 256 + 100000 + 2 = 100280 bytes long. Its zero byte would cut short a
    // writer that treats it as a C string, and its lone line feeds would show any translation of
    // line ends.
    std::string text = "7\r\n[1,4,88] [0,0,0] \r\n";
    // The counter is an int because an 8-bit char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        text += static_cast<char>(b);
    return text + std::string(100000, 'x') + "\r\n";
}

TEST_F(SaveFileTest, WritesTheExactBytes) {
    const std::string folder = scratch.path + "/saves";
    ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
    const std::string text = awkwardText();
    EXPECT_TRUE(SaveFile::write(folder, "save1.txt", text, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(ScratchFolder::contents(folder + "/save1.txt"), text);
    EXPECT_EQ(filesIn(folder), std::vector<std::string> { "save1.txt" });
}

TEST_F(SaveFileTest, AnEmptyTextGivesAnEmptyFile) {
    EXPECT_TRUE(SaveFile::write(scratch.path, "empty", "", error)) << error;
    EXPECT_TRUE(std::filesystem::exists(scratch.path + "/empty"));
    EXPECT_EQ(ScratchFolder::contents(scratch.path + "/empty"), "");
}

TEST_F(SaveFileTest, ReplacesTheOldFileWhole) {
    // The old file is far longer than the new 10 bytes, so overwriting it in place without
    // truncation would leave a visible tail.
    scratch.write("abc", std::string(5000, 'o'));
    EXPECT_TRUE(SaveFile::write(scratch.path, "abc", "2\r\nshort\r\n", error)) << error;
    EXPECT_EQ(ScratchFolder::contents(scratch.path + "/abc"), "2\r\nshort\r\n");
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { "abc" });
}

TEST_F(SaveFileTest, CreatesAMissingFolder) {
    const std::string folder = scratch.path + "/saves";
    EXPECT_TRUE(SaveFile::write(folder, "save1.txt", "1\r\n", error)) << error;
    EXPECT_EQ(ScratchFolder::contents(folder + "/save1.txt"), "1\r\n");
}

TEST_F(SaveFileTest, NewSavesCanBeReadByOthersLikeAnyNewFile) {
    // The mask is fixed so that the result does not depend on the caller's: 0666 without 022 gives
    // 0644. A file that kept the 0600 mkstemp gives it would fail here. The mask belongs to the
    // whole process, so it is put back right after the save.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(SaveFile::write(scratch.path, "a", "1\r\n", error)) << error;
    ::umask(mask);
    struct stat status { };
    ASSERT_EQ(::stat((scratch.path + "/a").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST_F(SaveFileTest, PartialAndInterruptedWritesStillDeliverEveryByte) {
    static int calls;
    calls = 0;
    SaveFile::writeCall = [](int descriptor, const void* data, std::size_t size) -> ssize_t {
        // Calls 3, 6, 9 and so on fail before writing anything, and the others take at most 7
        // bytes. The writer has to repeat the interrupted call and go on from the count returned,
        // not from the size it offered.
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(descriptor, data, size < 7 ? size : 7);
    };
    const std::string text = awkwardText();
    EXPECT_TRUE(SaveFile::write(scratch.path, "save1.txt", text, error)) << error;
    EXPECT_EQ(ScratchFolder::contents(scratch.path + "/save1.txt"), text);
    // Proves that the replacement was really used: at 7 bytes a call, 100280 bytes need at least
    // 14326 successful calls.
    EXPECT_GT(calls, 100);
}

TEST_F(SaveFileTest, AFullDiskLeavesTheOldSaveAndNoTemporaryFile) {
    const std::string old = "3\r\n[0,0,0] the old battle\r\n";
    scratch.write("abc", old);
    static std::size_t written;
    written = 0;
    SaveFile::writeCall = [](int descriptor, const void* data, std::size_t size) -> ssize_t {
        if (written >= 1000) {
            errno = ENOSPC;
            return -1;
        }
        // The pretended disk has room for 1000 bytes. An offer of 100280 bytes is cut to 1000,
        // which is a short write and no error; the next call then finds written at 1000 and fails
        // with ENOSPC.
        const std::size_t part = size < 1000 - written ? size : 1000 - written;
        written += part;
        return ::write(descriptor, data, part);
    };
    EXPECT_FALSE(SaveFile::write(scratch.path, "abc", awkwardText(), error));
    EXPECT_EQ(error, "Cannot save " + scratch.path + "/abc: No space left on device");
    EXPECT_EQ(written, 1000u);
    EXPECT_EQ(ScratchFolder::contents(scratch.path + "/abc"), old);
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { "abc" });

    // With no old file, nothing at all stays behind.
    written = 0;
    EXPECT_FALSE(SaveFile::write(scratch.path, "new", awkwardText(), error));
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { "abc" });
}

// Lets a replaced flush tell the saved file from its folder, as it is given nothing but a
// descriptor.
bool isFolder(int descriptor) {
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

// What a flush saw: the file or the folder, and what the name held at that moment.
struct Flush {
    bool folder;
    // Read through the final name, not the descriptor, so it shows whether the new file had
    // already taken the old one's place.
    std::string underTheName;
    bool operator==(const Flush&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Flush& flush) {
    return out << (flush.folder ? "folder" : "file") << " with \"" << flush.underTheName << "\"";
}

TEST_F(SaveFileTest, FlushesTheFileBeforeItTakesTheOldOnesPlaceAndTheFolderAfter) {
    static std::vector<Flush> flushes;
    static std::string path;
    flushes.clear();
    path = scratch.write("abc", "1\r\nold\r\n");
    SaveFile::syncCall = [](int descriptor) {
        flushes.push_back({ isFolder(descriptor), ScratchFolder::contents(path) });
        return ::fsync(descriptor);
    };
    EXPECT_TRUE(SaveFile::write(scratch.path, "abc", "2\r\nnew\r\n", error)) << error;
    // Exactly two flushes, in this order. The data must be on the disk while the name still leads
    // to the old file, or a crash could leave the name on an incomplete one; the folder is flushed
    // once the name leads to the new file, so that the exchange itself lasts.
    EXPECT_EQ(flushes, (std::vector<Flush> { { false, "1\r\nold\r\n" }, { true, "2\r\nnew\r\n" } }));
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { "abc" });
}

// A flush that fails, of the file or of its folder, fails the save as a failed write does: the old
// file stays byte for byte, or there is none, and no temporary file is left.
TEST_F(SaveFileTest, AFailedFlushOfTheFileOrTheFolderLeavesTheOldSaveAndNoTemporaryFile) {
    struct Case {
        bool folder; // which flush fails
        int reason;
        bool saved;
    };
    const Case cases[] = {
        { false, EIO, false },
        { true, EIO, false },
        { false, ENOSPC, false },
        { true, EDQUOT, false },
        // Some file systems do not flush folders at all: that loses nothing.
        { true, EINVAL, true },
    };
    static Case failing;
    const std::string old = awkwardText();
    const std::string text = "2\r\n[1,4,88] the new battle\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.folder ? "folder " : "file ") << std::strerror(c.reason));
        failing = c;
        SaveFile::syncCall = [](int descriptor) {
            // The flush that is not under test goes to the real function, so just one of the two
            // fails.
            if (isFolder(descriptor) != failing.folder)
                return ::fsync(descriptor);
            errno = failing.reason;
            return -1;
        };
        // Every case starts from the old save alone, whatever the case before it left.
        std::filesystem::remove_all(scratch.path + "/saves");
        const std::string folder = scratch.path + "/saves";
        ASSERT_EQ(::mkdir(folder.c_str(), 0777), 0);
        scratch.write("saves/abc", old);
        // A failed folder flush is the harder case: by then the new file already bears the name,
        // as the test of the flush order shows, so the old bytes have to be brought back.
        EXPECT_EQ(SaveFile::write(folder, "abc", text, error), c.saved);
        EXPECT_EQ(ScratchFolder::contents(folder + "/abc"), c.saved ? text : old);
        EXPECT_EQ(filesIn(folder), std::vector<std::string> { "abc" });
        if (!c.saved) {
            EXPECT_EQ(error, "Cannot save " + folder + "/abc: " + std::strerror(c.reason));
        }

        // With no old file, nothing at all stays behind.
        EXPECT_EQ(SaveFile::write(folder, "new", text, error), c.saved);
        EXPECT_EQ(filesIn(folder).size(), c.saved ? 2u : 1u);
    }
}

TEST_F(SaveFileTest, AWriterThatTakesNothingFailsInsteadOfHanging) {
    // Zero is neither progress nor an error with an errno. A loop that just added up the counts
    // would run for ever, so the writer must report an input/output error of its own.
    SaveFile::writeCall = [](int, const void*, std::size_t) -> ssize_t { return 0; };
    EXPECT_FALSE(SaveFile::write(scratch.path, "abc", "1\r\n", error));
    EXPECT_EQ(error, "Cannot save " + scratch.path + "/abc: Input/output error");
    EXPECT_TRUE(filesIn(scratch.path).empty());
}

TEST_F(SaveFileTest, AFolderThatCannotBeMadeFailsCleanly) {
    // Under a regular file no folder can be made, even for root.
    const std::string file = scratch.write("plain", "x");
    EXPECT_FALSE(SaveFile::write(file + "/saves", "abc", "1\r\n", error));
    EXPECT_EQ(error,
        "Cannot save " + file + "/saves/abc: cannot create the folder " + file + "/saves: Not a directory");
    EXPECT_EQ(ScratchFolder::contents(file), "x");
}

TEST_F(SaveFileTest, CreatesAMissingFolderWithItsMissingParents) {
    const std::string missing = scratch.path + "/missing/velkorum/saves";
    EXPECT_TRUE(SaveFile::write(missing, "abc", "1\r\n", error)) << error;
    EXPECT_EQ(ScratchFolder::contents(missing + "/abc"), "1\r\n");
}

TEST_F(SaveFileTest, AFileWhereTheFolderShouldBeFailsCleanly) {
    // Here the folder's own path exists as a regular file, so the message has no part about
    // creating a folder, unlike the one for a path beneath a file.
    const std::string file = scratch.write("saves", "not a folder");
    EXPECT_FALSE(SaveFile::write(file, "abc", "1\r\n", error));
    EXPECT_EQ(error, "Cannot save " + file + "/abc: Not a directory");
    EXPECT_EQ(ScratchFolder::contents(file), "not a folder");
}

TEST_F(SaveFileTest, ANameThatLeadsOutOfTheFolderIsNeverWritten) {
    const std::string folder = scratch.path + "/saves";
    EXPECT_FALSE(SaveFile::write(folder, "../outside", "1\r\n", error));
    EXPECT_EQ(error, "Saved game name ../outside is refused: a name may not contain / or \\ or be . or ..");
    EXPECT_FALSE(std::filesystem::exists(scratch.path + "/outside"));
    // The name is refused before anything is created, even the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(SaveFileTest, ANameAtTheFileSystemsLimitStillSaves) {
    // 255 bytes is the longest file name common Linux file systems take, so a temporary name made
    // by lengthening this one would be refused.
    const std::string name(255, 'n');
    EXPECT_TRUE(SaveFile::write(scratch.path, name, "1\r\n", error)) << error;
    EXPECT_EQ(ScratchFolder::contents(scratch.path + "/" + name), "1\r\n");
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { name });
}

TEST_F(SaveFileTest, AFolderInTheWayOfTheNameFailsAndStaysAsItWas) {
    ASSERT_TRUE(std::filesystem::create_directories(scratch.path + "/taken/inside"));
    EXPECT_FALSE(SaveFile::write(scratch.path, "taken", "1\r\n", error));
    EXPECT_EQ(error, "Cannot save " + scratch.path + "/taken: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.path + "/taken/inside"));
    // The failed attempt must also remove its temporary file, leaving the folder as the sole
    // entry.
    EXPECT_EQ(filesIn(scratch.path), std::vector<std::string> { "taken" });
}

} // namespace
