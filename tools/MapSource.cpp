/*
 * Turns a hand-drawn text map into numeric cells and writes them in the game's format. read()
 * checks each line's shape before storing its cells, then the number of rows, and lastly the rules
 * for the whole map. Every fault throws with the path, and with the line number where one line is
 * to blame.
 */
#include "tools/MapSource.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
// A letter's position is its code, so ^ becomes 3; reordering the letters changes the written map.
constexpr std::string_view terrainLetters = ".Ct^~";
constexpr std::string_view troopLetters = ".1234";

int code(std::string_view letters, char c, const std::string& where) {
    size_t at = letters.find(c);
    if (at == std::string_view::npos)
        throw std::runtime_error(where + ": unknown cell '" + std::string(1, c) + "'");
    return static_cast<int>(at);
}
} // namespace

MapSource MapSource::read(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    MapSource map;
    std::string line;
    int row = 0, lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Skipped lines still count in lineNumber, so messages match the source file.
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = path + ":" + std::to_string(lineNumber);
        // Tested before any cell is stored, so index() stays inside the arrays.
        if (row == rows)
            throw std::runtime_error(where + ": more than " + std::to_string(rows) + " rows");
        // The length must be exactly 67: terrain at 0 to 31, the bar at 32 to 34, troops from 35.
        // Even a trailing space is refused.
        if (line.size() != 2 * columns + 3 || line.substr(columns, 3) != " | ")
            throw std::runtime_error(where + ": expected 32 terrain cells, \" | \" and 32 troop cells");
        for (int c = 0; c < columns; ++c) {
            map.terrain[index(c, row)] = code(terrainLetters, line[c], where);
            map.troops[index(c, row)] = code(troopLetters, line[columns + 3 + c], where);
        }
        ++row;
    }
    if (row != rows)
        throw std::runtime_error(
            path + ": " + std::to_string(row) + " rows instead of " + std::to_string(rows));
    map.check(path);
    return map;
}

void MapSource::check(const std::string& path) const {
    bool side1 = false, side2 = false;
    for (int troop : troops) {
        side1 = side1 || troop == 1 || troop == 2;
        side2 = side2 || troop == 3 || troop == 4;
    }
    if (!side1 || !side2)
        throw std::runtime_error(path + ": both players need troops");
    if (troopAt(0, reinforcementRow) != 0 || troopAt(columns - 1, reinforcementRow) != 0)
        throw std::runtime_error(path + ": the reinforcement cells must stay free");
}

std::string MapSource::text() const {
    std::ostringstream out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            out << (c ? " " : "") << '[' << terrainAt(c, r) << ',' << troopAt(c, r) << ']';
        out << '\n';
    }
    return out.str();
}

void MapSource::write(const std::string& path) const {
    // Binary mode keeps line ends as a single newline on every platform.
    std::ofstream out(path, std::ios::binary);
    out << text();
    // A failed open is caught here too, since the stream stays in its failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
