/*
 * These tests drive one Troop at a time against the fixture's engine and look at its fields, its
 * answers to messages and the pixels it draws. A test usually builds a troop, sets its state
 * directly or through mouseMoved and notify, then calls update or draw and compares the foreground
 * with what a rule predicts. Drawing tests first fill the foreground with a plain paper colour, so
 * stray pixels show. Where only the frame or the status line matters, an invisible picture
 * replaces the troop's own.
 */
#include "battle/Troop.h"

#include "BattleObjectTest.h"
#include "TestSurface.h"

#include <climits>
#include <memory>
#include <string>

namespace {

// White background for the drawing tests. The frame and the status text are drawn in colour 0, so
// they stand out against it.
constexpr unsigned paper = 0xFFFFFF;

class TroopTest : public BattleObjectTest {
protected:
    // Builds a troop on 40 by 40 pixel tiles, tied to the fixture's engine. It starts unable to
    // move, so a test about moving or the frame must set canMove or send an enabling message
    // first.
    std::unique_ptr<Troop> troop(int column, int row, int owner, TroopKind kind, int life = 100) {
        return std::make_unique<Troop>(column, row, &engine, 40, 40, owner, kind, true, life);
    }

    // The band above the grid as it should look with only this text drawn at (25, 25) in the default
    // font; fails when the text leaves no ink, so that a missing font cannot pass for a match.
    testing::AssertionResult bandShows(const char* text) {
        TestSurface expected(1280, 80, paper);
        expected.surface.drawText(25, 25, text, 0, engine.defaultFont);
        if (expected.count(0) == 0)
            return testing::AssertionFailure() << "no ink for " << text;
        // All 1280 by 80 pixels are compared, so extra ink fails just as missing ink does. The
        // message names the first pixel that differs.
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 1280; ++x)
                if (engine.foreground.rawGetPixel(x, y) != expected.at(x, y))
                    return testing::AssertionFailure() << text << ": differs at (" << x << ", " << y << ")";
        return testing::AssertionSuccess();
    }
};

TEST_F(TroopTest, StandsOnItsCellTwoRowsBelowTheWindowTop) {
    auto tank = troop(3, 5, 2, TroopKind::Tank, 77);
    // The left edge is column * 40, here 3 * 40 = 120. The top is row * 40 + 80, here 5 * 40 + 80
    // = 280, because the band above the grid takes 80 pixels.
    EXPECT_EQ(tank->x, 120);
    EXPECT_EQ(tank->y, 280);
    EXPECT_EQ(tank->width, 40);
    EXPECT_EQ(tank->height, 40);
    EXPECT_EQ(tank->drawOffsetX, 0);
    EXPECT_EQ(tank->drawOffsetY, 0);
    EXPECT_EQ(tank->column, 3);
    EXPECT_EQ(tank->row, 5);
    EXPECT_EQ(tank->life, 77);
    EXPECT_EQ(tank->getOwner(), 2);
    EXPECT_EQ(tank->getKind(), TroopKind::Tank);
    EXPECT_FALSE(tank->canMove);
    EXPECT_FALSE(tank->selectionActive);
    EXPECT_FALSE(tank->blinkOn);
    EXPECT_FALSE(tank->hover);
    EXPECT_EQ(tank->blinkStart, 0);

    // The last cell of the board gives 31 * 40 = 1240 and 17 * 40 + 80 = 760, so its tile ends at
    // 1280 by 800.
    auto corner = troop(31, 17, 1, TroopKind::Infantry);
    EXPECT_EQ(corner->x, 1240);
    EXPECT_EQ(corner->y, 760);
}

TEST_F(TroopTest, PictureFollowsKindAndOwner) {
    struct Case {
        int owner;
        TroopKind kind;
        const char* path;
    };
    const Case cases[] = {
        { 1, TroopKind::Infantry, "images/infantry1.png" },
        { 2, TroopKind::Infantry, "images/infantry2.png" }, { 1, TroopKind::Tank, "images/tank1.png" },
        { 2, TroopKind::Tank, "images/tank2.png" },
        { 3, TroopKind::Infantry, "images/infantry2.png" }, // any owner but 1 is player 2
        { 1, static_cast<TroopKind>(7), "images/tank1.png" }, // any kind but 1 is a tank
    };
    for (const Case& c : cases) {
        auto unit = troop(0, 0, c.owner, c.kind);
        // This has to stop the test on failure, because the next line reads through imageData.
        ASSERT_TRUE(unit->picture.exists()) << c.path;
        EXPECT_EQ(unit->picture.imageData->path, c.path);
    }
}

