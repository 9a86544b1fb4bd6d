/*
 * Refuses names that would lead out of a folder, and completes a typed name by looking at which
 * files exist there.
 */
#include "game/FileName.h"

#include <filesystem>
#include <system_error>

bool FileName::isPlain(const std::string& name, const char* kind, std::string& error) {
    if (name.empty()) {
        error = std::string(kind) + " is refused: a name may not be empty";
        return false;
    }
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        error = std::string(kind) + " " + name + " is refused: a name may not contain / or \\ or be . or ..";
        return false;
    }
    error.clear();
    return true;
}

std::string FileName::withExtension(const std::string& folder, const std::string& name) {
    std::error_code ignored;
    const std::filesystem::path base = folder;
    // With only "save1.txt" in the folder, "save1" becomes "save1.txt"; when neither file exists,
    // the typed name comes back unchanged.
    if (std::filesystem::is_regular_file(base / name, ignored)
        || !std::filesystem::is_regular_file(base / (name + ".txt"), ignored))
        return name;
    return name + ".txt";
}
