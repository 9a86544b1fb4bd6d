/*
 * Shows a folder's maps or saved games as rows and turns mouse positions into row indices. The
 * constructor reads the folder; update then checks the rows in view, and a difference found there
 * or reported through showChanges sets the flag that makes it request a redraw. Drawing and
 * hit-testing both count from the listing's first row in view, so they agree on which row lies
 * where.
 */
#include "screens/FileListObject.h"

#include "engine/BaseEngine.h"

#include <algorithm>

namespace {

constexpr const char* bookFace = "Bembo.ttf";

} // namespace

FileListObject::FileListObject(BaseEngine* owner, const std::string& folder, FileListing::Kind kind)
    : DisplayableObject(left, top, owner, right - left, rowHeight * rowsInView, true)
    , font(owner->fonts.getFont(bookFace, fontPoints)) {
    listing.read(folder, kind);
}

void FileListObject::update(int) {
    // One whole file a pass, so that reading the rows in view never stalls the screen; a frame only
    // when a row turned out to look otherwise.
    if (listing.checkOneInView(rowsInView))
        changed = true;
    if (!changed)
        return;
    changed = false;
    requestFullRedraw();
}

int FileListObject::rowAt(int px, int py) const {
    if (px < left || px >= right || py < top || py >= top + rowHeight * rowsInView)
        return -1;
    // The test above keeps py - top from going negative, and the division picks the row: py 520
    // gives 60 / 28 = 2, the third row in view. Below the last row of a short list the index
    // reaches count and the answer is -1.
    const int index = listing.firstInView() + (py - top) / rowHeight;
    return index < listing.count() ? index : -1;
}

// When the width cannot be measured the text comes back uncut. A row's name is drawn at 360 and
// must end before 790, so it fits while it measures under 430 pixels.
std::string FileListObject::fitted(const std::string& text, int at, int end) const {
    int wide = 0;
    if (font == nullptr || font->handle() == nullptr
        || TTF_SizeText(font->handle(), text.c_str(), &wide, nullptr) != 0 || at + wide < end)
        return text;
    // Long names are rare: shortening one character at a time is cheap enough.
    std::string shortened = text;
    while (!shortened.empty()) {
        shortened.pop_back();
        const std::string candidate = shortened + "...";
        if (TTF_SizeText(font->handle(), candidate.c_str(), &wide, nullptr) != 0 || at + wide < end)
            return candidate;
    }
    return "...";
}

void FileListObject::drawRow(int index, int rowY) {
    DrawingSurface& surface = engine->foreground;
    const FileListing::Row& row = listing.at(index);
    if (index == listing.highlighted())
        surface.drawRectangle(left - 6, rowY, right, rowY + rowHeight - 1, highlightColour);
    const bool saved = listing.kind == FileListing::Kind::savedGames;
    surface.drawText(left, rowY, fitted(row.name, left, turnX - 10).c_str(), textColour, font);
    // A damaged row stops here whichever kind it is, so its turn and time are not shown.
    if (row.damaged) {
        surface.drawText(turnX, rowY, "damaged", damagedColour, font);
        return;
    }
    if (!saved)
        return;
    surface.drawText(turnX, rowY, ("Turn " + std::to_string(row.turn)).c_str(), textColour, font);
    // Odd turns are player 1's and even ones player 2's: turn 5 shows Player 1, turn 6 Player 2.
    const bool first = row.turn % 2 == 1;
    surface.drawText(
        sideX, rowY, first ? "Player 1" : "Player 2", first ? player1Colour : player2Colour, font);
    surface.drawText(timeX, rowY, FileListing::localTime(row.modified).c_str(), timeColour, font);
}

void FileListObject::draw() {
    DrawingSurface& surface = engine->foreground;
    const int count = listing.count();
    if (count == 0) {
        const bool saved = listing.kind == FileListing::Kind::savedGames;
        const std::string line = !listing.prefix().empty() ? "No name begins with " + listing.prefix()
            : saved                                        ? "No saved games yet"
                                                           : "No maps";
        surface.drawText(left, top, fitted(line, left, right).c_str(), textColour, font);
        return;
    }
    const int first = listing.firstInView();
    const int last = std::min(count, first + rowsInView);
    if (count > rowsInView) {
        // first counts from 0 and last is one past the end, so only first gets 1 added.
        const std::string shown
            = std::to_string(first + 1) + "-" + std::to_string(last) + " of " + std::to_string(count);
        surface.drawText(timeX, countY, shown.c_str(), timeColour, font);
    }
    for (int index = first; index < last; ++index)
        drawRow(index, top + (index - first) * rowHeight);
}
