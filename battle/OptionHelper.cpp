/*
 * Marks the open cells around a troop and blinks frames on them. placeMarkers() works out the four
 * marks once from the occupancy it is given, so it must be called again when the troop or its
 * neighbours change. draw() remembers what it painted, and update() compares that with the present
 * state to choose between no redraw, a small one and a full one.
 */
#include "battle/OptionHelper.h"

#include "battle/Troop.h"
#include "engine/BaseEngine.h"

OptionHelper::OptionHelper(BaseEngine* owner)
    : DisplayableObject(owner, 40, 40, true) {
}

void OptionHelper::placeMarkers(const Troop& troop, const int* occupancy) {
    clearMarkers();
    x = troop.column * width - drawOffsetX;
    y = troop.row * height - drawOffsetY;
    if (occupancy == nullptr)
        return;
    const int side = troop.getOwner();
    // A neighbour is open unless the troop's own side holds it; the grid's edge closes the rest.
    auto open = [&](int column, int row) {
        if (!board::inside(column, row))
            return false;
        const int code = occupancy[board::cellOf(column, row)];
        // Zero is an empty cell, open whatever the troop's side; a cell with another side's code
        // is open to attack.
        return code == 0 || code != side;
    };
    markers[Up] = open(troop.column, troop.row - 1);
    markers[Left] = open(troop.column - 1, troop.row);
    markers[Right] = open(troop.column + 1, troop.row);
    markers[Down] = open(troop.column, troop.row + 1);
}

void OptionHelper::clearMarkers() {
    markers.fill(false);
}

OptionHelper::Look OptionHelper::look() const {
    // Every hidden state gives the same empty value, so moving unlit marks asks for no redraw.
    if (!blinkOn || (!markers[Up] && !markers[Left] && !markers[Right] && !markers[Down]))
        return {};
    return { true, x, y, markers };
}

void OptionHelper::draw() {
    drawn = look();
    if (!blinkOn)
        return;
    // Indexed by Direction, so both must keep the order Up, Left, Right, Down.
    static constexpr int stepX[4] = { 0, -1, 1, 0 };
    static constexpr int stepY[4] = { -1, 0, 0, 1 };
    for (int direction = Up; direction <= Down; ++direction) {
        if (!markers[static_cast<size_t>(direction)])
            continue;
        Troop::drawFrame(engine->foreground, x + stepX[direction] * width,
            y + board::mapTop + stepY[direction] * height, width, height);
    }
}

void OptionHelper::update(int time) {
    Troop::advanceBlink(time, blinkStart, blinkOn);
    const Look now = look();
    if (drawn == now)
        return;
    // The marks turned on or off: the neighbours of their cell, with their frames, are enough.
    if (drawn && drawn->shown != now.shown) {
        // Marks that have just gone off leave now without a position, so the drawn one serves.
        // From x 200 with 40-pixel cells the area covers 121 pixels, 160 through 280.
        const Look& marked = now.shown ? now : *drawn;
        engine->requestRedrawArea(
            marked.x - width, marked.y + board::mapTop - height, 3 * width + 1, 3 * height + 1);
    } else {
        requestFullRedraw();
    }
}

int OptionHelper::nextChangeDue(int time) {
    if (drawn != look())
        return time;
    return Troop::nextBlinkChange(time, blinkStart, blinkOn);
}
