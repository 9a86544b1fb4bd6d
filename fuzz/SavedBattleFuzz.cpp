// A saved game that the reader accepts, loaded the way the load screen loads it and played to its end
// by a plain-minded player: the battle stays sound after every click, whatever the file held.
#include "FuzzGame.h"

#include "BattleInvariants.h"
#include "BattleMoves.h"

#include "battle/PlayState.h"
#include "battle/SavedGame.h"
#include "screens/EndState.h"
#include "screens/PauseState.h"
#include "screens/StartState.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

constexpr int clicksAtMost = 300;

// The pass around an input, without drawing: preUpdate starts turns and drops a pause menu that was
// left, postUpdate ends turns and battles.
void pass() {
    FuzzGame::engine().preUpdate();
    FuzzGame::engine().postUpdate();
}

void press(SDL_Keycode key) {
    FuzzGame::press(key);
    pass();
}

void click(int x, int y) {
    FuzzGame::click(x, y);
    pass();
}

void checkSound(const char* when) {
    if (const std::string broken = BattleInvariants::check(FuzzGame::engine()); !broken.empty())
        FuzzGame::fail(std::string(when) + ": " + broken);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BattleEngine& engine = FuzzGame::engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    SavedGame game;
    std::istringstream in(text);
    std::string error;
    if (!game.parse(in, "fuzz.txt", error))
        return 0;

    FuzzGame::writeFile("saves/fuzz-battle.txt", text);
    engine.saveFileName = "fuzz-battle.txt";
    engine.changeState(LoadSavedGame, 0);
    engine.preUpdate(); // the first pass enables the side to move
    checkSound("after loading");
    for (int clicks = 0; clicks < clicksAtMost; ++clicks) {
        auto* battle = dynamic_cast<PlayState*>(engine.getCurrentState());
        if (battle == nullptr)
            break;
        int x = 0;
        int y = 0;
        if (!BattleMoves::nextClick(engine, *battle, 0, x, y)) {
            press('s'); // a side that cannot move at all would never pass the turn otherwise
            checkSound("after a skipped turn");
            continue;
        }
        click(x, y);
        checkSound("after a click");
        // Each fight is drawn once over both cells, wherever they stand, edges included; its display
        // then ends as its time would end it.
        if (const auto* battleNow = dynamic_cast<PlayState*>(engine.getCurrentState());
            battleNow != nullptr && engine.objectAt(PlayState::fightIndex)->visible) {
            engine.requestFullRedraw();
            engine.renderFrame();
            engine.objectAt(PlayState::fightIndex)->visible = false;
        }
    }

    // Back to the start menu the way a player goes.
    if (dynamic_cast<PlayState*>(engine.getCurrentState()) != nullptr) {
        press('p');
        click(645, 685); // the pause menu's Exit
    } else if (dynamic_cast<EndState*>(engine.getCurrentState()) != nullptr) {
        click(645, 535); // the victory screen's Menu
    }
    if (dynamic_cast<StartState*>(engine.getCurrentState()) == nullptr)
        FuzzGame::fail("the start menu cannot be reached after a loaded battle");
    checkSound("back at the start menu");
    return 0;
}
