#include "screens/animatedObject.h"

#include "engine/BaseEngine.h"
#include "graphics/ImageManager.h"

animatedObject::animatedObject(
    BaseEngine* owner, int right, int bottom, int stepPixels, const char* picturePath)
    : DisplayableObject(owner, 0, 0, true)
    , speed(stepPixels)
    , picture(ImageManager::loadImage(picturePath, false)) {
    width = picture.getWidth();
    height = picture.getHeight();
    // Set directly, without the clamping to the window: the first soldier starts out of view.
    x = right - width;
    y = bottom - height;
}

void animatedObject::draw() {
    drawnX = x;
    picture.drawImageWithEffects(engine->foreground, 0, 0, x, y, width, height, 0, 1, 1, 100, -1, -1, -1, -1);
}

void animatedObject::update(int time) {
    // One step at most per interval, never repeated to catch up after a stall.
    if (time >= lastStepTime + stepMillis) {
        x += speed;
        lastStepTime = time;
    }
    // Off the right edge: back in at the left, just out of view.
    if (x >= windowWidth)
        x = -width;
    if (x == drawnX)
        return;
    // Where it was and where it is now: the rest of the picture stays as it was.
    if (drawnX != notDrawn)
        engine->requestRedrawArea(drawnX + drawOffsetX, y + drawOffsetY, width, height);
    redrawOwnArea();
}

int animatedObject::nextChangeDue(int time) {
    if (x != drawnX)
        return time;
    return lastStepTime + stepMillis;
}