TEST_F(TroopTest, AttackDefenceAndStepsFollowKindAndLife) {
    // Infantry has life * 10 / 100 for both attack and defence, while a tank has life * 10 / 70
    // for attack and life * 10 / 80 for defence. Integer division truncates, so a full tank gets
    // 14 and 12, and results below 1 are raised to 1. Steps depend on the kind alone and do not
    // drop with life.
    struct Case {
        TroopKind kind;
        int life;
        int attack;
        int defend;
        int steps;
    };
    const Case cases[] = {
        { TroopKind::Infantry, 100, 10, 10, 2 }, { TroopKind::Tank, 100, 14, 12, 3 },
        { TroopKind::Infantry, 9, 1, 1, 2 }, // 90 / 100 = 0, raised to 1
        { TroopKind::Tank, 7, 1, 1, 3 }, // 70 / 70 = 1; 70 / 80 = 0, raised to 1
        { TroopKind::Tank, 55, 7, 6, 3 }, // 7.86 and 6.875, truncated
        { TroopKind::Infantry, 0, 1, 1, 2 },
        { static_cast<TroopKind>(3), 100, 14, 12, 4 }, // any other kind fights as a tank and steps kind + 1
    };
    for (const Case& c : cases) {
        auto unit = troop(0, 0, 1, c.kind, c.life);
        EXPECT_EQ(unit->getAttack(), c.attack) << static_cast<int>(c.kind) << " " << c.life;
        EXPECT_EQ(unit->getDefend(), c.defend) << static_cast<int>(c.kind) << " " << c.life;
        EXPECT_EQ(unit->getSteps(), c.steps) << static_cast<int>(c.kind) << " " << c.life;
    }
}

TEST_F(TroopTest, BlinksEightHundredMillisecondsOnAndOffAndAsksForItsCellWhenItTurns) {
    auto unit = troop(0, 0, 1, TroopKind::Infantry);
    // A new troop may not move, and the frame that blinks is shown only for one that may.
    unit->canMove = true;
    expectBlinkingByTheRule(*unit);
}

TEST_F(TroopTest, ANewLookAsksForTheWholeScreenAndIsDueAtTheNextUpdate) {
    auto unit = troop(3, 4, 1, TroopKind::Infantry);
    // The first update and draw settle the look of the new troop, so that what is asked for later
    // comes from the changes below.
    unit->update(0);
    unit->draw();
    // Each change of what the troop shows, from the look it was drawn with.
    struct Case {
        const char* what;
        void (*change)(Troop&);
    };
    // The changes build on one another, as all of them act on the same troop. The loss of life
    // must come while the mouse is still over the tile, because only then is the life on show.
    const Case cases[] = {
        { "moved", [](Troop& t) { t.x += 40; } },
        { "hovered", [](Troop& t) { t.mouseMoved(t.x + 20, t.y + 20); } },
        { "hurt while hovered", [](Troop& t) { t.life -= 10; } },
        { "left", [](Troop& t) { t.mouseMoved(0, 0); } },
    };
    for (const Case& c : cases) {
        c.change(*unit);
        // Getting back the tick that was passed in means the change is due at once. Ticks 0 and 10
        // are also far below the 800 milliseconds of a blink, so no blink can cause the request.
        EXPECT_EQ(unit->nextChangeDue(10), 10) << c.what;
        forgetRedraw();
        unit->update(10);
        EXPECT_TRUE(engine.redrawNeeded && engine.redrawWholeScreen) << c.what;
        unit->draw();
        forgetRedraw();
        // A second update at the same tick must stay quiet once the new look has been drawn, or an
        // idle window would redraw without end.
        unit->update(10);
        EXPECT_FALSE(engine.redrawNeeded) << c.what << ", drawn";
    }
    // Hurt while nobody reads its status line: the picture stays the same.
    unit->life -= 10;
    unit->update(10);
    EXPECT_FALSE(engine.redrawNeeded);
}

