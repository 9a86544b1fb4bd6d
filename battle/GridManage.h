#pragma once

#include "battle/Board.h"
#include "battle/TileManager.h"
#include "graphics/ImageHandle.h"

// The battlefield's terrain: five terrain codes, four of them with a picture, every tile outlined in red.
class GridManage final : public TileManager {
public:
    // Copies columns x rows row-major values, then takes the four terrain pictures from the image cache.
    GridManage(int tileHeightPixels, int tileWidthPixels, int columnCount, int rowCount, const int* values);

    void drawTile(
        BaseEngine* engine, DrawingSurface& surface, int column, int row, int screenX, int screenY) override;

    static constexpr unsigned outlineColour = 0xFF0000;

    ImageHandle cityPicture;
    ImageHandle townPicture;
    ImageHandle riverPicture;
    ImageHandle mountainPicture;
};
