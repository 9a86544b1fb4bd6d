#pragma once

#include "graphics/RawImageData.h"

#include <memory>

class BaseEngine;
class DrawingSurface;

// How screens and objects hold a decoded picture: one shared reference, and the operations that put
// the picture on a surface. Pictures are drawn one picture pixel per virtual pixel; a rectangle larger
// than the picture repeats it.
class ImageHandle final {
public:
    ImageHandle() = default;
    explicit ImageHandle(std::shared_ptr<RawImageData> data);

    bool exists() const { return imageData != nullptr; }
    int getWidth() const { return imageData ? imageData->width : 0; }
    int getHeight() const { return imageData ? imageData->height : 0; }
    // The picture's pixel with the alpha byte cleared; coordinates repeat over the picture.
    unsigned pixel(int x, int y) const;

    void drawImage(
        DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width, int height) const;
    void drawImageWithEffects(DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width,
        int height, int quarterTurns, int keyX, int keyY, int brightness, int oddColour, int thirdColour,
        int fourthColour, int blendColour) const;
    void drawImageWithColourKey(DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width,
        int height, int keyColour) const;
    void drawImageWithCornerKey(
        DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width, int height) const;
    void drawImageShrunk(BaseEngine& engine, DrawingSurface& surface, int destX, int destY, int srcX,
        int srcY, int width, int height, int factor, int keyColour) const;
    // Whether drawImage at (destX, destY) with the picture's own size writes every pixel of the surface,
    // so that whatever was painted under it cannot show.
    bool coversSurface(const DrawingSurface& surface, int destX, int destY) const;

    std::shared_ptr<RawImageData> imageData;

private:
    // The rectangle cut to the surface's own size as every copy cuts it; false when nothing is left.
    bool clipToSurface(const DrawingSurface& surface, int& srcX, int& srcY, int& destX, int& destY,
        int& width, int& height) const;
    void copyClipped(DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width, int height,
        bool useKey, unsigned keyColour) const;
};
