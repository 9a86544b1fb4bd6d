/*
 * Settles a fight between two troops, lowers their life and paints the fight over both cells for a
 * limited time. fight() passes the outcome to show(), which only stores it. Later passes paint it
 * in draw(), which keeps a snapshot, while update() runs the clock, hides the fight and asks for a
 * redraw when the snapshot no longer matches.
 */
#include "battle/FightHelper.h"

#include "battle/GridManage.h"
#include "battle/Troop.h"
#include "engine/BaseEngine.h"
#include "graphics/DrawingSurface.h"
#include "graphics/ImageManager.h"

#include <cstdint>
#include <cstdio>

namespace {

using board::cellSize;
using board::mapTop;

// A loss of 7 reads "-7", none a plain "0".
void drawLoss(DrawingSurface& surface, int column, int row, int lost, Font* font) {
    char text[16];
    if (lost == 0)
        std::snprintf(text, sizeof text, "0");
    else
        std::snprintf(text, sizeof text, "-%d", lost);
    surface.drawText(column * cellSize + 10, row * cellSize + mapTop + 10, text, 0, font);
}

} // namespace

FightHelper::FightHelper(BaseEngine* owner)
    : DisplayableObject(owner, 0, 0, true)
    , picture(ImageManager::loadImage("images/fight.jpg", false))
    , damageFont(owner != nullptr ? owner->fonts.getFont("Cornerstone Regular.ttf", 18) : nullptr) {
    visible = false; // nothing to show before the first fight
}

FightResult FightHelper::fight(Troop& attacker, Troop& defender, const GridManage& grid) {
    // Both losses come from the life before the fight, so neither may be lowered until the outcome
    // is known.
    const FightOutcome outcome
        = Combat::resolve(attacker.kind, attacker.life, grid.tileValue(attacker.column, attacker.row),
            defender.kind, defender.life, grid.tileValue(defender.column, defender.row));
    show(attacker.column, attacker.row, defender.column, defender.row, outcome);
    attacker.life -= outcome.attackerDamage;
    defender.life -= outcome.defenderDamage;
    return outcome.result;
}

void FightHelper::show(int fromColumn, int fromRow, int toColumn, int toRow, const FightOutcome& outcome) {
    visible = true;
    attackerColumn = fromColumn;
    attackerRow = fromRow;
    defenderColumn = toColumn;
    defenderRow = toRow;
    attackerDamage = outcome.attackerDamage;
    defenderDamage = outcome.defenderDamage;
}

FightHelper::Look FightHelper::look() const {
    if (!visible)
        return {};
    // The leading 1 marks a shown fight, so it can never equal the all-zero value of a hidden one.
    return { 1, attackerColumn, attackerRow, defenderColumn, defenderRow, attackerDamage, defenderDamage };
}

void FightHelper::draw() {
    drawn = look();
    if (!visible)
        return;
    // The picture spans both cells from the left or upper one; turned, it is anchored one cell further
    // left to make up for the shift the quarter turn applies.
    struct Anchor {
        int column;
        int row;
        int quarterTurns;
    };
    // An attacker at column 4, row 2 above its defender gives column 3, row 2, turned; side by
    // side at columns 4 and 5 gives column 4, unturned, whichever attacks.
    Anchor anchor { attackerColumn - 1, attackerRow, 1 }; // the attacker above the defender
    if (attackerColumn == defenderColumn + 1)
        anchor = { defenderColumn, defenderRow, 0 };
    else if (defenderColumn == attackerColumn + 1)
        anchor = { attackerColumn, attackerRow, 0 };
    else if (attackerRow == defenderRow + 1)
        anchor = { defenderColumn - 1, defenderRow, 1 };
    DrawingSurface& surface = engine->foreground;
    picture.drawImageWithEffects(surface, 0, 0, anchor.column * cellSize, anchor.row * cellSize + mapTop,
        picture.getWidth(), picture.getHeight(), anchor.quarterTurns, 1, 1, 100, -1, -1, -1, -1);
    drawLoss(surface, attackerColumn, attackerRow, attackerDamage, damageFont);
    drawLoss(surface, defenderColumn, defenderRow, defenderDamage, damageFont);
}

void FightHelper::update(int time) {
    if (visible) {
        // Zero means the clock has not started, since show() is given no time. With showMillis at
        // 800, a fight started at 1000 stays up at 1800 and goes at 1801.
        if (shownSince == 0) {
            shownSince = time;
        } else if (static_cast<std::int64_t>(time) > static_cast<std::int64_t>(shownSince) + showMillis) {
            visible = false;
            shownSince = 0;
        }
    }
    // Shown, hidden or another fight: the fight must come and go even if nothing else moves.
    if (drawn != look())
        requestFullRedraw();
}

int FightHelper::nextChangeDue(int time) {
    if (drawn != look() || (visible && shownSince == 0))
        return time;
    if (!visible)
        return noChangeDue;
    // The extra 1 matches the strict comparison in update(), and the cap keeps a real due time
    // from reading as noChangeDue.
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(shownSince) + showMillis + 1, noChangeDue - 1));
}
