// The three name screens fed any stream of key codes, steps of the mouse wheel and then Return, through
// the engine's own event routing: a name is taken only when it is a plain file name whose file reads
// well (or, saving, is written, an existing save only after the question and a second Return), nothing
// else in the game folder changes, a refusal keeps the screen with its line, Up and Down put only names
// of the folder's files in the field, and Escape leaves with nothing read or written.
#include "FuzzGame.h"

#include "battle/MapFile.h"
#include "battle/PlayState.h"
#include "battle/SavedGame.h"
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* keptSave = "fuzz-kept.txt";

void press(SDL_Keycode key) {
    FuzzGame::press(key);
}

void click(int x, int y) {
    FuzzGame::click(x, y);
    // A pause menu left for the start menu goes at the next preUpdate.
    FuzzGame::engine().preUpdate();
}

template <typename Screen> Screen* showing() {
    return dynamic_cast<Screen*>(FuzzGame::engine().getCurrentState());
}

// Rubs out whatever the field holds and answers with name.
void answer(const std::string& name) {
    for (std::size_t i = showing<TextEntryState>()->typedText().size(); i > 0; --i)
        press(SDLK_BACKSPACE);
    for (char c : name)
        press(static_cast<unsigned char>(c));
    press(SDLK_RETURN);
}

// Without throwing on a name the file system refuses.
bool isFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Back to the start menu by the ways a player has.
void toStartMenu() {
    for (int step = 0; step < 12; ++step) {
        if (showing<StartState>() != nullptr)
            return;
        if (showing<PlayState>() != nullptr)
            press('p');
        else if (showing<PauseState>() != nullptr)
            click(645, 685); // Exit
        else if (showing<TextEntryState>() != nullptr)
            press(SDLK_ESCAPE);
        else if (showing<EndState>() != nullptr)
            click(645, 535);
        else if (showing<ReadMeState>() != nullptr)
            click(650, 635);
    }
    FuzzGame::fail("the start menu cannot be reached");
}

void toSaveScreen() {
    if (showing<PauseState>() == nullptr) {
        toStartMenu();
        click(650, 285); // New Game
        answer("test.txt");
        press('p');
    }
    click(645, 535); // Save
    if (showing<SaveGameState>() == nullptr)
        FuzzGame::fail("the save screen cannot be reached");
}

// The name screen, with an empty field. A screen that refused the last name is used again: changing
// screens costs more than everything else an input does.
void toNameScreen(int screen) {
    auto* current = showing<TextEntryState>();
    const bool there = screen == 0 ? dynamic_cast<LoadMapState*>(current) != nullptr
        : screen == 1              ? dynamic_cast<LoadGameState*>(current) != nullptr
                                   : dynamic_cast<SaveGameState*>(current) != nullptr;
    if (there) {
        for (std::size_t i = current->typedText().size(); i > 0; --i)
            press(SDLK_BACKSPACE);
        return;
    }
    if (screen == 2) {
        toSaveScreen();
        return;
    }
    toStartMenu();
    click(screen == 0 ? 650 : 640, screen == 0 ? 285 : 435); // New Game or Load
}

// Every path below the game folder, links not followed.
std::set<std::string> folderContents() {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        paths.insert(entry.path().string());
    return paths;
}

const std::string& keptText() {
    static const std::string text = [] {
        toStartMenu();
        toSaveScreen();
        answer(keptSave);
        if (showing<SaveGameState>() != nullptr)
            press(SDLK_RETURN); // the save of an earlier run is replaced
        toStartMenu();
        return contents(std::string("saves/") + keptSave);
    }();
    return text;
}

// Stand for a step of the mouse wheel among the key codes.
constexpr SDL_Keycode wheelUp = -1;
constexpr SDL_Keycode wheelDown = -2;

