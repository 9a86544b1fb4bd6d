#include "battle/FightHelper.h"

#include "battle/GridManage.h"
#include "battle/Troop.h"
#include "engine/BaseEngine.h"
#include "graphics/DrawingSurface.h"
#include "graphics/ImageManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int cellSize = 40;
constexpr int mapTop = 80;

// The ratio of two scaled values times a factor, truncated toward zero, in single precision. Held to
// the int range: a saved game may restore lives far above 100.
int damage(int numerator, int denominator, float factor) {
    const float value = static_cast<float>(numerator) / static_cast<float>(denominator) * factor;
    if (value >= 2147483648.0f)
        return INT_MAX;
    return static_cast<int>(value);
}

// Without wrapping, whatever life a saved game restored.
void loseLife(Troop& troop, int lost) {
    troop.life
        = static_cast<int>(std::max<std::int64_t>(static_cast<std::int64_t>(troop.life) - lost, INT_MIN));
}

// A lethal damage takes exactly the life that is left.
int lethal(const Troop& troop) {
    return std::max(troop.life, 0);
}

// value + value * share, truncated toward zero; any terrain the table does not know fights as plain.
// Adding a negative share gives the same double as subtracting its size.
int scaled(int value, int terrain, const double (&share)[5]) {
    if (terrain <= Plain || terrain > River)
        return value;
    const double base = value;
    return static_cast<int>(base + base * share[terrain]);
}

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

int FightHelper::scaledAttack(int attack, int terrain) {
    // Plain, city, town, mountain, river.
    static constexpr double share[] = { 0.0, 0.2, 0.1, -0.3, -0.5 };
    return scaled(attack, terrain, share);
}

int FightHelper::scaledDefence(int defence, int terrain) {
    static constexpr double share[] = { 0.0, 0.4, 0.2, 0.4, -0.6 };
    return scaled(defence, terrain, share);
}

FightResult FightHelper::fight(Troop& attacker, Troop& defender, const GridManage& grid) {
    visible = true;
    attackerColumn = attacker.column;
    attackerRow = attacker.row;
    defenderColumn = defender.column;
    defenderRow = defender.row;

    const int attack = scaledAttack(attacker.getAttack(), grid.tileValue(attackerColumn, attackerRow));
    const int defence = scaledDefence(defender.getDefend(), grid.tileValue(defenderColumn, defenderRow));
    if (attack == 0 || defence == 0) {
        // A side with nothing left to fight with falls; the other loses nothing unless it fell too.
        attackerDamage = attack == 0 ? lethal(attacker) : 0;
        defenderDamage = defence == 0 ? lethal(defender) : 0;
    } else {
        attackerDamage = damage(defence, attack, 12.0f);
        defenderDamage = damage(attack, defence, 20.0f);
    }
    loseLife(attacker, attackerDamage);
    loseLife(defender, defenderDamage);

    const bool attackerStands = attacker.life > 0;
    const bool defenderStands = defender.life > 0;
    if (attackerStands)
        return defenderStands ? BothSurvive : DefenderDefeated;
    return defenderStands ? AttackerDefeated : BothDefeated;
}

FightHelper::Look FightHelper::look() const {
    if (!visible)
        return {};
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
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(shownSince) + showMillis + 1, noChangeDue - 1));
}
