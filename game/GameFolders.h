#pragma once

#include <string>

// The folders the game's files live in: the data folder, whose images/, maps/ and fonts it reads, and
// the folder its saved games go to. Every path the game opens is relative to the data folder, which is
// the working directory once the program has entered it.
class GameFolders final {
public:
    // Enters the data folder: the working directory when it holds images/ and maps/, else the folder
    // the program itself is in. When neither does, says so in one line and stays where it is.
    static void enterDataFolder();
    static bool holdsGameData(const std::string& folder);

    // saves/ of the data folder when it has one (the build's game folder and the test folders do);
    // otherwise the player's own, created when missing, so an installed game never writes where it is
    // installed.
    static std::string savesFolder();
    // The folder savesFolder() answers, left as it is: missing, when it is.
    static std::string chosenSavesFolder();
    // The path of a saved game in savesFolder().
    static std::string savedGame(const std::string& name);
    // $XDG_DATA_HOME/velkorum/saves, by default ~/.local/share/velkorum/saves.
    static std::string playerSavesFolder();
    // A path as the screens show it: the player's home folder at its start written as ~.
    static std::string shownPath(const std::string& path);
};
