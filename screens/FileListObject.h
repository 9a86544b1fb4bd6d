#pragma once

#include "engine/DisplayableObject.h"
#include "game/FileListing.h"

#include <string>

class Font;

// The list of maps or saved games under a name screen's box, in the book face so that names read as
// they are stored. It draws only the rows in view, and asks for a frame only when it has changed.
class FileListObject final : public DisplayableObject {
public:
    FileListObject(BaseEngine* owner, const std::string& folder, FileListing::Kind kind);

    void draw() override;
    void update(int time) override;

    // The list's index of the row in view at (px, py), or -1 when there is none.
    int rowAt(int px, int py) const;
    // The rows or the highlight changed: the next update asks for a frame.
    void showChanges() { changed = true; }

    static constexpr int left = 360;
    static constexpr int right = 1240;
    static constexpr int top = 460;
    static constexpr int rowHeight = 28;
    static constexpr int rowsInView = 11;
    static constexpr int turnX = 800;
    static constexpr int sideX = 900;
    static constexpr int timeX = 1040;
    // "12-22 of 40" at the right under the rows, while not all of them fit.
    static constexpr int countY = top + rowHeight * rowsInView + 2;
    static constexpr int fontPoints = 22;
    static constexpr unsigned textColour = 0;
    static constexpr unsigned highlightColour = 0xFFFFFF;
    static constexpr unsigned damagedColour = 0xB00000;
    static constexpr unsigned player1Colour = 0x1E4FD8; // blue
    static constexpr unsigned player2Colour = 0xD86400; // orange
    static constexpr unsigned timeColour = 0x303030;

    FileListing listing;
    Font* font; // owned by the engine's font list

private:
    // text, cut short with "..." so that drawn at at it ends before end.
    std::string fitted(const std::string& text, int at, int end) const;
    void drawRow(int index, int rowY);

    bool changed = false;
};
