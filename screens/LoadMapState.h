#pragma once

#include "screens/TextEntryState.h"

// Asks for a map file in maps/ and starts a new battle on it; an empty answer keeps the last name.
class LoadMapState final : public TextEntryState {
public:
    explicit LoadMapState(BattleEngine* owner);

protected:
    void enter() override;
};
