/*
 * Stores a grid of numbers and paints it as plain grey tiles, with drawTile as the hook through
 * which a derived class gives tiles another look.
 */
#include "battle/TileManager.h"

#include "graphics/DrawingSurface.h"

TileManager::TileManager(int tileHeightPixels, int tileWidthPixels, int columnCount, int rowCount)
    : tileValues(std::make_unique<int[]>(
        static_cast<size_t>(columnCount > 0 && rowCount > 0 ? columnCount * rowCount : 0)))
    , columns(columnCount)
    , rows(rowCount)
    , tileHeight(tileHeightPixels)
    , tileWidth(tileWidthPixels) {
}

void TileManager::drawGrid(BaseEngine* engine, DrawingSurface& surface) {
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row)
            drawTile(engine, surface, column, row, originX + column * tileWidth, originY + row * tileHeight);
}

void TileManager::drawTile(
    BaseEngine*, DrawingSurface& surface, int column, int row, int screenX, int screenY) {
    // Value 3 at column 2, row 4 gives level 9 and colour 0x909090; the next column gives 10, one
    // shade lighter. Level 15 wraps to 0.
    const int level = (tileValue(column, row) + column + row) % 16;
    surface.drawRectangle(screenX, screenY, screenX + tileWidth - 1, screenY + tileHeight - 1,
        static_cast<unsigned>(level) * 0x101010u);
}