TEST_F(TroopTest, ThePictureIsDrawnAtItsPositionWithoutItsKeyColour) {
    auto unit = troop(3, 5, 1, TroopKind::Infantry);
    // Red comes from x and blue from y, so the ordinary pixels all differ and a shifted or
    // mirrored picture is noticed. Pixel (0, 0) is 0x010000 and pixel (2, 5) would be 0x030005,
    // but its sum of 11 leaves 4 when divided by 7, which makes it a key pixel.
    const auto colourAt
        = [](int x, int y) { return (x * 3 + y) % 7 == 4 ? 0xFFFFFEu : 0x010000u * (x + 1) + y; };
    unit->picture = testPictures::make(40, 40, colourAt); // pixel (1, 1) is 0xFFFFFE
    fill(engine.foreground, paper);
    unit->draw();
    EXPECT_TRUE(surfaceIs(engine.foreground, [&](int x, int y) {
        const bool onTile = x >= 120 && x < 160 && y >= 280 && y < 320;
        // Pixels in the key colour must leave the paper visible. The key, 0xFFFFFE, differs from
        // the paper by one, so painting it by mistake would still be caught.
        if (!onTile || colourAt(x - 120, y - 280) == 0xFFFFFEu)
            return paper;
        return colourAt(x - 120, y - 280);
    }));
}

TEST_F(TroopTest, TheFrameShowsOnlyWhileItMayMoveNothingIsSelectedAndTheBlinkIsOn) {
    struct Case {
        bool selectionActive;
        bool canMove;
        bool blinkOn;
    };
    // The first case meets all three conditions and each of the others breaks exactly one, so a
    // condition that is ignored shows up by itself.
    const Case cases[]
        = { { false, true, true }, { true, true, true }, { false, false, true }, { false, true, false } };
    for (const Case& c : cases) {
        auto unit = troop(3, 5, 1, TroopKind::Infantry);
        unit->picture = invisiblePicture(40, 40);
        unit->selectionActive = c.selectionActive;
        unit->canMove = c.canMove;
        unit->blinkOn = c.blinkOn;
        fill(engine.foreground, paper);
        unit->draw();
        const bool shown = !c.selectionActive && c.canMove && c.blinkOn;
        EXPECT_TRUE(surfaceIs(engine.foreground,
            [shown](int x, int y) { return shown && onFrame(120, 280, 40, 40, x, y) ? 0u : paper; }))
            << c.selectionActive << c.canMove << c.blinkOn;
    }
}

TEST_F(TroopTest, AnotherTroopsSelectionHidesTheFrameUntilItEnds) {
    auto unit = troop(0, 0, 1, TroopKind::Infantry);
    unit->picture = invisiblePicture(40, 40);
    // For a troop of player 1 this message sets canMove, the first thing the frame needs.
    unit->notify(+TroopMessage::EnablePlayer1, 0, 0);
    // The blink is set by hand because update, which would turn it with time, is not called here.
    unit->blinkOn = true;
    const auto frameShown = [&] {
        fill(engine.foreground, paper);
        unit->draw();
        // Cell (0, 0) has its top left corner at (0, 80), which lies on the frame. With the
        // invisible picture, black there can only come from the frame.
        return engine.foreground.rawGetPixel(0, 80) == 0u;
    };
    EXPECT_TRUE(frameShown());
    unit->notify(+TroopMessage::SelectionStarted, 0, 0);
    EXPECT_FALSE(frameShown());
    unit->notify(+TroopMessage::SelectionEnded, 0, 0);
    EXPECT_TRUE(frameShown());
}

TEST_F(TroopTest, HoverCountsOnlyStrictlyInsideTheTile) {
    struct Case {
        int x;
        int y;
        bool hover;
    };
    // The rule is 120 < x < 160 and 280 < y < 320, so the tile's own first column and first row of
    // pixels do not count. The same troop goes through all the points, which also checks that
    // hover is cleared again.
    const Case cases[] = { { 140, 300, true }, { 120, 300, false }, { 121, 300, true }, { 159, 300, true },
        { 160, 300, false }, { 140, 280, false }, { 140, 281, true }, { 140, 319, true }, { 140, 320, false },
        { 120, 280, false }, { 500, 500, false } };
    auto unit = troop(3, 5, 1, TroopKind::Infantry); // tile (120, 280) to (159, 319)
    for (const Case& c : cases) {
        unit->mouseMoved(c.x, c.y);
        EXPECT_EQ(unit->hover, c.hover) << c.x << "," << c.y;
    }
}

TEST_F(TroopTest, HoverShowsTheStatusLineAboveTheGrid) {
    struct Case {
        TroopKind kind;
        int life;
        const char* text;
    };
    const Case cases[] = {
        { TroopKind::Infantry, 100, "Life: 100, Attack: 10, Defend: 10" },
        { TroopKind::Tank, 100, "Life: 100, Attack: 14, Defend: 12" },
        { TroopKind::Tank, 55, "Life: 55, Attack: 7, Defend: 6" },
        { TroopKind::Infantry, 9, "Life: 9, Attack: 1, Defend: 1" },
    };
    for (const Case& c : cases) {
        auto unit = troop(3, 5, 1, c.kind, c.life);
        unit->picture = invisiblePicture(40, 40);
        // This is the middle of the tile of cell (3, 5), well away from the edges that do not
        // count as hovering.
        unit->mouseMoved(140, 300);
        fill(engine.foreground, paper);
        unit->draw();
        EXPECT_TRUE(bandShows(c.text));
    }
}

