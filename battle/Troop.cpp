/*
 * Draws one troop, with its blinking frame and status line, and redraws only when its look has
 * changed. The battle sets position, life and permission to move, partly through notify;
 * mouseMoved sets hover. update advances the blink and compares the present look with the one draw
 * recorded, while nextChangeDue tells the engine how long it may wait.
 */
#include "battle/Troop.h"

#include "battle/Combat.h"
#include "engine/BaseEngine.h"
#include "graphics/DrawingSurface.h"
#include "graphics/ImageManager.h"

#include <cstdint>
#include <cstdio>

namespace {

const char* picturePath(int ownerPlayer, TroopKind troopKind) {
    if (troopKind == TroopKind::Infantry)
        return ownerPlayer == 1 ? "images/infantry1.png" : "images/infantry2.png";
    return ownerPlayer == 1 ? "images/tank1.png" : "images/tank2.png";
}

} // namespace

// The two added rows leave room above the map: with 40-pixel tiles, column 3, row 1 lands at x
// 120, y 120.
Troop::Troop(int cellColumn, int cellRow, BaseEngine* battleEngine, int tileWidth, int tileHeight,
    int ownerPlayer, TroopKind troopKind, bool topLeft, int startLife)
    : DisplayableObject(
        cellColumn * tileWidth, (cellRow + 2) * tileHeight, battleEngine, tileWidth, tileHeight, topLeft)
    , column(cellColumn)
    , row(cellRow)
    , life(startLife)
    , owner(ownerPlayer)
    , kind(troopKind)
    , picture(ImageManager::loadImage(picturePath(ownerPlayer, troopKind), false)) {
}

int Troop::getAttack() const {
    return Combat::attackOf(kind, life);
}

int Troop::getDefend() const {
    return Combat::defenceOf(kind, life);
}

void Troop::advanceBlink(int time, int& start, bool& on) {
    // Wide arithmetic: a time near the end of the int range must not wrap the comparisons.
    const std::int64_t since = static_cast<std::int64_t>(time) - start;
    // From start 0 the frame is on up to 800, off from 801 to 1599 and on again at 1600. Later
    // times only restart the cycle and leave on as it was, so a troop that was off turns on at the
    // following update.
    if (since <= blinkMillis)
        on = true;
    else if (since < 2 * blinkMillis)
        on = false;
    else if (since == 2 * blinkMillis)
        on = true;
    else
        start = time;
}

int Troop::nextBlinkChange(int time, int start, bool on) {
    const std::int64_t since = static_cast<std::int64_t>(time) - start;
    // From start 0: on at time 100 gives 801, off at 900 gives 1600, and on at 1600 gives 1601.
    std::int64_t due = time; // off as a cycle restarts: on at the next update
    if (on && since <= blinkMillis)
        due = static_cast<std::int64_t>(start) + blinkMillis + 1;
    else if (!on && since > blinkMillis && since < 2 * blinkMillis)
        due = static_cast<std::int64_t>(start) + 2 * blinkMillis;
    else if (on)
        due = static_cast<std::int64_t>(start) + 2 * blinkMillis + 1; // the cycle restarts, still on
    // Kept below noChangeDue, so a real time is never mistaken for that value.
    return static_cast<int>(std::min<std::int64_t>(due, noChangeDue - 1));
}

void Troop::drawFrame(DrawingSurface& surface, int left, int top, int cellWidth, int cellHeight) {
    const int right = left + cellWidth;
    const int bottom = top + cellHeight;
    surface.drawRectangle(left, top, left + 2, bottom, 0);
    surface.drawRectangle(right, top, right - 2, bottom, 0);
    surface.drawRectangle(left, top, right, top + 2, 0);
    surface.drawRectangle(left, bottom, right, bottom - 2, 0);
}

void Troop::statusText(char* out, std::size_t size) const {
    std::snprintf(out, size, "Life: %d, Attack: %d, Defend: %d", life, getAttack(), getDefend());
}

Troop::Look Troop::look() const {
    // Life counts only under the mouse; otherwise a change in it alters nothing on screen and
    // needs no redraw.
    return { x, y, !selectionActive && canMove && blinkOn, hover, hover ? life : 0 };
}

void Troop::draw() {
    drawn = look();
    DrawingSurface& surface = engine->foreground;
    picture.drawImageWithEffects(
        surface, 0, 0, x, y, picture.getWidth(), picture.getHeight(), 0, 1, 1, 100, -1, -1, -1, -1);
    // The same condition as frame in look(); if the two differed, update would miss redraws or ask
    // for needless ones.
    if (!selectionActive && canMove && blinkOn)
        drawFrame(surface, x, y, width, height);
    if (hover) {
        char status[80];
        statusText(status, sizeof status);
        surface.drawText(statusX, statusY, status, 0, nullptr);
    }
}

void Troop::update(int time) {
    advanceBlink(time, blinkStart, blinkOn);
    const Look now = look();
    // Before the first draw the record is empty, which differs from any look and leads to a full
    // redraw.
    if (drawn == now)
        return;
    // Only the frame turned: the cell and its frame are enough.
    if (drawn && drawn->x == x && drawn->y == y && drawn->status == now.status && drawn->life == now.life)
        redrawOwnArea();
    else
        requestFullRedraw();
}

int Troop::nextChangeDue(int time) {
    // Something outside the blink has changed since the last draw, so the next update is due at
    // once.
    if (drawn != look())
        return time;
    return nextBlinkChange(time, blinkStart, blinkOn);
}

// Commands return 0 and questions return 1 for yes, so answers from many troops can be counted;
// unknown codes are ignored.
int Troop::notify(int code, int, int) {
    switch (code) {
    case +TroopMessage::EnablePlayer1:
        canMove = owner == 1;
        return 0;
    case +TroopMessage::EnablePlayer2:
        canMove = owner == 2;
        return 0;
    case +TroopMessage::IsAlivePlayer1:
        return owner == 1 && life != 0 ? 1 : 0;
    case +TroopMessage::IsAlivePlayer2:
        return owner == 2 && life != 0 ? 1 : 0;
    case +TroopMessage::CanMovePlayer1:
        return owner == 1 && canMove ? 1 : 0;
    case +TroopMessage::CanMovePlayer2:
        return owner == 2 && canMove ? 1 : 0;
    case +TroopMessage::SelectionStarted:
        selectionActive = true;
        return 0;
    case +TroopMessage::SelectionEnded:
        selectionActive = false;
        return 0;
    case +TroopMessage::Disable:
        canMove = false;
        return 0;
    default:
        return 0;
    }
}

void Troop::mouseMoved(int px, int py) {
    hover = x < px && px < x + width && y < py && py < y + height;
}
