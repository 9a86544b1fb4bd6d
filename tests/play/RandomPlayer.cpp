#include "RandomPlayer.h"

#include "BattleMoves.h"

#include "battle/Board.h"
#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"
#include "screens/Button.h"
#include "screens/EndState.h"
#include "screens/FileListObject.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/SideLines.h"
#include "screens/StartState.h"

#include "SdlEvents.h"

#include <SDL.h>

namespace {

constexpr int windowWidth = 1280;
constexpr int windowHeight = 800;

void pushKey(SDL_Keycode key) {
    sdlEvents::keyDown(key);
    sdlEvents::keyUp(key);
}

bool onScreen(int x, int y) {
    return x >= 0 && x < windowWidth && y >= 0 && y < windowHeight;
}

// Keys a player might press anywhere: the battle's own, Return, typing keys and some without a use.
constexpr SDL_Keycode someKeys[] = { 'p', 's', 'q', 'w', SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT,
    SDLK_RETURN, SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_TAB, SDLK_SPACE, 'a', 'z', '.', '/', '\\',
    '0', '~', 127, SDLK_F1, SDLK_F11, SDLK_LSHIFT, SDLK_CAPSLOCK, SDLK_DELETE, SDLK_KP_5, SDLK_AC_BACK };

} // namespace

RandomPlayer::RandomPlayer(BattleEngine& owner, std::uint64_t seed, std::string savePrefix)
    : engine(owner)
    , random(seed) {
    mapNames = { { "duel.txt", 30 }, { "skirmish.txt", 20 }, { "test.txt", 12 }, { "pass.txt", 10 },
        { "default.txt", 8 }, { "", 4 }, { "nosuch.txt", 2 }, { "../maps/duel.txt", 2 }, { "..", 1 },
        { ".", 1 }, { "maps/duel.txt", 1 }, { "a\\b", 1 }, { "../../../../etc/passwd", 1 } };
    std::vector<std::pair<std::string, unsigned>> own;
    for (int i = 0; i < 3; ++i)
        own.emplace_back(savePrefix + std::to_string(i) + ".txt", 10);
    loadNames = own;
    saveNames = own;
    for (auto bad : std::initializer_list<std::pair<std::string, unsigned>> { { "", 3 }, { "nosuch.txt", 2 },
             { "../saves/x.txt", 2 }, { "..", 1 }, { ".", 1 }, { "a/b", 1 } }) {
        loadNames.push_back(bad);
        saveNames.push_back(bad);
    }
    saveNames.emplace_back(std::string(300, 'n'), 1); // longer than the file system takes
}

unsigned RandomPlayer::nextPassMillis() {
    // Now and then a long pass, so fights finish showing and the start menu changes its picture.
    return chance(2) ? 300 + below(3000) : 1 + below(8);
}

const std::string& RandomPlayer::pickName(const std::vector<std::pair<std::string, unsigned>>& weighted) {
    unsigned total = 0;
    for (const auto& entry : weighted)
        total += entry.second;
    unsigned left = below(total);
    for (const auto& entry : weighted) {
        if (left < entry.second)
            return entry.first;
        left -= entry.second;
    }
    return weighted.front().first;
}

void RandomPlayer::clickAt(int x, int y, std::uint8_t button) {
    sdlEvents::mouseDown(x, y, button);
    sdlEvents::mouseUp(x, y, button);
}

void RandomPlayer::clickAnyButton() {
    std::vector<const Button*> buttons;
    for (const DisplayableObject* object : engine.objects)
        if (const auto* button = dynamic_cast<const Button*>(object))
            buttons.push_back(button);
    if (buttons.empty())
        return;
    const Button& button = *buttons[below(static_cast<unsigned>(buttons.size()))];
    // Anywhere on it, edges included.
    clickAt(button.x + static_cast<int>(below(static_cast<unsigned>(button.width) + 1)),
        button.y + static_cast<int>(below(static_cast<unsigned>(button.height) + 1)));
}

