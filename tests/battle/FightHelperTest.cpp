/*
 * Takes one fight from its arithmetic to the screen and off it again. fight() reads the two troops
 * and the terrain under them, lowers both lives and leaves losses, cells and visibility in the
 * helper. Drawing and the display timer work from that record, so what draw() and update() do
 * depends on the fight before them. The drawing tests compare the whole foreground with a computed
 * image, so a stray pixel fails as surely as a missing one.
 */
#include "battle/FightHelper.h"
#include "battle/GridManage.h"
#include "battle/Troop.h"

#include "BattleObjectTest.h"
#include "TestSurface.h"

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr unsigned paper = 0xFFFFFF;

class FightHelperTest : public BattleObjectTest {
protected:
    void SetUp() override {
        BattleObjectTest::SetUp();
        const std::vector<int> plain(576, +Terrain::Plain);
        grid = std::make_unique<GridManage>(40, 40, 32, 18, plain.data());
        // 80 + 18 * 40 = 800 and 32 * 40 = 1280, so the grid fills the window below a strip of 80
        // pixels. Cell (5, 5) begins at pixel (200, 280).
        grid->originY = 80;
        display = std::make_unique<FightHelper>(&engine);
    }

    std::unique_ptr<Troop> troop(int column, int row, int owner, TroopKind kind, int life) {
        return std::make_unique<Troop>(column, row, &engine, 40, 40, owner, kind, true, life);
    }

    std::unique_ptr<GridManage> grid;
    std::unique_ptr<FightHelper> display;
};

// The sum is cut to a whole number: 14 attacking from a city is 14 + 2.8 = 16.8, so 16, and from a
// mountain 14 - 4.2 = 9.8, so 9. For city, town, mountain and river the rows fit shares of +20,
// +10, -30 and -50 % in attack and +40, +20, +40 and -60 % in defence.
TEST_F(FightHelperTest, TerrainScalesAttackAndDefenceByAddingItsShareOfTheValue) {
    struct Case {
        int value;
        int terrain;
        int attack;
        int defence;
    };
    // Low values can be cut to 0, as 2 * 0.4 = 0.8 is for a defender in a river. 90 - 27 is
    // exactly 63, while 90 * 0.7 in doubles falls just short of it and would be cut to 62.
    const Case cases[] = {
        { 14, +Terrain::Plain, 14, 14 },
        { 14, +Terrain::City, 16, 19 },
        { 14, +Terrain::Town, 15, 16 },
        { 14, +Terrain::Mountain, 9, 19 },
        { 14, +Terrain::River, 7, 5 },
        { 10, +Terrain::City, 12, 14 },
        { 10, +Terrain::Mountain, 7, 14 }, // a mountain defends like a city and costs the attacker 30 %
        { 10, +Terrain::River, 5, 4 },
        { 14, 9, 14, 14 }, // any other terrain fights as plain
        { 14, -1, 14, 14 },
        { 1, +Terrain::Mountain, 0, 1 },
        { 1, +Terrain::River, 0, 0 },
        { 2, +Terrain::River, 1, 0 },
        { 3, +Terrain::River, 1, 1 },
        // Where adding the share and multiplying by 0.7 or 1.4 part ways.
        { 90, +Terrain::Mountain, 63, 126 },
        { 45, +Terrain::City, 54, 63 },
        { 45, +Terrain::Mountain, 31, 63 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FightHelper::scaledAttack(c.value, c.terrain), c.attack) << c.value << " on " << c.terrain;
        EXPECT_EQ(FightHelper::scaledDefence(c.value, c.terrain), c.defence)
            << c.value << " on " << c.terrain;
    }
}

