/*
 * Checks which of a troop's four neighbours get a mark, how the marks are drawn as frames and when
 * they blink. The tests write owners into a local occupancy grid, let placeMarkers read it around
 * a troop, and then look at the markers or at the engine's foreground. A drawing shows marks while
 * blinkOn is true, so tests that draw them set it by hand after placing.
 */
#include "battle/OptionHelper.h"
#include "battle/Troop.h"

#include "BattleObjectTest.h"

#include <array>
#include <memory>

namespace {

// Filled in before drawing, so that a pixel drawn as 0 stands out from one that was left alone.
constexpr unsigned paper = 0xFFFFFF;
using Marks = std::array<bool, 4>; // up, left, right, down

class OptionHelperTest : public BattleObjectTest {
protected:
    void SetUp() override {
        BattleObjectTest::SetUp();
        options = std::make_unique<OptionHelper>(&engine);
    }

    // The troop is not entered into occupancy: a test sets just the cells around it that matter.
    Troop at(int column, int row, int owner) {
        return Troop(column, row, &engine, 40, 40, owner, TroopKind::Infantry, true, 100);
    }
    // Cells lie row by row, 32 to a row: (5, 4) is entry 4 * 32 + 5 = 133. The position is not
    // checked, so column must stay in 0 to 31 and row in 0 to 17.
    int& cell(int column, int row) { return occupancy[static_cast<size_t>(row * 32 + column)]; }

