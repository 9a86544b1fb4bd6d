/*
 * Saves the battle as an ordinary saved game and prints a failure only when its text differs from
 * the last one, which a success clears.
 */
#include "game/Autosave.h"

#include "battle/BattleFile.h"
#include "game/GameFolders.h"
#include "game/SaveFile.h"

#include <iostream>

namespace {

std::string lastFailure;

} // namespace

bool Autosave::write(const Battle& battle) {
    std::string error;
    if (SaveFile::write(GameFolders::savesFolder(), fileName, BattleFile::savedText(battle), error)) {
        lastFailure.clear();
        return true;
    }
    if (error != lastFailure)
        std::cout << error << std::endl;
    lastFailure = error;
    return false;
}
