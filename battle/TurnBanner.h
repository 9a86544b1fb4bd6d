#pragma once

#include "battle/Board.h"

#include <string>

class BaseEngine;
class Battle;
class Font;

// Whose turn it is and which, in the top bar to the right of the key hint, with a line below it when
// reinforcements arrive (for three seconds) or are fewer than ten turns away. Drawn at a fixed place
// of the window, past the zoom and the pan, so that it stays whole at every view.
class TurnBanner final {
public:
    static constexpr int left = 970;
    static constexpr int top = 4;
    static constexpr int right = 1274;
    static constexpr int bottom = 72; // above the top bar's darker edge
    static constexpr int textX = left + 10;
    static constexpr int firstLineY = top + 8;
    static constexpr int secondLineY = top + 40;
    static constexpr int points = 24;
    static constexpr int wordGap = 14;
    static constexpr int arrivalMillis = 3000;
    // Shown only while fewer turns than this remain.
    static constexpr int countdownTurns = 10;
    // The colours of the two sides' troops.
    static constexpr unsigned player1Colour = 0x2A62D8;
    static constexpr unsigned player2Colour = 0xF2871A;
    // The top bar's own colours, so that unzoomed the banner sits in it as if printed there; zoomed,
    // the plate keeps it readable over the map.
    static constexpr unsigned plateColour = 0xE5EFCC;
    static constexpr unsigned edgeColour = 0xA7C484;

    // Follows the battle at engine tick now; arrived says that reinforcements came on this pass. True
    // when what the banner shows changed, so that a new frame is due.
    bool follow(const Battle& battle, bool arrived, int now);
    // The tick at which the banner changes by itself (the arrival line goes), or INT_MAX.
    int changeDue() const;

    const std::string& turnText() const { return texts[0]; }
    const std::string& playerText() const { return texts[1]; }
    unsigned playerColour() const { return side == Side::Player1 ? player1Colour : player2Colour; }
    // The line below: the arrival, the countdown or nothing.
    const std::string& lineText() const { return texts[2]; }

    void draw(BaseEngine& engine) const;

private:
    struct Look {
        int turn = 0;
        Side side = Side::None;
        int turnsToReinforcement = 0;
        bool arriving = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const { return { turn, side, turnsToReinforcement, arriving }; }
    // Made when the look changes, not on every frame.
    void writeTexts();

    int turn = 0;
    Side side = Side::None;
    int turnsToReinforcement = 0;
    bool arriving = false;
    int arrivedAt = 0;
    std::string texts[3];
};
