#pragma once

#include "screens/TextEntryState.h"

// Asks for a saved game in saves/ and resumes that battle; an empty answer keeps the last name.
class LoadGameState final : public TextEntryState {
public:
    explicit LoadGameState(BattleEngine* owner);

protected:
    void enter() override;
};
