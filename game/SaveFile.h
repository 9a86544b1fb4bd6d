#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Writes a saved game so that a crash, a kill or a full disk never leaves a half-written file under
// the player's name: the text goes to a temporary file in the same folder, is flushed to disk and is
// renamed over the old file.
class SaveFile final {
public:
    // How bytes reach the open file; tests replace it to make a write fail part-way.
    using WriteCall = ssize_t (*)(int descriptor, const void* data, std::size_t size);

    // Creates folder, and the parents it lacks, when missing. False, with one line naming the file and the
    // system's reason, when anything fails; the old file is then unchanged and no temporary file is left
    // behind.
    static bool write(
        const std::string& folder, const std::string& name, const std::string& text, std::string& error);

    static WriteCall writeCall;
};
