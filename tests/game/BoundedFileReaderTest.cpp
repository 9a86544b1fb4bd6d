/*
 * Checks the reader that loads maps and saved games whole, up to a limit of 1 MiB, and refuses
 * anything that is not a regular file. The system's read call sits behind a replaceable function,
 * which the tests swap to count bytes, to fake an endless file, or to fail on purpose. Most tests
 * read through a helper that also checks that a refusal leaves no text. The byte count shows
 * whether a file was turned away before or after its content was touched.
 */
#include "game/BoundedFileReader.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::size_t limit = BoundedFileReader::limit;

// Puts the real reader back whatever a test did to it, and counts what the reader was given.
class BoundedFileReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // The counter is static because the replacement function cannot capture the test object.
        // Its value therefore outlives each test and has to be reset here.
        bytesRead = 0;
        BoundedFileReader::readCall = [](int descriptor, void* buffer, std::size_t size) -> ssize_t {
            const ssize_t got = ::read(descriptor, buffer, size);
            // A failed read returns -1, which would turn into a huge number if it were added to
            // the unsigned count.
            if (got > 0)
                bytesRead += static_cast<std::size_t>(got);
            return got;
        };
    }
    ~BoundedFileReaderTest() override { BoundedFileReader::readCall = ::read; }

    // Reads path as a map; the text must be empty whenever the file is refused.
    bool read(const std::string& path) {
        const bool ok = BoundedFileReader::read(path, "map", text, error);
        if (!ok) {
            EXPECT_EQ(text, "") << path;
        }
        return ok;
    }

    // A file of that many bytes, every one of them known.
    std::string fileOf(const std::string& name, std::size_t size) const {
        std::string bytes(size, ' ');
        // As 7 and 256 share no factor, the pattern runs through all 256 byte values before it
        // repeats: 0, 7, 14, and at index 37 259 % 256 = 3.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 256);
        return scratch.write(name, bytes);
    }

    ScratchFolder scratch;
    // Starts filled, so a refusal that forgot to clear the text would show.
    std::string text = "left from before";
    std::string error;
    static inline std::size_t bytesRead = 0;
};

TEST_F(BoundedFileReaderTest, ARegularFileIsReadWholeWithEveryByte) {
    std::string bytes = "7\r\n";
    // Covers the zero byte and the line ends as well, so a reader that stopped at a zero or
    // converted line ends would fail.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    bytes += std::string(100000, 'x');
    const std::string path = scratch.write("a.txt", bytes);
    ASSERT_TRUE(read(path)) << error;
    EXPECT_EQ(text, bytes);
    EXPECT_EQ(error, "");
    // An empty file is a success, and it must also replace the long text from the read before.
    ASSERT_TRUE(read(scratch.write("empty.txt", ""))) << error;
    EXPECT_EQ(text, "");
}

TEST_F(BoundedFileReaderTest, ALinkToARegularFileIsReadLikeTheFile) {
    const std::string path = scratch.write("a.txt", "[1,1]");
    // The target is made absolute because a relative one would be looked up from the folder of the
    // link.
    std::filesystem::create_symlink(std::filesystem::absolute(path), scratch.path + "/link.txt");
    ASSERT_TRUE(read(scratch.path + "/link.txt")) << error;
    EXPECT_EQ(text, "[1,1]");
}

TEST_F(BoundedFileReaderTest, WhatIsNotARegularFileIsRefusedAtOnceWithWhatItIs) {
    // Opening a named pipe for reading normally waits for a writer, and none exists here, so a
    // reader that did so would hang the test.
    const std::string fifo = scratch.path + "/fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0) << std::strerror(errno);
    const std::string folder = scratch.path + "/folder.txt";
    std::filesystem::create_directory(folder);
    // The first two devices never run out of bytes, and the third would pass for an empty file.
    for (const char* device : { "zero", "urandom", "null" })
        std::filesystem::create_symlink(std::string("/dev/") + device, scratch.path + "/" + device + ".txt");
    const std::string socketPath = scratch.path + "/socket.txt";
    const int socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Binding creates the socket's file. The address starts zeroed and one byte less than its size
    // is copied, so the path stays terminated.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);

    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        { fifo, "it is a named pipe, not a regular file" },
        { folder, "it is a folder, not a regular file" },
        { scratch.path + "/zero.txt", "it is a device, not a regular file" },
        { scratch.path + "/urandom.txt", "it is a device, not a regular file" },
        { scratch.path + "/null.txt", "it is a device, not a regular file" },
        // A socket cannot even be opened; the system says why.
        { socketPath, "No such device or address" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(read(c.path));
        EXPECT_EQ(error, "Cannot open map " + c.path + ": " + c.why);
        std::string start;
        // The function that reads only a start must refuse for the same reason, with its own word
        // for the kind of file.
        EXPECT_FALSE(BoundedFileReader::readStart(c.path, "saved game", 64, start, error));
        EXPECT_EQ(error, "Cannot open saved game " + c.path + ": " + c.why);
    }
    // Covers both functions over all the cases: each refusal came before a single byte was read.
    EXPECT_EQ(bytesRead, 0u);
    ::close(socketDescriptor);
}