// The expected lives fit this rule on the scaled values: the attacker loses 12 * defence / attack
// and the defender 20 * attack / defence, both cut to whole numbers. At life 100 infantry counts
// 10 and 10, a tank 14 in attack and 12 in defence. A tank on infantry thus loses 12 * 10 / 14 =
// 8.57, so 8, and deals 20 * 14 / 10 = 28.
TEST_F(FightHelperTest, BothSidesLoseLifeAtOnceFromTheRatioOfTheScaledValues) {
    struct Case {
        const char* what;
        TroopKind attackerKind;
        int attackerLife;
        int attackerTerrain;
        TroopKind defenderKind;
        int defenderLife;
        int defenderTerrain;
        int attackerAfter;
        int defenderAfter;
        FightResult result;
    };
    // A value scaled to 0 can't serve as a divisor: its side loses its whole life, and the other
    // side loses nothing unless its own value is 0 too. Otherwise a life may drop below 0. The
    // overrun defender's life of 20 gives defence 2, the loss is 20 * 14 / 2 = 140, and -120
    // remains.
    const Case cases[] = {
        { "infantry on infantry", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::Plain, 88, 80, FightResult::BothSurvive },
        { "tank on infantry", TroopKind::Tank, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::Plain, 92, 72, FightResult::BothSurvive },
        { "infantry on tank", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Tank, 100,
            +Terrain::Plain, 86, 84, FightResult::BothSurvive },
        { "defender in a city", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::City, 84, 86, FightResult::BothSurvive },
        { "defender in a river", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::River, 96, 50, FightResult::BothSurvive },
        { "defender on a mountain", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::Mountain, 84, 86, FightResult::BothSurvive },
        { "defender in a town", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 100,
            +Terrain::Town, 86, 84, FightResult::BothSurvive },
        { "tank from a mountain", TroopKind::Tank, 100, +Terrain::Mountain, TroopKind::Infantry, 100,
            +Terrain::Plain, 87, 82, FightResult::BothSurvive },
        { "from a city", TroopKind::Infantry, 100, +Terrain::City, TroopKind::Infantry, 100, +Terrain::Plain,
            90, 76, FightResult::BothSurvive },
        { "from a town", TroopKind::Infantry, 100, +Terrain::Town, TroopKind::Infantry, 100, +Terrain::Plain,
            90, 78, FightResult::BothSurvive },
        { "from a river", TroopKind::Infantry, 100, +Terrain::River, TroopKind::Infantry, 100,
            +Terrain::Plain, 76, 90, FightResult::BothSurvive },
        { "unknown terrain", TroopKind::Infantry, 100, 9, TroopKind::Infantry, 100, 7, 88, 80,
            FightResult::BothSurvive },
        { "attack 1 from a river", TroopKind::Infantry, 15, +Terrain::River, TroopKind::Infantry, 100,
            +Terrain::Plain, 0, 100, FightResult::AttackerDefeated },
        { "defence 2 in a river", TroopKind::Infantry, 100, +Terrain::Plain, TroopKind::Infantry, 20,
            +Terrain::River, 100, 0, FightResult::DefenderDefeated },
        { "both scaled to 0", TroopKind::Infantry, 10, +Terrain::Mountain, TroopKind::Infantry, 10,
            +Terrain::River, 0, 0, FightResult::BothDefeated },
        { "defender overrun", TroopKind::Tank, 100, +Terrain::Plain, TroopKind::Infantry, 20, +Terrain::Plain,
            99, -120, FightResult::DefenderDefeated },
        { "attacker repelled", TroopKind::Infantry, 10, +Terrain::Plain, TroopKind::Tank, 100,
            +Terrain::Plain, -134, 99, FightResult::AttackerDefeated },
        { "both fall", TroopKind::Infantry, 12, +Terrain::Plain, TroopKind::Infantry, 1, +Terrain::Plain, 0,
            -19, FightResult::BothDefeated },
    };
    for (const Case& c : cases) {
        auto attacker = troop(5, 5, 1, c.attackerKind, c.attackerLife);
        auto defender = troop(6, 5, 2, c.defenderKind, c.defenderLife);
        // Both cells are written for each row, or a fight would take place on the terrain the row
        // before left there.
        grid->setTileValue(5, 5, c.attackerTerrain);
        grid->setTileValue(6, 5, c.defenderTerrain);
        EXPECT_EQ(display->fight(*attacker, *defender, *grid), c.result) << c.what;
        EXPECT_EQ(attacker->life, c.attackerAfter) << c.what;
        EXPECT_EQ(defender->life, c.defenderAfter) << c.what;
        // The recorded loss is the full amount, not capped at the life that was there: 140 for the
        // overrun defender with 20.
        EXPECT_EQ(display->attackerDamage, c.attackerLife - c.attackerAfter) << c.what;
        EXPECT_EQ(display->defenderDamage, c.defenderLife - c.defenderAfter) << c.what;
        EXPECT_TRUE(display->visible) << c.what;
    }
}

