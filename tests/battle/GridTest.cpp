/*
 * Draws terrain and plain tile grids and checks them pixel by pixel against colours worked out
 * from the coordinates. drawGrid() walks the tiles and hands each its screen position, which the
 * tests see either on the finished surface or through a subclass that records the calls. A new
 * terrain grid has its origin at (0, 0), so the full-window tests move it to y = 80 before
 * drawing. Other tests pin how values are stored, row after row, and which files the terrain
 * pictures come from.
 */
#include "battle/GridManage.h"

#include "BattleObjectTest.h"
#include "TestSurface.h"

#include <tuple>
#include <vector>

namespace {

constexpr unsigned land = 0x00AA00;
constexpr unsigned red = 0xFF0000;

// Whether (x, y) of the battle's grid (origin (0, 80), 40-pixel cells) lies on a cell's red outline.
bool onOutline(int x, int y) {
    // The outline is a square from 2 to 38 within its 40-pixel cell, so neighbours never share a
    // line. In cell (0, 0) its corners are (2, 82) and (38, 118).
    if (y < 80)
        return false;
    const int cx = x % 40;
    const int cy = (y - 80) % 40;
    const bool spanX = cx >= 2 && cx <= 38;
    const bool spanY = cy >= 2 && cy <= 38;
    return (spanY && (cx == 2 || cx == 38)) || (spanX && (cy == 2 || cy == 38));
}

// A terrain picture of its own colour family, whose pixel (1, 1) and every fifth diagonal share the key.
ImageHandle terrainPicture(int width, int height, unsigned family) {
    // With sizes up to 40, x << 8 | y stays below 0x2800, clear of the family bits, so the key
    // colour appears on its diagonals alone. Pixel (1, 1) has the sum 2 and lies on one of them.
    return testPictures::make(width, height, [family](int x, int y) {
        return (x + y) % 5 == 2 ? 0x123456u : family | static_cast<unsigned>(x << 8 | y);
    });
}

using GridTest = BattleObjectTest;

TEST_F(GridTest, EveryCellHasItsRedOutlineAndTheLastColumnAndRowStayUntouched) {
    const std::vector<int> values(576, +Terrain::Plain);
    GridManage grid(40, 40, 32, 18, values.data());
    grid.originY = 80;
    fill(engine.background, land);
    grid.drawGrid(&engine, engine.background);
    EXPECT_TRUE(surfaceIs(engine.background, [](int x, int y) { return onOutline(x, y) ? red : land; }));
    // The last cell's outline ends one pixel short of the window's last column and row.
    EXPECT_EQ(engine.background.rawGetPixel(31 * 40 + 38, 80 + 17 * 40 + 38), red);
    for (int y = 0; y < 800; ++y)
        ASSERT_EQ(engine.background.rawGetPixel(1279, y), land) << y;
    for (int x = 0; x < 1280; ++x)
        ASSERT_EQ(engine.background.rawGetPixel(x, 799), land) << x;
}

TEST_F(GridTest, TerrainPicturesAreKeyedAtTheirPixelOneOneAndUnknownValuesShowOnlyTheOutline) {
    std::vector<int> values(576, +Terrain::Plain);
    const int firstRow[]
        = { +Terrain::Plain, +Terrain::City, +Terrain::Town, +Terrain::Mountain, +Terrain::River, 9, -1, 5 };
    for (int column = 0; column < 8; ++column)
        values[static_cast<size_t>(column)] = firstRow[column];
    values[575] = +Terrain::City; // the last tile
    values[32 + 3] = +Terrain::River;
    GridManage grid(40, 40, 32, 18, values.data());
    grid.originY = 80;
    grid.cityPicture = terrainPicture(40, 40, 0x100000);
    grid.townPicture = terrainPicture(30, 20, 0x200000); // drawn at its own size, not stretched
    grid.mountainPicture = terrainPicture(40, 40, 0x300000);
    grid.riverPicture = terrainPicture(40, 40, 0x400000);
    const ImageHandle* byTerrain[]
        = { nullptr, &grid.cityPicture, &grid.townPicture, &grid.mountainPicture, &grid.riverPicture };

    fill(engine.background, land);
    grid.drawGrid(&engine, engine.background);
    EXPECT_TRUE(surfaceIs(engine.background, [&](int x, int y) {
        if (y < 80)
            return land;
        if (onOutline(x, y))
            return red;
        // Pixel (130, 125) lies in column 3, row 1, so it takes value 35, the river. Its place in
        // the picture is (10, 5), and 0x400A05 is expected there.
        const int value = values[static_cast<size_t>((y - 80) / 40 * 32 + x / 40)];
        if (value < +Terrain::City || value > +Terrain::River)
            return land;
        const ImageHandle& picture = *byTerrain[value];
        const int px = x % 40;
        const int py = (y - 80) % 40;
        if (px >= picture.getWidth() || py >= picture.getHeight() || picture.pixel(px, py) == 0x123456u)
            return land;
        return picture.pixel(px, py);
    }));
}

// Writes down where drawGrid asks for each tile.
class RecordingTiles final : public TileManager {
public:
    using TileManager::TileManager;
    // Nothing is painted; the order and positions of the calls are what the test below compares.
    void drawTile(BaseEngine*, DrawingSurface&, int column, int row, int screenX, int screenY) override {
        calls.emplace_back(column, row, screenX, screenY);
    }
    std::vector<std::tuple<int, int, int, int>> calls;
};

TEST_F(GridTest, TilesAreDrawnColumnByColumnEachFromTheTop) {
    RecordingTiles tiles(10, 20, 3, 2); // the height comes first
    tiles.originX = 5;
    tiles.originY = 7;
    tiles.drawGrid(&engine, engine.background);
    // Columns form the outer loop. Tile (2, 1) sits at x = 5 + 2 * 20 = 45 and y = 7 + 10 = 17.
    const std::vector<std::tuple<int, int, int, int>> expected = { { 0, 0, 5, 7 }, { 0, 1, 5, 17 },
        { 1, 0, 25, 7 }, { 1, 1, 25, 17 }, { 2, 0, 45, 7 }, { 2, 1, 45, 17 } };
    EXPECT_EQ(tiles.calls, expected);
}

// The grey level is (column + row + value) % 16, used for both hex digits of all three channels: 5
// gives 0x505050. Row 0 has no values set and counts them as 0, so its levels are 0, 1 and 2.
TEST_F(GridTest, TheBaseTileIsAGreyLevelThatDiffersBetweenNeighbours) {
    TileManager tiles(6, 10, 3, 2);
    tiles.originX = 4;
    tiles.originY = 3;
    tiles.setTileValue(0, 1, 20); // 21 % 16 = 5
    tiles.setTileValue(1, 1, 3); // 5
    tiles.setTileValue(2, 1, 13); // 16 % 16 = 0
    const unsigned levels[2][3] = { { 0x000000, 0x101010, 0x202020 }, { 0x505050, 0x505050, 0x000000 } };
    TestSurface target(40, 20, 0xABCDEF);
    tiles.drawGrid(nullptr, target.surface);
    EXPECT_TRUE(surfaceIs(target.surface, [&](int x, int y) {
        const int column = (x - 4) / 10;
        const int row = (y - 3) / 6;
        // The left and top edges need their own test: (3 - 4) / 10 is cut to 0 and would place x =
        // 3 in the first column.
        if (x < 4 || y < 3 || column > 2 || row > 1)
            return 0xABCDEFu;
        return levels[row][column];
    }));
}

TEST_F(GridTest, ValuesAreCopiedRowByRowAndThePicturesComeFromTheirFiles) {
    std::vector<int> values(576);
    // The values run from -3 to 7 and repeat after 11, which doesn't divide 32, so a shifted row
    // or swapped coordinates would show.
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<int>(k * 7 % 11) - 3;
    GridManage grid(40, 40, 32, 18, values.data());
    for (int row = 0; row < 18; ++row)
        for (int column = 0; column < 32; ++column)
            ASSERT_EQ(grid.tileValue(column, row), values[static_cast<size_t>(row * 32 + column)])
                << column << "," << row;
    EXPECT_EQ(grid.tileValue(1, 1), values[33]);
    EXPECT_EQ(grid.originX, 0);
    EXPECT_EQ(grid.originY, 0);

    // Index 31 ends row 0 and index 32 begins row 1, so a wrong row length would put the second
    // value elsewhere.
    grid.setTileValue(31, 0, 42);
    grid.setTileValue(0, 1, 43);
    EXPECT_EQ(grid.tileValues[31], 42);
    EXPECT_EQ(grid.tileValues[32], 43);

    ASSERT_TRUE(grid.cityPicture.exists());
    ASSERT_TRUE(grid.townPicture.exists());
    ASSERT_TRUE(grid.mountainPicture.exists());
    ASSERT_TRUE(grid.riverPicture.exists());
    EXPECT_EQ(grid.cityPicture.imageData->path, "images/city.png");
    EXPECT_EQ(grid.townPicture.imageData->path, "images/town.png");
    EXPECT_EQ(grid.mountainPicture.imageData->path, "images/mountain.png");
    EXPECT_EQ(grid.riverPicture.imageData->path, "images/river.jpg");
}

// A null pointer is allowed in place of the array and must not be read through.
TEST_F(GridTest, NoValuesGiveAnAllPlainGrid) {
    GridManage grid(40, 40, 32, 18, nullptr);
    for (int row = 0; row < 18; ++row)
        for (int column = 0; column < 32; ++column)
            ASSERT_EQ(grid.tileValue(column, row), +Terrain::Plain);
}

} // namespace