TEST_F(BoundedFileReaderTest, AMissingOrClosedFileIsRefusedWithTheSystemsReason) {
    const std::string missing = scratch.path + "/missing.txt";
    EXPECT_FALSE(read(missing));
    EXPECT_EQ(error, "Cannot open map " + missing + ": No such file or directory");
    // A name of 300 characters is longer than the 255 bytes common file systems allow for one
    // name.
    const std::string longName = scratch.path + "/" + std::string(300, 'a');
    EXPECT_FALSE(read(longName));
    EXPECT_EQ(error, "Cannot open map " + longName + ": File name too long");
}

TEST_F(BoundedFileReaderTest, AFileOfTheBoundIsReadAndALargerOneRefusedUnread) {
    // The limit itself is still allowed; one byte more is refused.
    ASSERT_TRUE(read(fileOf("whole.txt", limit))) << error;
    EXPECT_EQ(text.size(), limit);
    EXPECT_EQ(bytesRead, limit);

    bytesRead = 0;
    for (std::size_t size : { limit + 1, 3 * limit }) {
        const std::string path = fileOf("large.txt", size);
        EXPECT_FALSE(read(path));
        EXPECT_EQ(error, "Cannot read map " + path + ": it is larger than 1 MiB");
    }
    // The size alone was enough to refuse both large files, so their content was not read.
    EXPECT_EQ(bytesRead, 0u);
}

TEST_F(BoundedFileReaderTest, AFileThatGivesMoreThanItHoldsIsRefusedAtTheBound) {
    // As a file that grows while it is read, or one of the system's that tells no size: it never ends.
    BoundedFileReader::readCall = [](int, void* buffer, std::size_t size) -> ssize_t {
        std::memset(buffer, '0', size);
        bytesRead += size;
        return static_cast<ssize_t>(size);
    };
    // The file itself holds 5 bytes and passes a check of its size, so the refusal has to come
    // from counting what the read call delivers.
    const std::string path = scratch.write("endless.txt", "[0,0]");
    EXPECT_FALSE(read(path));
    EXPECT_EQ(error, "Cannot read map " + path + ": it is larger than 1 MiB");
    EXPECT_EQ(bytesRead, limit);
}

TEST_F(BoundedFileReaderTest, InterruptedReadsGoOnAndFailedOnesSayWhy) {
    static int calls = 0;
    // The initial value is set just once per process, so this line makes a repeated run start from
    // an interrupted call again.
    calls = 0;
    BoundedFileReader::readCall = [](int descriptor, void* buffer, std::size_t size) -> ssize_t {
        // One byte at a time, every other call interrupted.
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        return ::read(descriptor, buffer, size < 1 ? size : 1);
    };
    const std::string path = scratch.write("a.txt", "[1,2] [3,4]");
    ASSERT_TRUE(read(path)) << error;
    EXPECT_EQ(text, "[1,2] [3,4]");

    BoundedFileReader::readCall = [](int, void*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    };
    // Unlike an interruption, this error must end the read, and the text from the successful read
    // before it must be gone.
    EXPECT_FALSE(read(path));
    EXPECT_EQ(error, "Cannot read map " + path + ": Input/output error");
}

TEST_F(BoundedFileReaderTest, TheStartOfAFileIsReadWhateverItsSize) {
    const std::string path = scratch.write("save.txt", "12\r\n[0,0,0] [0,0,0]\r\n");
    ASSERT_TRUE(BoundedFileReader::readStart(path, "saved game", 4, text, error)) << error;
    EXPECT_EQ(text, "12\r\n");
    // Asking for more than the file holds is no error; the whole file comes back.
    ASSERT_TRUE(BoundedFileReader::readStart(path, "saved game", 1000, text, error)) << error;
    EXPECT_EQ(text, "12\r\n[0,0,0] [0,0,0]\r\n");

    bytesRead = 0;
    // Three times the limit, a size that a full read refuses, is accepted when only the start is
    // wanted.
    const std::string large = fileOf("large.txt", 3 * limit);
    ASSERT_TRUE(BoundedFileReader::readStart(large, "saved game", 64, text, error)) << error;
    EXPECT_EQ(text, ScratchFolder::contents(large).substr(0, 64));
    ASSERT_TRUE(BoundedFileReader::readStart(large, "saved game", 2 * limit, text, error)) << error;
    EXPECT_EQ(text.size(), limit); // never more than the bound
    // The first call read just the 64 bytes asked for, and the second, asked for twice the limit,
    // stopped at the limit.
    EXPECT_EQ(bytesRead, 64 + limit);
}

} // namespace
