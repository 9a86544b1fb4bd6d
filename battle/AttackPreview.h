#pragma once

#include "battle/Battle.h"

#include <string>

class BaseEngine;
class Troop;

// What an attack will cost: while a troop is selected and the mouse rests on an enemy that its next
// step would attack, the life each side would lose and who would fall, written after the hovered
// troop's status line. It asks the battle's own combat, so it is what the fight will do.
class AttackPreview final {
public:
    static constexpr int gap = 12;

    // The text for an attack by the selected troop on the cell (empty when there is none): "Fight: you
    // -A, it -D" and who falls.
    static std::string textFor(const Battle& battle, int target);

    // Follows the battle with the mouse on (column, row); onTroop as for a step. True when what the
    // preview shows changed, so that a new frame is due.
    bool follow(const Battle& battle, int column, int row, bool onTroop);
    // The cell the preview is about, or Battle::noCell.
    int target() const { return attacked; }
    const std::string& text() const { return shown; }

    // After the status line of the troop on the attacked cell, where that line stands.
    void draw(BaseEngine& engine, const Troop& hovered) const;

private:
    int attacked = Battle::noCell;
    FightOutcome outcome;
    std::string shown;
};
