#pragma once

#include "battle/Combat.h"
#include "engine/DisplayableObject.h"
#include "graphics/ImageHandle.h"

#include <array>
#include <optional>

class Font;
class GridManage;
class Troop;

// Resolves a fight between two neighbouring troops and shows it over their cells for 800 ms.
class FightHelper final : public DisplayableObject {
public:
    explicit FightHelper(BaseEngine* owner);

    // Lowers both troops' life at once and starts the display.
    FightResult fight(Troop& attacker, Troop& defender, const GridManage& grid);
    // Starts the display of a fight the battle resolved between the two cells.
    void show(int fromColumn, int fromRow, int toColumn, int toRow, const FightOutcome& outcome);

    // A value scaled by the terrain it fights from (attack) or on (defence), truncated toward zero.
    static int scaledAttack(int attack, int terrain) { return Combat::scaledAttack(attack, terrain); }
    static int scaledDefence(int defence, int terrain) { return Combat::scaledDefence(defence, terrain); }

    void draw() override;
    void update(int time) override;
    int nextChangeDue(int time) override;

    int showMillis = 800;
    int shownSince = 0;
    int defenderColumn = 0;
    int defenderRow = 0;
    int attackerColumn = 0;
    int attackerRow = 0;
    int attackerDamage = 0;
    int defenderDamage = 0;
    ImageHandle picture;
    Font* damageFont; // owned by the engine's font list

private:
    // What draw() shows: shown, both cells and both losses; all zero while hidden.
    using Look = std::array<int, 7>;
    Look look() const;
    std::optional<Look> drawn;
};
