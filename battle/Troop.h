#pragma once

#include "battle/Board.h"
#include "engine/DisplayableObject.h"
#include "graphics/ImageHandle.h"

#include <cstddef>
#include <optional>

class DrawingSurface;

// What the battle tells all its objects at once (notifyObjects) or asks them (notifyObjectsCounting).
enum class TroopMessage : int {
    EnablePlayer1 = 0,
    EnablePlayer2 = 1,
    IsAlivePlayer1 = 2,
    IsAlivePlayer2 = 3,
    CanMovePlayer1 = 4,
    CanMovePlayer2 = 5,
    SelectionStarted = 6,
    SelectionEnded = 7,
    Disable = 8,
};

// The message's code, as notify takes it: +TroopMessage::Disable.
constexpr int operator+(TroopMessage message) {
    return static_cast<int>(message);
}

// One infantry or tank of player 1 or 2 on one cell of the battlefield: the view of a troop of the
// battle's model, which the battle keeps in step with it.
class Troop final : public DisplayableObject {
public:
    Troop(int cellColumn, int cellRow, BaseEngine* owner, int tileWidth, int tileHeight, int ownerPlayer,
        TroopKind troopKind, bool topLeft, int startLife);

    int getAttack() const;
    int getDefend() const;
    int getSteps() const { return static_cast<int>(kind) + 1; }
    int getOwner() const { return owner; }
    TroopKind getKind() const { return kind; }

    // The status line shown while the mouse rests on the troop.
    void statusText(char* out, std::size_t size) const;

    void draw() override;
    void update(int time) override;
    int notify(int code, int a, int b) override;
    void mouseMoved(int px, int py) override;
    int nextChangeDue(int time) override;

    // The blinking shared with the move-option marks: shown for 800 ms, hidden for 800 ms.
    static void advanceBlink(int time, int& start, bool& on);
    // The time of the next update after `time` at which advanceBlink changes anything, as far as it
    // can be told before that update: at the latest the one that turns the blink.
    static int nextBlinkChange(int time, int start, bool on);
    // The black frame around a cell whose top-left screen corner is (left, top): four 3-pixel bars,
    // reaching one pixel beyond the cell on the right and at the bottom.
    static void drawFrame(DrawingSurface& surface, int left, int top, int cellWidth, int cellHeight);

    static constexpr int blinkMillis = 800;
    // Where the status line starts, in the default font.
    static constexpr int statusX = 25;
    static constexpr int statusY = 25;

    int column;
    int row;
    int life;
    bool canMove = false;
    int owner;
    TroopKind kind;
    bool selectionActive = false;
    int blinkStart = 0;
    bool blinkOn = false;
    bool hover = false;
    ImageHandle picture;

private:
    // What draw() shows: a frame asks for a redraw only when this differs from the last one drawn.
    struct Look {
        int x = 0;
        int y = 0;
        bool frame = false;
        bool status = false;
        int life = 0; // shown only on the status line
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    std::optional<Look> drawn;
};
