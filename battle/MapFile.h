#pragma once

#include "battle/Board.h"

#include <array>
#include <istream>
#include <string>

// The terrain and troop digits of a map file: 576 words, row by row, the terrain digit at index 1 of
// each word and the troop digit at index 3.
class MapFile final {
public:
    static constexpr int columns = board::columns;
    static constexpr int rows = board::rows;
    static constexpr int cells = board::cells;

    // False, with one line saying what is wrong, when the file cannot give 576 cells or a word's
    // terrain or troop character is not a decimal digit; the arrays are then left all 0 (plain, no
    // troops). Only a regular file of at most BoundedFileReader::limit bytes is read.
    bool read(const std::string& path, std::string& error);
    // The same on text already open; path only names the file in the message.
    bool parse(std::istream& in, const std::string& path, std::string& error);

    std::array<int, cells> terrain {};
    std::array<int, cells> troops {};
};
