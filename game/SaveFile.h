#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Writes a saved game so that a crash, a kill or a full disk never leaves a half-written file under
// the player's name: the text goes to a temporary file in the same folder, is flushed to disk and takes
// the old file's place, and the folder is flushed so that the change of place lasts too.
class SaveFile final {
public:
    // How bytes reach the open file; tests replace it to make a write fail part-way.
    using WriteCall = ssize_t (*)(int descriptor, const void* data, std::size_t size);
    // How the file and then its folder are flushed to disk; tests replace it to make a flush fail.
    using SyncCall = int (*)(int descriptor);

    // Creates folder, and the parents it lacks, when missing. False, with one line naming the file and the
    // system's reason, when anything fails, the flush of the folder included; no temporary file is left
    // behind, and the old file is unchanged (after a failed flush of the folder only where the file
    // system can swap two files, as Linux's usual ones can).
    static bool write(
        const std::string& folder, const std::string& name, const std::string& text, std::string& error);

    static WriteCall writeCall;
    static SyncCall syncCall;
};