TEST_F(TroopTest, NoStatusLineWithoutHover) {
    auto unit = troop(3, 5, 1, TroopKind::Infantry);
    unit->picture = invisiblePicture(40, 40);
    unit->mouseMoved(140, 300);
    // The point (120, 300) is on the tile's left edge, which counts as outside. The whole
    // foreground must then stay paper, not just the band with the text.
    unit->mouseMoved(120, 300);
    fill(engine.foreground, paper);
    unit->draw();
    EXPECT_TRUE(surfaceIs(engine.foreground, [](int, int) { return paper; }));
}

TEST_F(TroopTest, MessagesSetAndAnswerAsTheTableSays) {
    // One message with the state before and after it. An enabling message sets canMove to whether
    // the owner matches, so it also takes the right to move away from the other player's troops.
    // The questions answer 1 or 0 and change nothing, and the unknown codes 9 and -1 answer 0 and
    // change nothing either.
    struct Case {
        int owner;
        int life;
        bool canMove;
        int code;
        int answer;
        bool canMoveAfter;
    };
    const Case cases[] = {
        { 1, 100, false, +TroopMessage::EnablePlayer1, 0, true },
        { 2, 100, true, +TroopMessage::EnablePlayer1, 0, false },
        { 2, 100, false, +TroopMessage::EnablePlayer2, 0, true },
        { 1, 100, true, +TroopMessage::EnablePlayer2, 0, false },
        { 3, 100, false, +TroopMessage::EnablePlayer2, 0, false }, // the messages want owner 2 exactly
        { 1, 100, false, +TroopMessage::IsAlivePlayer1, 1, false },
        { 1, 0, true, +TroopMessage::IsAlivePlayer1, 0, true },
        { 2, 100, false, +TroopMessage::IsAlivePlayer1, 0, false },
        { 1, -4, false, +TroopMessage::IsAlivePlayer1, 1, false }, // only a life of exactly 0 counts as gone
        { 2, 100, false, +TroopMessage::IsAlivePlayer2, 1, false },
        { 2, 0, false, +TroopMessage::IsAlivePlayer2, 0, false },
        { 1, 100, false, +TroopMessage::IsAlivePlayer2, 0, false },
        { 3, 100, false, +TroopMessage::IsAlivePlayer2, 0, false },
        { 1, 100, true, +TroopMessage::CanMovePlayer1, 1, true },
        { 1, 100, false, +TroopMessage::CanMovePlayer1, 0, false },
        { 2, 100, true, +TroopMessage::CanMovePlayer1, 0, true },
        { 2, 100, true, +TroopMessage::CanMovePlayer2, 1, true },
        { 2, 100, false, +TroopMessage::CanMovePlayer2, 0, false },
        { 1, 100, true, +TroopMessage::CanMovePlayer2, 0, true },
        { 1, 100, true, +TroopMessage::Disable, 0, false },
        { 2, 100, false, +TroopMessage::Disable, 0, false },
        { 1, 100, true, +TroopMessage::SelectionStarted, 0, true },
        { 1, 100, true, +TroopMessage::SelectionEnded, 0, true },
        { 1, 100, true, 9, 0, true },
        { 1, 100, true, -1, 0, true },
    };
    for (const Case& c : cases) {
        auto unit = troop(0, 0, c.owner, TroopKind::Infantry, c.life);
        unit->canMove = c.canMove;
        // The selection starts out on only for the message that ends one, so both selection
        // messages have something to change. For the other codes it must stay off.
        const bool selectionBefore = c.code == +TroopMessage::SelectionEnded;
        unit->selectionActive = selectionBefore;
        EXPECT_EQ(unit->notify(c.code, 5, 6), c.answer) << "owner " << c.owner << " code " << c.code;
        EXPECT_EQ(unit->canMove, c.canMoveAfter) << "owner " << c.owner << " code " << c.code;
        EXPECT_EQ(unit->life, c.life);
        const bool selectionAfter = c.code == +TroopMessage::SelectionStarted
            ? true
            : (c.code == +TroopMessage::SelectionEnded ? false : selectionBefore);
        EXPECT_EQ(unit->selectionActive, selectionAfter) << "code " << c.code;
    }
}

} // namespace
