#pragma once

#include <memory>

class BaseEngine;
class DrawingSurface;

// A grid of tiles, each holding one value, drawn tile by tile at a screen origin.
class TileManager {
public:
    TileManager(int tileHeightPixels, int tileWidthPixels, int columnCount, int rowCount);
    virtual ~TileManager() = default;

    TileManager(const TileManager&) = delete;
    TileManager& operator=(const TileManager&) = delete;

    // Column and row must lie inside the grid: neither checks.
    int tileValue(int column, int row) const {
        return tileValues[static_cast<size_t>(row * columns + column)];
    }
    void setTileValue(int column, int row, int value) {
        tileValues[static_cast<size_t>(row * columns + column)] = value;
    }

    // Every tile through drawTile, column by column, each column top to bottom.
    void drawGrid(BaseEngine* engine, DrawingSurface& surface);
    // The base tile: a grey level that differs between neighbours.
    virtual void drawTile(
        BaseEngine* engine, DrawingSurface& surface, int column, int row, int screenX, int screenY);

    std::unique_ptr<int[]> tileValues; // row-major, columns x rows
    int columns;
    int rows;
    int originX = 0;
    int originY = 0;
    int tileHeight;
    int tileWidth;
};
