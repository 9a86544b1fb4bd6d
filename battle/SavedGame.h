#pragma once

#include "battle/Board.h"

#include <array>
#include <istream>
#include <string>

// A saved battle as read back from its text: the turn, then per cell terrain, troop code and life.
class SavedGame final {
public:
    static constexpr int columns = board::columns;
    static constexpr int rows = board::rows;
    static constexpr int cells = board::cells;
    static constexpr int maxTurn = 1000000000;

    // False, with one line saying what is wrong (the file and, for a bad cell, its row and column),
    // when the file is missing, ends early, holds something other than a number where one belongs, has
    // a turn outside 1 to maxTurn or a troop whose life is outside 1 to 100; the fields are then left
    // as after construction. Only a regular file of at most BoundedFileReader::limit bytes is read.
    bool read(const std::string& path, std::string& error);
    // The same on text already open; path only names the file in the message.
    bool parse(std::istream& in, const std::string& path, std::string& error);

    int turn = 1;
    std::array<int, cells> terrain {};
    std::array<int, cells> troops {};
    std::array<int, cells> life {};
};
