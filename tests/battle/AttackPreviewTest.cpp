/*
 * Tests the text that foretells a fight while the mouse rests on an enemy. Each test lays out a
 * small battle, selects a troop by clicking and hovers over cells, with a pass after each move so
 * that the battle sees the mouse. The preview is then held against the fight that really follows,
 * against cells where a click would not attack, and against the pixels of the status line.
 */
#include "battle/AttackPreview.h"

#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AttackPreviewTest : public BattleFixture {
protected:
    // The mouse moved over the middle of a cell, unzoomed, and one pass for it to be seen.
    void hover(int column, int row) {
        sdlEvents::mouseMove(cellX(column), cellY(row));
        pass();
    }
    FightHelper* fight() const { return dynamic_cast<FightHelper*>(engine.objectAt(PlayState::fightIndex)); }
    // Black pixels of the status line's band from x on, up to the key hint.
    int inkFrom(int x) const {
        // The band is y 25 to 51 and ends before x 595. The mask drops the top byte, so just the
        // colour decides what counts as black.
        int ink = 0;
        for (int y = 25; y < 52; ++y)
            for (int px = x; px < 595; ++px)
                ink += (engine.foreground.rawGetPixel(px, y) & 0xFFFFFF) == 0 ? 1 : 0;
        return ink;
    }
};

// One fight between an attacker at (5, 5) and a defender at (6, 5), with the lives set after the
// battle has started.
struct PreviewCase {
    const char* name;
    int attackerCode;
    int attackerTerrain;
    int attackerLife;
    int defenderCode;
    int defenderTerrain;
    int defenderLife;
    const char* falls; // the ending of the text
};

class PreviewCases : public AttackPreviewTest, public testing::WithParamInterface<PreviewCase> { };

TEST_P(PreviewCases, ShowsWhatTheFightThatFollowsDoes) {
    const PreviewCase& c = GetParam();
    testMaps::Layout layout;
    layout.put(5, 5, c.attackerTerrain, c.attackerCode).put(6, 5, c.defenderTerrain, c.defenderCode);
    layout.troop(0, 0, 1).troop(31, 17, 3); // the battle goes on whoever falls
    ASSERT_NE(start(layout), nullptr);
    setLife(5, 5, c.attackerLife);
    setLife(6, 5, c.defenderLife);
    click(5, 5);
    hover(6, 5);
    // Copied before the second click: the attack clears the preview, and the damage to compare it
    // with exists only once the fight has begun.
    const std::string shown = battle->attackPreview.text();
    EXPECT_EQ(battle->attackPreview.target(), board::cellOf(6, 5));

    click(6, 5);
    // The damage is read from the fight, so the table holds no numbers for it. Losses of 30 and 45
    // with both left standing would read "Fight: you -30, it -45".
    const std::string expected = "Fight: you -" + std::to_string(fight()->attackerDamage) + ", it -"
        + std::to_string(fight()->defenderDamage) + c.falls;
    EXPECT_EQ(shown, expected);
    pass();
    EXPECT_EQ(battle->attackPreview.text(), "") << "the attack ended the selection";
}

// The endings are written by hand, and low lives bring them about: 10 for the defender that falls,
// 12 for the attacker that falls, 12 and 2 where both do.
INSTANTIATE_TEST_SUITE_P(Fights, PreviewCases,
    testing::Values(PreviewCase { "InfantryOnPlainBothStand", 1, 0, 100, 3, 0, 100, "" },
        PreviewCase { "TankFromACityBeatsWeakInfantry", 2, 1, 100, 3, 0, 10, ", it falls" },
        PreviewCase { "WeakInfantryFromTheRiverFalls", 1, 4, 12, 4, 3, 100, ", you fall" },
        PreviewCase { "BothFall", 1, 0, 12, 3, 0, 2, ", both fall" },
        PreviewCase { "TankOnAMountainAgainstATankInTown", 2, 3, 70, 4, 2, 90, "" },
        PreviewCase { "InfantryOnTheRiverAgainstAHurtTank", 1, 4, 50, 4, 4, 40, "" }),
    [](const testing::TestParamInfo<PreviewCase>& param) { return std::string(param.param.name); });

TEST_F(AttackPreviewTest, NothingIsAddedWhereTheNextStepWouldNotAttack) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(4, 5, 2).troop(6, 5, 3).troop(6, 6, 3).troop(7, 5, 4).put(5, 4, 0, 5);
    ASSERT_NE(start(layout), nullptr);
    hover(6, 5);
    EXPECT_EQ(battle->attackPreview.text(), "") << "nothing selected";
    click(5, 5);
    // In order: an own troop, an enemy on the diagonal, an enemy two cells away, an empty
    // neighbour, the cell with code 5 and the selected troop itself.
    for (const auto& [column, row] :
        { std::pair { 4, 5 }, { 6, 6 }, { 7, 5 }, { 5, 6 }, { 5, 4 }, { 5, 5 } }) {
        hover(column, row);
        EXPECT_EQ(battle->attackPreview.text(), "") << column << ", " << row;
    }
    // On the enemy's cell but on its edge, where a click is no attack.
    sdlEvents::mouseMove(6 * 40, cellY(5));
    pass();
    EXPECT_EQ(battle->attackPreview.text(), "");
    // The middle of the same cell does bring the text, so the empty results above come from where
    // the mouse was and not from a preview that never appears.
    hover(6, 5);
    EXPECT_NE(battle->attackPreview.text(), "");
}

TEST_F(AttackPreviewTest, IsWrittenAfterTheStatusLineAndOnlyWhilePointedAt) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 5, 3).troop(0, 0, 1);
    ASSERT_NE(start(layout), nullptr);
    hover(6, 5);
    char status[80];
    troopIn(6, 5)->statusText(status, sizeof status);
    // Ink from two pixels past this point on belongs to whatever is written after the status line.
    const int statusEnd = Troop::statusX + engine.defaultFont->textWidth(status);
    EXPECT_EQ(inkFrom(statusEnd + 2), 0) << "without a selection the status line stands alone";
    const int statusInk = inkFrom(0);
    // Rules out a line that was not drawn at all, for which the later comparison would hold at
    // zero.
    EXPECT_GT(statusInk, 100);

    click(5, 5);
    hover(6, 5);
    EXPECT_GT(inkFrom(statusEnd + 2), 100) << "the preview after the status line";
    // Total ink less the ink past the cut leaves the status line's own: 300 before would have to
    // be 300 again when 520 are counted and 220 lie past the cut.
    EXPECT_EQ(inkFrom(0) - inkFrom(statusEnd + 2), statusInk) << "the design's text is unchanged";

    hover(5, 10);
    EXPECT_EQ(inkFrom(0), 0) << "the mouse on empty ground: no status line, no preview";
}

} // namespace
