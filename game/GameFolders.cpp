#include "game/GameFolders.h"

#include <SDL.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_directory(path, ignored);
}

// The player's home: $HOME, or the account's when it is unset.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    const passwd* account = getpwuid(getuid());
    return account != nullptr && account->pw_dir != nullptr ? account->pw_dir : "";
}

} // namespace

bool GameFolders::holdsGameData(const std::string& folder) {
    const std::filesystem::path root = folder;
    return isFolder(root / "images") && isFolder(root / "maps");
}

void GameFolders::enterDataFolder() {
    if (holdsGameData("."))
        return;
    char* base = SDL_GetBasePath();
    const std::string programFolder = base != nullptr ? base : "";
    SDL_free(base);
    if (!programFolder.empty() && holdsGameData(programFolder) && chdir(programFolder.c_str()) == 0)
        return;
    std::printf("Cannot find the game's images/ and maps/ in the working directory or in %s\n",
        programFolder.empty() ? "the program's folder" : programFolder.c_str());
    std::fflush(stdout);
}

std::string GameFolders::savesFolder() {
    if (isFolder("saves"))
        return "saves";
    const std::string folder = playerSavesFolder();
    std::error_code ignored; // a folder that cannot be made is reported when a save is written
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string GameFolders::chosenSavesFolder() {
    return isFolder("saves") ? "saves" : playerSavesFolder();
}

std::string GameFolders::savedGame(const std::string& name) {
    return savesFolder() + "/" + name;
}

std::string GameFolders::playerSavesFolder() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/velkorum/saves";
    const std::string home = homeFolder();
    // Without any home the data folder's own saves/ is the only place left.
    if (home.empty())
        return "saves";
    return home + "/.local/share/velkorum/saves";
}

std::string GameFolders::shownPath(const std::string& path) {
    std::string home = homeFolder();
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    if (home.empty() || home == "/" || path.compare(0, home.size(), home) != 0)
        return path;
    if (path.size() == home.size())
        return "~";
    if (path[home.size()] != '/')
        return path; // /home/ann is not the home of /home/anna
    return "~" + path.substr(home.size());
}
