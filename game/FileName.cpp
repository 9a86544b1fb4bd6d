#include "game/FileName.h"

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
