#pragma once

#include <array>
#include <string>

// A battlefield drawn as text, one character per cell: 18 lines of the terrain, a bar, the troops.
//   terrain  . plain   C city   t town   ^ mountain   ~ river
//   troops   . none    1 player 1 infantry   2 player 1 tank   3 player 2 infantry   4 player 2 tank
// Lines starting with # are comments. read() refuses a map the game could not start on.
class MapSource {
public:
    static constexpr int columns = 32;
    static constexpr int rows = 18;
    static constexpr int reinforcementRow = 8;

    static MapSource read(const std::string& path);
    // The map file the game reads: 18 lines of 32 words such as [3,0].
    std::string text() const;
    void write(const std::string& path) const;

    int terrainAt(int column, int row) const { return terrain[index(column, row)]; }
    int troopAt(int column, int row) const { return troops[index(column, row)]; }

private:
    static size_t index(int column, int row) { return static_cast<size_t>(row * columns + column); }
    void check(const std::string& path) const;

    std::array<int, columns * rows> terrain {};
    std::array<int, columns * rows> troops {};
};
