// The shipped map files, read as plain text the way the game reads them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Cells are stored row by row, so column c of row r is at r * columns + c, and column 3 of row 2
// is at 67.
constexpr int columns = 32;
constexpr int rows = 18;

// One map file in two forms: its raw lines, for checks on layout, and the parsed cells, for checks
// on content.
struct Map {
    std::string name;
    std::vector<std::string> lines;
    // A cell that no word fills stays 0, so a short file looks like one with empty cells until
    // words is checked.
    std::array<int, columns * rows> terrain {};
    std::array<int, columns * rows> troop {};
    // Counts words past the end of the grid too, so an overlong file is told from one of the right
    // length.
    int words = 0;
    // Starts true and turns false at the first malformed word; a file without words leaves it
    // true.
    bool customary = true;

    int terrainAt(int c, int r) const { return terrain[r * columns + c]; }
    int troopAt(int c, int r) const { return troop[r * columns + c]; }
};

bool isDigit0To4(char c) {
    return c >= '0' && c <= '4';
}

// [t,u] with a terrain digit t and a troop digit u.
bool isCustomaryWord(const std::string& w) {
    return w.size() == 5 && w[0] == '[' && isDigit0To4(w[1]) && w[2] == ',' && isDigit0To4(w[3])
        && w[4] == ']';
}

// Cells are filled in reading order, whatever the line breaks: the 33rd word is column 0 of row 1
// even if the first line is short. A file that can't be opened gives a map with no words and no
// lines, so callers must check words before they trust the cells.
Map readMap(const std::filesystem::path& path) {
    Map map;
    map.name = path.filename().string();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        map.lines.push_back(line);
        std::istringstream split(line);
        std::string w;
        while (split >> w) {
            if (!isCustomaryWord(w))
                map.customary = false;
            // The first test keeps surplus words out of the arrays, the second keeps w[1] and w[3]
            // inside the word. "[2,3]" stores terrain 2 and troop 3. A malformed word still uses
            // up its cell, so the words after it do not shift.
            if (map.words < columns * rows && w.size() >= 4) {
                map.terrain[map.words] = w[1] - '0';
                map.troop[map.words] = w[3] - '0';
            }
            ++map.words;
        }
    }
    return map;
}

// The path is relative, so the tests must run from the directory that holds maps;
// directory_iterator throws if it is missing. The order of the files is unspecified, which is why
// names are compared as a set.
std::vector<Map> shippedMaps() {
    std::vector<Map> maps;
    for (const auto& entry : std::filesystem::directory_iterator("maps"))
        if (entry.path().extension() == ".txt")
            maps.push_back(readMap(entry.path()));
    return maps;
}

TEST(Maps, TheGameFindsItsMapsAndMore) {
    std::set<std::string> names;
    for (const Map& m : shippedMaps())
        names.insert(m.name);
    EXPECT_TRUE(names.contains("default.txt"));
    EXPECT_TRUE(names.contains("test.txt"));
    EXPECT_GE(names.size(), 4u) << "at least two maps beside default and test";
}

TEST(Maps, EveryMapIsAPlayableBattlefield) {
    for (const Map& m : shippedMaps()) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.words, columns * rows);
        EXPECT_TRUE(m.customary) << "every word of the form [t,u] with digits 0 to 4";
        // A newline at the end of the last row adds no line here, but a blank line after it does
        // and fails the test.
        ASSERT_EQ(m.lines.size(), size_t(rows)) << "18 lines";
        // The total alone would accept one row of 31 words beside one of 33, so the words are
        // counted again row by row.
        for (const std::string& line : m.lines) {
            std::istringstream split(line);
            int count = 0;
            for (std::string w; split >> w;)
                ++count;
            EXPECT_EQ(count, columns) << line;
        }
        int side1 = 0, side2 = 0;
        // Troops 1 and 2 belong to the first side, 3 and 4 to the second; each comparison adds 0
        // or 1.
        for (int t : m.troop) {
            side1 += t == 1 || t == 2;
            side2 += t == 3 || t == 4;
        }
        EXPECT_GT(side1, 0);
        EXPECT_GT(side2, 0);
        // Reinforcements arrive here and only when the cell is free.
        EXPECT_EQ(m.troopAt(0, 8), 0);
        EXPECT_EQ(m.troopAt(columns - 1, 8), 0);
    }
}

// Player 1 moves first from the west: the default battle mirrors every cell across the middle, with
// the owner swapped, so the sides start equal.
TEST(Maps, DefaultBattleIsAFairLandscape) {
    Map m = readMap("maps/default.txt");
    // Also stops the test when the file is missing, since readMap then reports no words.
    ASSERT_EQ(m.words, columns * rows);
    std::set<int> terrains;
    int infantry = 0, tanks = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            terrains.insert(m.terrainAt(c, r));
            int mirrored = m.troopAt(columns - 1 - c, r);
            // Maps a troop to its counterpart on the other side: 1 and 3 change places, as do 2
            // and 4, and 0 stays empty. A 2 in column 5 therefore needs a 4 in column 26 of the
            // same row.
            const int swapped[] = { 0, 3, 4, 1, 2 };
            EXPECT_EQ(m.terrainAt(c, r), m.terrainAt(columns - 1 - c, r)) << c << "," << r;
            EXPECT_EQ(m.troopAt(c, r), swapped[mirrored]) << c << "," << r;
            infantry += m.troopAt(c, r) == 1;
            tanks += m.troopAt(c, r) == 2;
            if (m.troopAt(c, r) == 1 || m.troopAt(c, r) == 2) {
                EXPECT_LT(c, columns / 2) << "player 1 starts in the west";
            }
        }
    }
    // Equality of the sets asks for both: each of the five terrains occurs and no other number
    // does.
    EXPECT_EQ(terrains, (std::set<int> { 0, 1, 2, 3, 4 }));
    EXPECT_GT(infantry, 0);
    EXPECT_GT(tanks, 0);

    // The river must be crossable: a path of non-river cells joins west and east.
    std::vector<bool> seen(columns * rows, false);
    // A stack for a depth-first search that starts from the open cells of the west edge. Cells are
    // marked in seen when they are pushed, so none is pushed twice and the search ends.
    std::vector<int> open;
    for (int r = 0; r < rows; ++r)
        if (m.terrainAt(0, r) != 4) {
            seen[r * columns] = true;
            open.push_back(r * columns);
        }
    bool crossed = false;
    while (!open.empty()) {
        int at = open.back();
        open.pop_back();
        int c = at % columns, r = at / columns;
        crossed = crossed || c == columns - 1;
        // Steps go to the four side neighbours, so a gap that is open only diagonally does not
        // count as a crossing.
        const int steps[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
        for (const auto& s : steps) {
            int nc = c + s[0], nr = r + s[1];
            // The bounds come first because the index is not valid without them: column -1 would
            // land on the last cell of the row above.
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows || seen[nr * columns + nc]
                || m.terrainAt(nc, nr) == 4)
                continue;
            seen[nr * columns + nc] = true;
            open.push_back(nr * columns + nc);
        }
    }
    EXPECT_TRUE(crossed);
    // And it must be a real river: some column in the middle is mostly water.
    int water = 0;
    // Column 16 must have river in at least 9 of its 18 rows. The mirrored terrain makes column 15
    // the same.
    for (int r = 0; r < rows; ++r)
        water += m.terrainAt(columns / 2, r) == 4;
    EXPECT_GE(water, rows / 2);
}
} // namespace
