#pragma once

#include "ScriptedEngine.h"

#include <string>
#include <vector>

// The scripts the driver plays, by name:
//   play-through          start menu, introduction, a new duel, zoom and pan, pause, save, continue,
//                         exit to the menu, load, the battle to its end, the victory screen, Exit
//   save-loop NAME        loads NAME when it is there (a new duel otherwise), then skips a turn and
//                         saves under NAME again and again, saying "saving TURN DIGEST" before each
//                         save and "saved TURN DIGEST" after it
//   quit-in PLACE         a new duel with a selection and a step, then PLACE (battle, pause or
//                         save-screen), where it says "ready DIGEST" of the battle's saved text and
//                         waits for a quit from outside
//   save NAME, load NAME, new-game NAME
//                         one try at that screen, then "taken" or "refused", and the end; load and
//                         new-game say "answering" on their screen just before the name is typed
class DriverScripts final {
public:
    // Empty for a name it does not know.
    static std::vector<ScriptedEngine::Step> named(const std::vector<std::string>& arguments);
};