// The fight picture: every pixel tells where it came from, and its pixel (1, 1) is the key.
std::uint32_t fightColour(int x, int y) {
    // In an 80 by 40 picture x << 8 | y stays far below 0x800000, so no coordinate can produce the
    // key or the white paper. Pixel (3, 2) becomes 0x800302.
    return x == 1 && y == 1 ? 0x123456u : 0x800000u | static_cast<unsigned>(x << 8 | y);
}

// Which of the two attacks makes no difference to the picture, just where the cells lie. Turned,
// it is 40 wide and 80 high: from an anchor of 160 its row r lands at x = 240 - r, so it covers x
// 201 to 240 and runs down from the top of the upper cell.
TEST_F(FightHelperTest, ThePictureCoversBothCellsFromTheLeftOrUpperOneTurnedWhenTheyStandInAColumn) {
    struct Case {
        int attackerColumn;
        int attackerRow;
        int defenderColumn;
        int defenderRow;
        int anchorX;
        int anchorY;
        int quarterTurns;
    };
    const Case cases[] = {
        { 6, 5, 5, 5, 200, 280, 0 }, // attacker right of the defender: from the defender's cell
        { 5, 5, 6, 5, 200, 280, 0 }, // attacker left: from its own cell
        { 5, 6, 5, 5, 160, 280, 1 }, // attacker below, in column 5: one cell further left, turned
        { 5, 4, 5, 5, 160, 240, 1 }, // attacker above
    };
    display->picture = testPictures::make(80, 40, fightColour);
    display->damageFont = engine.fonts.getFont("no such font.ttf", 18); // no text over the picture
    for (const Case& c : cases) {
        auto attacker = troop(c.attackerColumn, c.attackerRow, 1, TroopKind::Infantry, 100);
        auto defender = troop(c.defenderColumn, c.defenderRow, 2, TroopKind::Infantry, 100);
        display->fight(*attacker, *defender, *grid);
        fill(engine.foreground, paper);
        display->draw();
        EXPECT_TRUE(surfaceIs(engine.foreground,
            [&](int x, int y) {
                // Unturned, picture pixel (j, r) lands at (anchorX + j, anchorY + r); a quarter turn puts it
                // at (anchorX + 80 - r, anchorY + j).
                int j = x - c.anchorX;
                int r = y - c.anchorY;
                // The lambda runs the mapping backwards, from a screen pixel to its source: with
                // the anchor at (160, 280), screen pixel (240, 281) comes from j = 1, r = 0.
                if (c.quarterTurns == 1) {
                    j = y - c.anchorY;
                    r = c.anchorX + 80 - x;
                }
                if (j < 0 || j >= 80 || r < 0 || r >= 40 || fightColour(j, r) == 0x123456u)
                    return paper;
                return fightColour(j, r);
            }))
            << c.attackerColumn << "," << c.attackerRow << " on " << c.defenderColumn << "," << c.defenderRow;
    }
}

