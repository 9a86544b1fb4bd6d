#pragma once

#include <ctime>
#include <string>

// Removes what saves that were killed between their write and their rename left behind: the hidden
// temporary files of SaveFile's form, ".NAME.XXXXXX", once they are older than an hour. A fresh one may
// belong to a game saving at this very moment, so it stays, and so does every other file.
class TemporaryFileSweeper final {
public:
    static constexpr std::time_t staleAfterSeconds = 60 * 60;

    // The number of files removed from folder; a folder that is missing or cannot be read gives 0.
    static int sweep(const std::string& folder);
    // Whether a file name has the form of SaveFile's temporary files.
    static bool isTemporaryName(const std::string& fileName);
};
