#include "battle/UndoHistory.h"

void UndoHistory::forgetOtherTurns(const Battle& battle) {
    if (!entries.empty() && entries.back().before.turn != battle.turn)
        entries.clear();
}

void UndoHistory::record(const Battle& before, const StepResult& step) {
    forgetOtherTurns(before);
    if (step.kind == StepKind::Attacked) {
        entries.clear();
        return;
    }
    // A troop left selected when its side's turn passed finishes its steps in the other side's turn:
    // those are not the player to move's to take back.
    if (step.from == Battle::noCell || before.sideAt(step.from) != before.sideToMove())
        return;
    entries.push_back({ before, step });
}

bool UndoHistory::undo(Battle& battle, StepResult& undone) {
    forgetOtherTurns(battle);
    if (entries.empty())
        return false;
    battle = entries.back().before;
    undone = entries.back().step;
    entries.pop_back();
    return true;
}

int UndoHistory::steps(const Battle& battle) const {
    if (entries.empty() || entries.back().before.turn != battle.turn)
        return 0;
    return static_cast<int>(entries.size());
}
