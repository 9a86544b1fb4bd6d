/*
 * Turns a map's text into terrain and troop digits, all or nothing. read() loads the file and
 * hands its text to parse(), which walks it character by character, cuts it into words at white
 * space and takes two digits from each. The first problem found ends the walk with one message,
 * and both arrays are then zeroed.
 */
#include "battle/MapFile.h"

#include "game/BoundedFileReader.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

// The white space of formatted extraction in the classic locale.
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Compared by range because std::isdigit is undefined for a negative char, which a byte above 127
// can be.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool MapFile::read(const std::string& path, std::string& error) {
    std::string text;
    if (!BoundedFileReader::read(path, "map", text, error)) {
        terrain.fill(0);
        troops.fill(0);
        return false;
    }
    std::istringstream in(std::move(text));
    return parse(in, path, error);
}

bool MapFile::parse(std::istream& in, const std::string& path, std::string& error) {
    // Filled apart from the members, so a map that fails halfway leaves no part of itself behind.
    std::array<int, cells> readTerrain {};
    std::array<int, cells> readTroops {};
    int words = 0;
    int line = 1;
    // Only the first four characters of a word matter, so a word of any length costs no memory.
    char head[4] {};
    std::size_t length = 0;
    int wordLine = 1;
    error.clear();
    errno = 0;
    while (words < cells) {
        const int c = in.get();
        // The end of the text closes a word as white space does, so the last word needs no line
        // break after it.
        if (c == std::char_traits<char>::eof() || isSpace(c)) {
            if (length > 0) {
                if (length < 4) {
                    error = "Map " + path + ": word " + std::to_string(words + 1) + " on line "
                        + std::to_string(wordLine) + " is shorter than four characters";
                    break;
                }
                // Anything else, a byte-order mark or a letter, would load as a code no map means.
                const char* missing = !isDigit(head[1]) ? "terrain digit as its second"
                    : !isDigit(head[3])                 ? "troop digit as its fourth"
                                                        : nullptr;
                if (missing != nullptr) {
                    error = "Map " + path + ": word " + std::to_string(words + 1) + " on line "
                        + std::to_string(wordLine) + " has no " + missing + " character";
                    break;
                }
                // A word "a1b2" gives terrain 1 and troop 2; its first and third characters are
                // never checked.
                readTerrain[static_cast<std::size_t>(words)] = head[1] - '0';
                readTroops[static_cast<std::size_t>(words)] = head[3] - '0';
                ++words;
                length = 0;
            }
            if (c == std::char_traits<char>::eof())
                break;
            if (c == '\n')
                ++line;
            continue;
        }
        if (length == 0)
            wordLine = line;
        if (length < 4)
            head[length] = static_cast<char>(c);
        ++length;
    }
    // Only bad() means a read error; a plain end of text sets other flags and is left to the word
    // count below.
    if (error.empty() && in.bad())
        error = "Cannot read map " + path + ": " + std::strerror(errno != 0 ? errno : EIO);
    if (error.empty() && words < cells)
        error = "Map " + path + " holds " + std::to_string(words) + (words == 1 ? " word, " : " words, ")
            + std::to_string(cells) + " are needed";
    if (!error.empty()) {
        terrain.fill(0);
        troops.fill(0);
        return false;
    }
    terrain = readTerrain;
    troops = readTroops;
    return true;
}
