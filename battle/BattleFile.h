#pragma once

#include <istream>
#include <string>

class Battle;

// A battle read from a map or a saved game and written back as a saved game, in one place. The files'
// syntax and checks are MapFile's and SavedGame's.
class BattleFile final {
public:
    // A new battle on the map: its terrain, its troops at full life, its blocked codes, turn 1. False,
    // with the reader's line, when the map cannot be read: the battle is then an empty plain field.
    static bool loadMap(const std::string& path, Battle& battle, std::string& error);
    static bool parseMap(std::istream& in, const std::string& path, Battle& battle, std::string& error);
    // The battle of a saved game, its side to move free to move all its troops again. False, with the
    // reader's line, when it cannot be read: the battle is then an empty plain field at turn 1.
    static bool loadSavedGame(const std::string& path, Battle& battle, std::string& error);
    static bool parseSavedGame(std::istream& in, const std::string& path, Battle& battle, std::string& error);
    // The saved game's text: the turn, then for each row its 32 cells "[terrain,troop,life] ".
    static std::string savedText(const Battle& battle);
};