// The text begins 10 pixels right of and below its cell's corner, at (210, 290) for cell (5, 5). A
// loss carries a minus sign, but no loss is a bare 0.
TEST_F(FightHelperTest, EachCellShowsItsLossTenPixelsInInTheSmallerFont) {
    struct Case {
        int attackerLife;
        int attackerTerrain;
        int defenderColumn;
        int defenderRow;
        const char* attackerText;
        const char* defenderText;
    };
    const Case cases[] = {
        { 100, +Terrain::Plain, 6, 5, "-12", "-20" },
        { 15, +Terrain::River, 5, 6, "-15", "0" }, // a lethal loss is the whole life that was left
    };
    Font* small = engine.fonts.getFont("Cornerstone Regular.ttf", 18);
    for (const Case& c : cases) {
        auto attacker = troop(5, 5, 1, TroopKind::Infantry, c.attackerLife);
        auto defender = troop(c.defenderColumn, c.defenderRow, 2, TroopKind::Infantry, 100);
        grid->setTileValue(5, 5, c.attackerTerrain);
        display->fight(*attacker, *defender, *grid);
        display->picture = invisiblePicture(80, 40);
        fill(engine.foreground, paper);
        display->draw();

        TestSurface expected(1280, 800, paper);
        expected.surface.drawText(5 * 40 + 10, 5 * 40 + 90, c.attackerText, 0, small);
        expected.surface.drawText(
            c.defenderColumn * 40 + 10, c.defenderRow * 40 + 90, c.defenderText, 0, small);
        // Without this, a font that draws nothing would leave two blank sheets, and they would
        // match.
        ASSERT_GT(expected.count(0), 0);
        EXPECT_TRUE(surfaceIs(engine.foreground, [&](int x, int y) { return expected.at(x, y); }))
            << c.attackerText << " " << c.defenderText;
    }
}

// A shownSince of 0 goes with no running timer. fight() is given no time, so the first update()
// after it supplies the start, here 5000. At 5800 exactly 800 have passed and the picture stays;
// 801 ends it and puts the start back to 0.
TEST_F(FightHelperTest, AFightIsShownFromTheFirstUpdateThatSeesItForEightHundredMilliseconds) {
    EXPECT_FALSE(display->visible);
    display->update(100);
    EXPECT_EQ(display->shownSince, 0);

    auto attacker = troop(5, 5, 1, TroopKind::Infantry, 100);
    auto defender = troop(6, 5, 2, TroopKind::Infantry, 100);
    display->fight(*attacker, *defender, *grid);
    display->update(5000);
    EXPECT_EQ(display->shownSince, 5000);
    display->update(5800);
    EXPECT_TRUE(display->visible);
    EXPECT_EQ(display->shownSince, 5000);
    forgetRedraw();
    display->update(5801);
    EXPECT_FALSE(display->visible);
    EXPECT_EQ(display->shownSince, 0);
    EXPECT_TRUE(engine.redrawNeeded && engine.redrawWholeScreen); // the picture must leave the screen

    // A picture that would show is set here, so the empty foreground proves that draw() is held
    // back by visibility and not by having nothing to paint.
    display->picture = testPictures::make(80, 40, fightColour);
    fill(engine.foreground, paper);
    display->draw();
    EXPECT_TRUE(surfaceIs(engine.foreground, [](int, int) { return paper; }));
}

// The second fight replaces the cells but not the start time, so it gets the rest of the first
// one's span: fought at 5500, it is gone at 5801 instead of lasting until 6300.
TEST_F(FightHelperTest, ASecondFightDuringTheDisplayKeepsTheRunningTimer) {
    auto attacker = troop(5, 5, 1, TroopKind::Tank, 100);
    auto first = troop(6, 5, 2, TroopKind::Infantry, 100);
    auto second = troop(5, 6, 2, TroopKind::Infantry, 100);
    display->fight(*attacker, *first, *grid);
    display->update(5000);
    display->update(5500);
    display->fight(*attacker, *second, *grid);
    EXPECT_EQ(display->defenderColumn, 5);
    EXPECT_EQ(display->defenderRow, 6);
    display->update(5800);
    EXPECT_TRUE(display->visible);
    display->update(5801);
    EXPECT_FALSE(display->visible);
}

TEST_F(FightHelperTest, AnswersNoMessageSoTheBattleNeverCountsIt) {
    for (int code = +TroopMessage::EnablePlayer1; code <= +TroopMessage::Disable; ++code)
        EXPECT_EQ(display->notify(code, 0, 0), 0) << code;
}

} // namespace
