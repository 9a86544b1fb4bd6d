#include "battle/Combat.h"

#include <algorithm>

namespace {

int strength(int life, int divisor) {
    return std::max(life * 10 / divisor, 1);
}

// The ratio of two scaled values times a factor, truncated toward zero, in single precision.
int damage(int numerator, int denominator, float factor) {
    return static_cast<int>(static_cast<float>(numerator) / static_cast<float>(denominator) * factor);
}

// value + value * share, truncated toward zero; any terrain the table does not know fights as plain.
// Adding a negative share gives the same double as subtracting its size.
int scaled(int value, int terrain, const double (&share)[5]) {
    if (terrain <= static_cast<int>(Terrain::Plain) || terrain > static_cast<int>(Terrain::River))
        return value;
    const double base = value;
    return static_cast<int>(base + base * share[terrain]);
}

} // namespace

int Combat::attackOf(TroopKind kind, int life) {
    return strength(life, kind == TroopKind::Infantry ? 100 : 70);
}

int Combat::defenceOf(TroopKind kind, int life) {
    return strength(life, kind == TroopKind::Infantry ? 100 : 80);
}

int Combat::scaledAttack(int attack, int terrain) {
    // Plain, city, town, mountain, river.
    static constexpr double share[] = { 0.0, 0.2, 0.1, -0.3, -0.5 };
    return scaled(attack, terrain, share);
}

int Combat::scaledDefence(int defence, int terrain) {
    static constexpr double share[] = { 0.0, 0.4, 0.2, 0.4, -0.6 };
    return scaled(defence, terrain, share);
}

FightOutcome Combat::resolve(TroopKind attackerKind, int attackerLife, int attackerTerrain,
    TroopKind defenderKind, int defenderLife, int defenderTerrain) {
    const int attack = scaledAttack(attackOf(attackerKind, attackerLife), attackerTerrain);
    const int defence = scaledDefence(defenceOf(defenderKind, defenderLife), defenderTerrain);
    FightOutcome outcome;
    if (attack == 0 || defence == 0) {
        // A side with nothing left to fight with falls; the other loses nothing unless it fell too.
        outcome.attackerDamage = attack == 0 ? attackerLife : 0;
        outcome.defenderDamage = defence == 0 ? defenderLife : 0;
    } else {
        outcome.attackerDamage = damage(defence, attack, 12.0f);
        outcome.defenderDamage = damage(attack, defence, 20.0f);
    }
    const bool attackerStands = attackerLife - outcome.attackerDamage > 0;
    const bool defenderStands = defenderLife - outcome.defenderDamage > 0;
    if (attackerStands)
        outcome.result = defenderStands ? FightResult::BothSurvive : FightResult::DefenderDefeated;
    else
        outcome.result = defenderStands ? FightResult::AttackerDefeated : FightResult::BothDefeated;
    return outcome;
}
