/*
 * Takes in a battlefield's terrain codes and pictures once, then draws it a tile at a time: the
 * picture for the tile's code, if it has one, and an outline on top.
 */
#include "battle/GridManage.h"

#include "graphics/DrawingSurface.h"
#include "graphics/ImageManager.h"

#include <algorithm>

GridManage::GridManage(
    int tileHeightPixels, int tileWidthPixels, int columnCount, int rowCount, const int* values)
    : TileManager(tileHeightPixels, tileWidthPixels, columnCount, rowCount) {
    // The source must hold columns x rows values; with null or an empty grid nothing is copied and
    // the tiles keep what TileManager gave them.
    if (values != nullptr && columns > 0 && rows > 0)
        std::copy(values, values + columns * rows, tileValues.get());
    cityPicture = ImageManager::loadImage("images/city.png", false);
    townPicture = ImageManager::loadImage("images/town.png", false);
    riverPicture = ImageManager::loadImage("images/river.jpg", false);
    mountainPicture = ImageManager::loadImage("images/mountain.png", false);
}

void GridManage::drawTile(
    BaseEngine*, DrawingSurface& surface, int column, int row, int screenX, int screenY) {
    const ImageHandle* picture = nullptr;
    switch (tileValue(column, row)) {
    case +Terrain::City:
        picture = &cityPicture;
        break;
    case +Terrain::Town:
        picture = &townPicture;
        break;
    case +Terrain::Mountain:
        picture = &mountainPicture;
        break;
    case +Terrain::River:
        picture = &riverPicture;
        break;
    default: // plain, and any value the map made up: the background shows through
        break;
    }
    if (picture != nullptr)
        picture->drawImageWithEffects(surface, 0, 0, screenX, screenY, picture->getWidth(),
            picture->getHeight(), 0, 1, 1, 100, -1, -1, -1, -1);

    // The outline sits 2 pixels inside the tile, so the lines of neighbours stay apart: a 40-pixel
    // tile at 80 has its upright lines at 82 and 118, and the next tile starts its own at 122.
    const int left = screenX + 2;
    const int top = screenY + 2;
    const int right = screenX + tileWidth - 2;
    const int bottom = screenY + tileHeight - 2;
    surface.drawLine(left, top, right, top, outlineColour);
    surface.drawLine(left, bottom, right, bottom, outlineColour);
    surface.drawLine(left, top, left, bottom, outlineColour);
    surface.drawLine(right, top, right, bottom, outlineColour);
}
