/*
 * Turns the attack the next step would make into a short line of text and draws it. follow asks
 * the battle for the attacked cell and its fight, and rebuilds the text through textFor only when
 * one of them has changed. draw works from that stored text alone, so follow has to run first
 * after the mouse or the battle changes.
 */
#include "battle/AttackPreview.h"

#include "battle/Troop.h"
#include "engine/BaseEngine.h"

std::string AttackPreview::textFor(const Battle& battle, int target) {
    if (battle.selected == Battle::noCell || target == Battle::noCell)
        return {};
    // Damage is not capped at the life left: on plain, full-life infantry (attack 10) against
    // infantry with 10 life (defence 1) gives "you -1, it -200, it falls".
    const FightOutcome fight = battle.preview(battle.selected, target);
    std::string text = "Fight: you -" + std::to_string(fight.attackerDamage) + ", it -"
        + std::to_string(fight.defenderDamage);
    switch (fight.result) {
    case FightResult::BothSurvive:
        break;
    case FightResult::AttackerDefeated:
        text += ", you fall";
        break;
    case FightResult::DefenderDefeated:
        text += ", it falls";
        break;
    case FightResult::BothDefeated:
        text += ", both fall";
        break;
    }
    return text;
}

bool AttackPreview::follow(const Battle& battle, int column, int row, bool onTroop) {
    const int now = battle.attackTarget(column, row, onTroop);
    // The same cell under the same attacker may have changed its life since (an undo, a load).
    const FightOutcome fight = now == Battle::noCell ? FightOutcome {} : battle.preview(battle.selected, now);
    if (now == attacked && fight.attackerDamage == outcome.attackerDamage
        && fight.defenderDamage == outcome.defenderDamage && fight.result == outcome.result)
        return false;
    attacked = now;
    outcome = fight;
    shown = textFor(battle, now);
    return true;
}

void AttackPreview::draw(BaseEngine& engine, const Troop& hovered) const {
    if (shown.empty() || engine.defaultFont == nullptr)
        return;
    // The status line is formatted here only to measure its width, so the preview starts gap
    // pixels after it.
    char status[80];
    hovered.statusText(status, sizeof status);
    const int x = Troop::statusX + engine.defaultFont->textWidth(status) + gap;
    engine.foreground.drawText(x, Troop::statusY, shown.c_str(), 0, nullptr);
}
