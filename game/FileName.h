#pragma once

#include <string>

// Typed names are plain file names inside one of the game's folders, never a way out of it.
class FileName final {
public:
    // False, with one line saying why, for a name that contains "/" or "\", or is "." or "..".
    // kind names what the name is for in that line ("Map name", "Saved game name").
    static bool isPlain(const std::string& name, const char* kind, std::string& error);
    // name, or name with ".txt" when name names no file in folder and that does: players need not
    // remember the extension. A name that names a file is never changed.
    static std::string withExtension(const std::string& folder, const std::string& name);
};
