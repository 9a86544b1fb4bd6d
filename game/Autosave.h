#pragma once

#include <string>

class Battle;

// The battle written by the safe save path to "autosave.txt" in the saves folder, replacing the last
// one: at the start of every turn, when the program is asked to end during a battle, and when a battle
// is left from its pause menu. An ordinary saved game that the load screen offers like any other.
class Autosave final {
public:
    static constexpr const char* fileName = "autosave.txt";

    // False when it could not be written: then one console line says why, once until a write
    // succeeds again, so a saves folder that stays broken does not fill the console turn after turn.
    static bool write(const Battle& battle);
};