void RandomPlayer::noise() {
    switch (below(7)) {
    case 0:
        clickAt(static_cast<int>(below(windowWidth)), static_cast<int>(below(windowHeight)),
            static_cast<std::uint8_t>(1 + below(3)));
        break;
    case 1:
        sdlEvents::mouseMove(static_cast<int>(below(windowWidth)), static_cast<int>(below(windowHeight)));
        break;
    case 2: {
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = chance(50) ? 1 : -1;
        SDL_PushEvent(&event);
        break;
    }
    case 3:
        pushKey(static_cast<SDL_Keycode>(random()));
        break;
    case 4:
        // The window resized by the player or the window manager, covered and shown again.
        if (chance(50)) {
            SDL_SetWindowSize(
                engine.getWindow(), 200 + static_cast<int>(below(1800)), 150 + static_cast<int>(below(1350)));
        } else {
            static constexpr Uint8 changes[]
                = { SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN };
            SDL_Event event {};
            event.type = SDL_WINDOWEVENT;
            event.window.event = changes[below(3)];
            SDL_PushEvent(&event);
        }
        break;
    default:
        pushKey(someKeys[below(sizeof someKeys / sizeof someKeys[0])]);
        break;
    }
}

void RandomPlayer::act() {
    if (chance(15))
        noise();
    State* screen = engine.getCurrentState();
    if (auto* battle = dynamic_cast<PlayState*>(screen))
        onBattle(*battle);
    else if (auto* maps = dynamic_cast<LoadMapState*>(screen))
        onNameScreen(*maps, mapNames);
    else if (auto* loads = dynamic_cast<LoadGameState*>(screen))
        onNameScreen(*loads, loadNames);
    else if (auto* saves = dynamic_cast<SaveGameState*>(screen))
        onNameScreen(*saves, saveNames);
    else if (dynamic_cast<StartState*>(screen) != nullptr)
        onStartMenu();
    else if (dynamic_cast<PauseState*>(screen) != nullptr) {
        // Mostly back to the battle; the buttons stand Continue, Save, Exit.
        const unsigned roll = below(100);
        if (roll < 15)
            clickAnyButton();
        else if (roll < 75)
            clickAt(645, 385);
        else if (roll < 95)
            clickAt(645, 535);
        else
            clickAt(645, 685);
    } else if (chance(60)) {
        clickAnyButton(); // the introduction's and the victory screen's Menu
    }
}

void RandomPlayer::onStartMenu() {
    if (!chance(40))
        return;
    // New Game, Load, Introduction, Exit; the introduction and Exit are likelier until each has been
    // pressed once, so that a long battle or two cannot keep a seed from them.
    unsigned roll = below(100) + (exitsPressed == 0 && chance(15) ? 100 : 0);
    if (introductionsPressed == 0 && roll < 100 && chance(15))
        roll = 80;
    if (roll < 55)
        clickAt(650, 285);
    else if (roll < 80)
        clickAt(640, 435);
    else if (roll < 95) {
        clickAt(650, 585);
        ++introductionsPressed;
    } else {
        clickAt(640, 735);
        ++exitsPressed;
    }
}

void RandomPlayer::typeName(TextEntryState& screen, const std::string& name) {
    // Usually the last refused answer is rubbed out first.
    if (chance(85))
        for (std::size_t i = screen.typedText().size(); i > 0; --i)
            pushKey(SDLK_BACKSPACE);
    for (char c : name) {
        if (chance(2)) {
            pushKey('x');
            pushKey(SDLK_BACKSPACE);
        }
        pushKey(static_cast<unsigned char>(c));
    }
}

const std::string& RandomPlayer::nameFor(const std::vector<std::pair<std::string, unsigned>>& names) {
    if (&names != &mapNames || chance(25))
        return pickName(names);
    // Mostly the shipped map started least often, so that a run of any length reaches every one.
    std::size_t least = 0;
    for (std::size_t i = 1; i < shippedMaps; ++i)
        if (mapsTyped[i] < mapsTyped[least])
            least = i;
    ++mapsTyped[least];
    return mapNames[least].first;
}

