// Clicks that reach the battle through the engine, zoomed and panned, near the grid's left edge: a
// position left of the grid rounds down to the column before the first, never into the first.
#include "BattleFixture.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>

namespace {

// Everything this file reads of the battle, in one place: which side holds a cell (0 for none) and
// whether a troop is selected.
struct Seen {
    int side;
    bool selecting;
};

Seen look(const PlayState& battle, int column, int row) {
    return { battle.occupancyAt(column, row), battle.selectedTroop() != nullptr };
}

struct Case {
    const char* name;
    int column, row; // the troop's cell
    int x, y; // the second click, in window pixels
    int endColumn, endRow; // where the troop stands after it
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class GridClickTest : public BattleFixture, public testing::WithParamInterface<Case> {
protected:
    void key(SDL_Keycode code) {
        sdlEvents::keyDown(code);
        sdlEvents::keyUp(code);
        pass();
    }

    // A press at a window pixel, which at the window's own size is the screen's.
    void press(int x, int y) {
        sdlEvents::mouseDown(x, y);
        sdlEvents::mouseUp(x, y);
        pass();
    }
};

// Plain division would turn a click just left of the grid into one on its first column: a step for
// a troop in column 1 on the same row, or for one in column 0 on the row above.
TEST_P(GridClickTest, AClickLeftOfTheGridNeverReachesItsFirstColumn) {
    const Case& c = GetParam();
    testMaps::Layout layout;
    layout.troop(c.column, c.row, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    key(SDLK_q);
    // The arrow keys stop where the field's edge meets the window's, so nothing the player does gets a
    // click left of the grid; a pan set from outside the battle still must not turn one into a click
    // on its first column.
    engine.translation.setOffset(20, 0);
    engine.requestFullRedraw();
    pass();
    press((cellX(c.column) + 20) * 2, cellY(c.row) * 2);
    ASSERT_TRUE(look(*battle, c.column, c.row).selecting);

    press(c.x, c.y);
    for (int row = c.row - 1; row <= c.row + 1; ++row)
        for (int column = 0; column <= 2; ++column)
            EXPECT_EQ(look(*battle, column, row).side, column == c.endColumn && row == c.endRow ? 1 : 0)
                << "cell " << column << "," << row;
    expectSoundArray();
}

// Zoomed to twice the size and shifted 20 pixels right, window column x shows column x / 2 - 20 of
// the battle: window columns 0 to 39 lie left of the grid, 40 is its first pixel.
INSTANTIATE_TEST_SUITE_P(ZoomedAndPanned, GridClickTest,
    testing::Values(Case { "BesideTheTroopInColumn1", 1, 5, 10, 600, 1, 5 },
        Case { "OnePixelLeftOfTheGrid", 1, 5, 38, 600, 1, 5 },
        Case { "OnTheGridsFirstPixel", 1, 5, 40, 600, 0, 5 },
        Case { "AboveAndBesideTheTroopInColumn0", 0, 5, 10, 520, 0, 5 }),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

} // namespace
