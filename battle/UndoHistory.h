#pragma once

#include "battle/Battle.h"

#include <vector>

// The steps of the turn that may still be taken back: the battle as it was before each, newest last.
// Only the side to move's steps count; an attack is final, and so is every step before it; once the
// turn has passed, nothing before it can be taken back.
class UndoHistory final {
public:
    // After a step, with the battle as it was before it.
    void record(const Battle& before, const StepResult& step);
    // Puts the battle back as it was before its last step that may be taken back, and answers that
    // step, so that the views can follow. False, changing nothing, when there is none.
    bool undo(Battle& battle, StepResult& undone);
    // How many steps of the battle's turn may be taken back.
    int steps(const Battle& battle) const;
    void clear() { entries.clear(); }

private:
    struct Entry {
        Battle before;
        StepResult step;
    };
    // Forgets what belongs to an earlier turn than the battle's.
    void forgetOtherTurns(const Battle& battle);

    std::vector<Entry> entries;
};