    // 32 columns by 18 rows, with 0 for a free cell.
    std::array<int, 576> occupancy {};
    std::unique_ptr<OptionHelper> options;
};

TEST_F(OptionHelperTest, StartsWithoutMarksAtTheTopLeft) {
    EXPECT_EQ(options->markers, (Marks { false, false, false, false }));
    EXPECT_FALSE(options->blinkOn);
    EXPECT_EQ(options->blinkStart, 0);
    EXPECT_EQ(options->x, 0);
    EXPECT_EQ(options->y, 0);
    EXPECT_EQ(options->width, 40);
    EXPECT_EQ(options->height, 40);
}

TEST_F(OptionHelperTest, TheGridsEdgesCloseTheCellsBeyondThem) {
    struct Case {
        int column;
        int row;
        Marks marks;
    };
    // Occupancy is empty here, so a direction can be closed by the grid's limits alone. At (31,
    // 17) right and down would be column 32 and row 18, which leaves up and left.
    const Case cases[] = {
        { 0, 0, { false, false, true, true } },
        { 31, 17, { true, true, false, false } },
        { 31, 0, { false, true, false, true } },
        { 0, 17, { true, false, true, false } },
        { 5, 0, { false, true, true, true } },
        { 5, 17, { true, true, true, false } },
        { 0, 8, { true, false, true, true } },
        { 31, 8, { true, true, false, true } },
        { 5, 5, { true, true, true, true } },
    };
    for (const Case& c : cases) {
        const Troop troop = at(c.column, c.row, 1);
        options->placeMarkers(troop, occupancy.data());
        EXPECT_EQ(options->markers, c.marks) << c.column << "," << c.row;
        EXPECT_EQ(options->x, c.column * 40); // the map cell, without the band above the grid
        EXPECT_EQ(options->y, c.row * 40);
    }
}

TEST_F(OptionHelperTest, OwnTroopsCloseACellWhileEnemiesEmptyAndBlockedCellsAreMarked) {
    cell(5, 4) = 1;
    cell(4, 5) = 2;
    cell(6, 5) = 0;
    cell(5, 6) = 5; // blocked
    // For owner 1 the cell above holds its own side and closes. The enemy on the left, the free
    // cell on the right and the blocked cell below are marked.
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    EXPECT_EQ(options->markers, (Marks { false, true, true, true }));
    // The same grid read for owner 2 closes left instead of up.
    options->placeMarkers(at(5, 5, 2), occupancy.data());
    EXPECT_EQ(options->markers, (Marks { true, false, true, true }));
}

TEST_F(OptionHelperTest, SurroundedByItsOwnSideATroopShowsNoMark) {
    cell(5, 4) = cell(4, 5) = cell(6, 5) = cell(5, 6) = 2;
    options->placeMarkers(at(5, 5, 2), occupancy.data());
    EXPECT_EQ(options->markers, (Marks { false, false, false, false }));
    // With the blink on, an unchanged surface proves that there are no marks, not that they are
    // hidden.
    options->blinkOn = true;
    fill(engine.foreground, paper);
    options->draw();
    EXPECT_TRUE(surfaceIs(engine.foreground, [](int, int) { return paper; }));
}

TEST_F(OptionHelperTest, PlacingAgainForgetsTheOldMarksAndClearingForgetsAll) {
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    // (5, 5) had all four marks, so an up or left mark left over from it would show here.
    options->placeMarkers(at(0, 0, 1), occupancy.data());
    EXPECT_EQ(options->markers, (Marks { false, false, true, true }));
    options->clearMarkers();
    EXPECT_EQ(options->markers, (Marks { false, false, false, false }));
}

TEST_F(OptionHelperTest, EachMarkIsAFrameOnTheNeighbouringCell) {
    // A troop at column 3, row 5: its cell's top-left corner on screen is (120, 280).
    struct Case {
        int open; // the one neighbour left free
        int left;
        int top;
    };
    const Case cases[] = {
        { OptionHelper::Up, 120, 240 },
        { OptionHelper::Left, 80, 280 },
        { OptionHelper::Right, 160, 280 },
        { OptionHelper::Down, 120, 320 },
    };
    for (const Case& c : cases) {
        occupancy.fill(0);
        cell(3, 4) = cell(2, 5) = cell(4, 5) = cell(3, 6) = 1;
        // Indexed by c.open, so the rows must keep the order of Up, Left, Right and Down.
        const int neighbour[4][2] = { { 3, 4 }, { 2, 5 }, { 4, 5 }, { 3, 6 } };
        cell(neighbour[c.open][0], neighbour[c.open][1]) = 0;
        options->placeMarkers(at(3, 5, 1), occupancy.data());
        options->blinkOn = true;
        fill(engine.foreground, paper);
        options->draw();
        // Paper is expected everywhere off the one frame, so a mark on a closed neighbour fails
        // too.
        EXPECT_TRUE(surfaceIs(engine.foreground,
            [&](int x, int y) { return onFrame(c.left, c.top, 40, 40, x, y) ? 0u : paper; }))
            << "direction " << c.open;
    }
}

TEST_F(OptionHelperTest, TheFrameAboveATroopAtColumnThreeRowFiveSpansFrom120And240To160And280) {
    cell(2, 5) = cell(4, 5) = cell(3, 6) = 1;
    options->placeMarkers(at(3, 5, 1), occupancy.data());
    options->blinkOn = true;
    fill(engine.foreground, paper);
    options->draw();
    // Both ends belong to the frame: it runs from 120 through 160, which is 41 pixels.
    for (const auto& [x, y] : { std::pair { 120, 240 }, { 160, 240 }, { 120, 280 }, { 160, 280 } })
        EXPECT_EQ(engine.foreground.rawGetPixel(x, y), 0u) << x << "," << y;
    // One pixel beyond each side, and (123, 243) inside, which shows that the frame is not filled.
    for (const auto& [x, y] :
        { std::pair { 119, 240 }, { 161, 240 }, { 120, 239 }, { 120, 281 }, { 123, 243 } })
        EXPECT_EQ(engine.foreground.rawGetPixel(x, y), paper) << x << "," << y;
}

TEST_F(OptionHelperTest, NothingIsDrawnWhileTheBlinkIsOff) {
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    options->blinkOn = false;
    fill(engine.foreground, paper);
    options->draw();
    EXPECT_TRUE(surfaceIs(engine.foreground, [](int, int) { return paper; }));
}

TEST_F(OptionHelperTest, BlinksLikeTheTroopsAndAsksForItsCellsWhenItTurns) {
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    expectBlinkingByTheRule(*options);
}

TEST_F(OptionHelperTest, WithoutMarksTheBlinkingShowsNothingAndAsksForNothing) {
    options->update(0);
    options->draw();
    for (int time : { 100, 900, 1700, 2500 }) {
        forgetRedraw();
        options->update(time);
        EXPECT_FALSE(engine.redrawNeeded) << time;
    }
    // Still on at 2500, when marks come.
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    // Clears any request made by placing the marks, so that update itself has to ask.
    forgetRedraw();
    options->update(2500);
    EXPECT_TRUE(engine.redrawNeeded);
}

TEST_F(OptionHelperTest, AnswersNoMessageSoTheBattleNeverCountsIt) {
    options->placeMarkers(at(5, 5, 1), occupancy.data());
    // Counts through the message values as integers, from EnablePlayer1 up to Disable.
    for (int code = +TroopMessage::EnablePlayer1; code <= +TroopMessage::Disable; ++code)
        EXPECT_EQ(options->notify(code, 0, 0), 0) << code;
    EXPECT_EQ(options->markers, (Marks { true, true, true, true }));
}

} // namespace
