/*
 * Gives an object on the engine's screen its plain behaviour: a rectangle in one colour that
 * ignores input. The position x, y is an anchor, and the top left corner is that anchor plus the
 * draw offset; drawing, hit testing, clamping and redraw requests all use this sum. Apart from
 * clampToWindow, the methods that use the engine need it to be non-null.
 */
#include "engine/DisplayableObject.h"

#include "engine/BaseEngine.h"

// Without topLeft the object is centred on its position: a width of 25 gives an offset of -12,
// covering x - 12 to x + 12.
DisplayableObject::DisplayableObject(
    int xStart, int yStart, BaseEngine* owner, int objectWidth, int objectHeight, bool topLeft)
    : engine(owner)
    , x(xStart)
    , y(yStart)
    , drawOffsetX(topLeft ? 0 : -(objectWidth / 2))
    , drawOffsetY(topLeft ? 0 : -(objectHeight / 2))
    , width(objectWidth)
    , height(objectHeight) {
    clampToWindow();
}

DisplayableObject::DisplayableObject(BaseEngine* owner, int objectWidth, int objectHeight, bool topLeft)
    : DisplayableObject(0, 0, owner, objectWidth, objectHeight, topLeft) {
}

void DisplayableObject::draw() {
    if (!visible)
        return;
    DrawingSurface& surface = engine->foreground;
    for (int px = x + drawOffsetX; px < x + drawOffsetX + width; ++px)
        for (int py = y + drawOffsetY; py < y + drawOffsetY + height; ++py)
            surface.setPixel(px, py, colour);
}

void DisplayableObject::update(int) {
}
int DisplayableObject::notify(int, int, int) {
    return 0;
}
// An object that something else owns must answer false here, or emptying the array deletes it.
bool DisplayableObject::deleteWhenRemoved() {
    return true;
}

bool DisplayableObject::containsPoint(int px, int py) {
    return px >= x + drawOffsetX && px < x + drawOffsetX + width && py >= y + drawOffsetY
        && py < y + drawOffsetY + height;
}

void DisplayableObject::keyUp(int) {
}
void DisplayableObject::keyDown(int) {
}
void DisplayableObject::mouseMoved(int, int) {
}
void DisplayableObject::mouseDown(int, int, int) {
}
void DisplayableObject::mouseUp(int, int, int) {
}
bool DisplayableObject::claimMouseDown(int, int, int) {
    return false;
}
int DisplayableObject::nextChangeDue(int time) {
    return time;
}

void DisplayableObject::clampToWindow() {
    if (engine == nullptr)
        return;
    // A centred object 50 wide at x = 790 in a window of 800 would end at 815, so x becomes 775.
    if (x + drawOffsetX < 0)
        x = -drawOffsetX;
    else if (x + drawOffsetX + width >= engine->windowWidth)
        x = engine->windowWidth - width - drawOffsetX;
    if (y + drawOffsetY < 0)
        y = -drawOffsetY;
    else if (y + drawOffsetY + height >= engine->windowHeight)
        y = engine->windowHeight - height - drawOffsetY;
}

void DisplayableObject::requestFullRedraw() {
    engine->requestFullRedraw();
}

void DisplayableObject::redrawOwnArea() {
    engine->requestRedrawArea(x + drawOffsetX, y + drawOffsetY, width, height);
}

bool DisplayableObject::overlapsDirtyArea() const {
    // An empty dirty area has its minimum far above its maximum, so no object at ordinary
    // coordinates overlaps it.
    return x + drawOffsetX + width >= engine->dirtyMinX && x + drawOffsetX < engine->dirtyMaxX
        && y + drawOffsetY + height >= engine->dirtyMinY && y + drawOffsetY < engine->dirtyMaxY;
}