// Key codes from the input: most bytes are codes themselves, the top ones stand for keys beyond the
// typing range and for the wheel, and 0xFF takes the next four bytes as any code. Return comes only at
// the end.
std::vector<SDL_Keycode> keysOf(const std::uint8_t* data, std::size_t size) {
    static constexpr SDL_Keycode special[]
        = { SDLK_BACKSPACE, SDLK_DELETE, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_TAB, SDLK_ESCAPE,
              SDLK_F1, SDLK_PAGEUP, SDLK_LSHIFT, SDLK_PAGEDOWN, wheelUp, 'p', wheelDown, SDLK_KP_5 };
    std::vector<SDL_Keycode> keys;
    for (std::size_t i = 0; i < size; ++i) {
        SDL_Keycode key = data[i];
        if (data[i] == 0xFF && i + 4 < size) {
            std::int32_t raw = 0;
            std::memcpy(&raw, data + i + 1, sizeof raw);
            key = raw;
            i += 4;
        } else if (data[i] >= 0xF0) {
            key = special[data[i] - 0xF0];
        }
        if (key != SDLK_RETURN && key != SDLK_KP_ENTER && (key >= 0 || data[i] >= 0xF0))
            keys.push_back(key);
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    BattleEngine& engine = FuzzGame::engine();
    const std::string kept = keptText();
    const int screen = data[0] % 3;
    toNameScreen(screen);
    const std::set<std::string> before = folderContents();
    const std::string mapBefore = engine.mapFileName;
    const std::string saveBefore = engine.saveFileName;

    const std::string folder = screen == 0 ? "maps" : "saves";
    auto* field = showing<TextEntryState>();

    // The field as the player sees it: typing keys go in, Backspace takes one out, Up and Down put in
    // the name of a row. Everything else leaves it.
    std::string typed;
    for (SDL_Keycode key : keysOf(data + 1, size - 1)) {
        if (key == wheelUp || key == wheelDown) {
            FuzzGame::wheel(key == wheelUp ? 1 : -1);
        } else {
            if (key >= 32 && key <= 122)
                typed.push_back(static_cast<char>(key));
            else if (key == SDLK_BACKSPACE && !typed.empty())
                typed.pop_back();
            press(key);
        }
        engine.preUpdate(); // the list narrows to the text between passes
        if (key == SDLK_ESCAPE) {
            const bool back
                = screen == 2 ? showing<PauseState>() != nullptr : showing<StartState>() != nullptr;
            if (!back)
                FuzzGame::fail("Escape does not leave the name screen for the screen before it");
            if (folderContents() != before || engine.mapFileName != mapBefore
                || engine.saveFileName != saveBefore || contents(std::string("saves/") + keptSave) != kept)
                FuzzGame::fail("leaving a name screen by Escape read or wrote something");
            return 0;
        }
        if ((key == SDLK_UP || key == SDLK_DOWN) && field->typedText() != typed) {
            typed = field->typedText();
            if (!isFile(folder + "/" + typed))
                FuzzGame::fail("Up or Down put " + typed + ", no file of the folder, in the field");
        }
    }
    if (showing<TextEntryState>() != field || field->typedText() != typed)
        FuzzGame::fail("the field does not hold what was typed");
    engine.runOnePass(); // draws the field with that text
    const std::string fallback = screen == 0 ? mapBefore
        : screen == 1                        ? saveBefore
                                             : SaveGameState::defaultName;
    std::string name = typed.empty() ? fallback : typed;
    std::string error;
    // Told apart here on its own, not by the game's check: a name that names a file of the folder.
    const bool plain = name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    // The load screens take a name without its extension when only the name with it names a file.
    if (plain && screen != 2 && !isFile(folder + "/" + name) && isFile(folder + "/" + name + ".txt"))
        name += ".txt";
    std::error_code missing;
    const bool replacing = plain && screen == 2 && std::filesystem::exists("saves/" + name, missing);
    const std::string old = replacing ? contents("saves/" + name) : std::string();
    press(SDLK_RETURN);
    if (replacing) {
        if (showing<TextEntryState>() != field || contents("saves/" + name) != old)
            FuzzGame::fail("a save under " + name + " is replaced without a question");
        // The kept save may be written again; any other is kept by Escape.
        press(name == keptSave ? SDLK_RETURN : SDLK_ESCAPE);
        if (name != keptSave && (showing<PauseState>() == nullptr || contents("saves/" + name) != old))
            FuzzGame::fail("Escape at the question does not keep " + name);
    }

    const bool stayed = showing<TextEntryState>() == field;
    if (stayed && field->message.empty())
        FuzzGame::fail("a refused name leaves no line under the box");
    if (!stayed && !plain)
        FuzzGame::fail("a name that is not plain is taken: " + name);
    if (screen == 0) {
        MapFile map;
        if (stayed == map.read("maps/" + name, error) && plain)
            FuzzGame::fail("the map screen " + std::string(stayed ? "refuses" : "takes") + " " + name);
        if (engine.mapFileName != (stayed ? mapBefore : name))
            FuzzGame::fail("the map name becomes " + engine.mapFileName);
    } else if (screen == 1) {
        SavedGame game;
        if (stayed == game.read("saves/" + name, error) && plain)
            FuzzGame::fail("the load screen " + std::string(stayed ? "refuses" : "takes") + " " + name);
        if (engine.saveFileName != (stayed ? saveBefore : name))
            FuzzGame::fail("the saved-game name becomes " + engine.saveFileName);
    } else if (!stayed && !(replacing && name != keptSave)) {
        if (showing<PauseState>() == nullptr)
            FuzzGame::fail("a save does not return to the pause menu");
        if (contents("saves/" + name) != kept)
            FuzzGame::fail("the save under " + name + " does not hold the battle");
        if (name != keptSave)
            std::filesystem::remove("saves/" + name);
    }
    if (folderContents() != before)
        FuzzGame::fail("the game folder changed beyond the one save");
    if (contents(std::string("saves/") + keptSave) != kept)
        FuzzGame::fail("an earlier save was touched");
    return 0;
}
