#pragma once

#include <span>
#include <string>

class BattleEngine;
class DisplayableObject;
class PlayState;

// What must hold after every pass of the game, whatever the player did: each battle object held
// exactly once (by the engine's array or by the paused battle's parked list, never both), the helpers
// at 0 and 577 with the troops at 1 to n without gaps, every troop alive and showing what the battle's
// model holds on its cell (side, kind, life, whether it may move), the model's counts true, and at most
// one troop selected, which is one of them.
class BattleInvariants final {
public:
    // The first broken rule, in one line; empty when everything holds.
    static std::string check(const BattleEngine& engine);
    // The same for one battle whose objects stand in the given entries.
    static std::string checkBattle(const PlayState& battle, std::span<DisplayableObject* const> objects);
};
