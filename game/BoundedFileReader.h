#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Reads a small file of the game's own, a map or a saved game, without ever waiting on it or reading
// without end: only a regular file is read, as its opened descriptor says, so a named pipe, a device or
// a folder under the name is refused at once; and never more than limit bytes of it.
class BoundedFileReader final {
public:
    // A map or a saved game holds a few kilobytes.
    static constexpr std::size_t limit = 1024 * 1024;

    // How bytes come from the open file; tests replace it to count what is read or to make it fail.
    using ReadCall = ssize_t (*)(int descriptor, void* buffer, std::size_t size);

    // The whole file into text. False, with one line naming the file and why, when it cannot be
    // opened or read, is not a regular file or is larger than limit; text is then empty. kind names
    // the file in that line: "map" gives "Cannot open map PATH: ...".
    static bool read(const std::string& path, const char* kind, std::string& text, std::string& error);
    // Only the first bytes of the file (at most `bytes`, and never more than limit), for a look at its
    // start, such as a saved game's turn line; a longer file is not refused. Otherwise as read.
    static bool readStart(
        const std::string& path, const char* kind, std::size_t bytes, std::string& text, std::string& error);

    static ReadCall readCall;
};
