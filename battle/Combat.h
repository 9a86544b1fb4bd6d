#pragma once

#include "battle/Board.h"

enum class FightResult : int {
    BothSurvive = 0,
    AttackerDefeated = 1,
    DefenderDefeated = 2,
    BothDefeated = 3,
};

// What one fight takes from each side. Both lose their life at once; a side falls when its life is
// gone.
struct FightOutcome {
    int attackerDamage = 0;
    int defenderDamage = 0;
    FightResult result = FightResult::BothSurvive;
};

// The decided combat: attack and defence from kind and life, scaled by the terrain each side stands on.
// The fight itself, its display and every preview of it come from here, so they cannot differ.
class Combat final {
public:
    // life * 10 / 100 for infantry, / 70 (attack) or / 80 (defence) for a tank; at least 1.
    static int attackOf(TroopKind kind, int life);
    static int defenceOf(TroopKind kind, int life);
    // A value scaled by the terrain it fights from (attack) or on (defence), truncated toward zero.
    static int scaledAttack(int attack, int terrain);
    static int scaledDefence(int defence, int terrain);

    static FightOutcome resolve(TroopKind attackerKind, int attackerLife, int attackerTerrain,
        TroopKind defenderKind, int defenderLife, int defenderTerrain);
};