void RandomPlayer::onNameScreen(
    TextEntryState& screen, const std::vector<std::pair<std::string, unsigned>>& names) {
    const unsigned roll = below(100);
    if (roll < 30) {
        typeName(screen, nameFor(names));
        pushKey(chance(80) ? SDLK_RETURN : SDLK_KP_ENTER);
    } else if (roll < 45) {
        typeName(screen, nameFor(names)); // Return comes on a later pass
    } else if (roll < 55) {
        pushKey(SDLK_RETURN);
    } else if (roll < 60 && screen.showsSides) {
        // Who plays a side: F1, F2 or a click on its line.
        const int side = static_cast<int>(below(2));
        if (chance(50))
            pushKey(side == 0 ? SDLK_F1 : SDLK_F2);
        else
            clickAt(SideLines::left + static_cast<int>(below(SideLines::width)),
                SideLines::topOf(side) + static_cast<int>(below(SideLines::height)));
    } else if (roll < 75) {
        // The list under the box: the highlight, scrolling, a click on a row, now and then Back.
        static constexpr SDL_Keycode listKeys[] = { SDLK_UP, SDLK_DOWN, SDLK_PAGEUP, SDLK_PAGEDOWN };
        const unsigned what = below(20);
        if (what < 10) {
            pushKey(listKeys[below(4)]);
        } else if (what < 13) {
            SDL_Event event {};
            event.type = SDL_MOUSEWHEEL;
            event.wheel.y = chance(50) ? 1 : -1;
            SDL_PushEvent(&event);
        } else if (what < 19) {
            clickAt(
                FileListObject::left + static_cast<int>(below(FileListObject::right - FileListObject::left)),
                FileListObject::top
                    + static_cast<int>(below(FileListObject::rowHeight * FileListObject::rowsInView)));
        } else {
            clickAnyButton(); // Back, the only button
        }
    }
}

void RandomPlayer::onBattle(PlayState& battle) {
    const unsigned roll = below(1000);
    if (roll < 12) {
        pushKey('p');
        return;
    }
    if (roll < 20) {
        pushKey('s');
        return;
    }
    if (roll < 40) {
        // The view, and the computer's pace.
        const SDL_Keycode keys[] = { 'q', 'w', SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, 'f' };
        pushKey(keys[below(7)]);
        return;
    }
    if (roll < 55) {
        pushKey('u'); // take a step back, when there is one
        return;
    }
    if (roll < 120) {
        // Anywhere on the field, or hovering.
        const int x = static_cast<int>(below(board::columns * board::cellSize));
        const int y = board::mapTop + static_cast<int>(below(board::rows * board::cellSize));
        if (chance(50))
            clickAt(x, y);
        else
            sdlEvents::mouseMove(x, y);
        return;
    }

    int column = 0;
    int row = 0;
    if (battle.selectedTroop() == nullptr) {
        Troop* troop
            = BattleMoves::movableTroop(engine, BattleMoves::player(battle), static_cast<unsigned>(random()));
        if (troop == nullptr)
            return;
        column = troop->column;
        row = troop->row;
    } else if (chance(85)) {
        BattleMoves::stepTowardEnemy(engine, battle, *battle.selectedTroop(), column, row);
    } else {
        static constexpr int stepColumn[] = { 1, -1, 0, 0, 0 };
        static constexpr int stepRow[] = { 0, 0, 1, -1, 0 };
        const unsigned direction = below(5);
        column = battle.selectedTroop()->column + stepColumn[direction];
        row = battle.selectedTroop()->row + stepRow[direction];
    }
    int x = 0;
    int y = 0;
    BattleMoves::cellOnScreen(engine, column, row, x, y);
    if (!onScreen(x, y)) {
        pushKey('w'); // zoomed in and looking elsewhere: back to the whole field
        return;
    }
    if (chance(10))
        sdlEvents::mouseMove(x, y);
    clickAt(x, y);
}
