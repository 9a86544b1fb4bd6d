#include "screens/EndState.h"

#include "game/BattleEngine.h"
#include "screens/ButtonPlace.h"
#include "screens/ScreenSetUp.h"

#include <SDL_keycode.h>

namespace {

constexpr ButtonPlace menuButton { "Menu", 585, 500, 120, 70 };

} // namespace

EndState::EndState(BattleEngine* owner, int winningPlayer)
    : winner(winningPlayer)
    , engine(owner) {
}

void EndState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine);
    const char* text = winner == 1 ? "Player 1 win the war!!!" : "Player 2 win the war!!!";
    ScreenSetUp::writeText(*engine, 300, 200, text, 0, 48);
}

void EndState::initialiseObjects() {
    ScreenSetUp::storeButtons(*engine, std::span(&menuButton, 1));
}

void EndState::mouseDown(int, int x, int y) {
    // The change deletes this screen: nothing may touch it afterwards.
    if (menuButton.hits(x, y))
        engine->changeState(StartMenu, 0);
}

void EndState::keyDown(int keyCode) {
    // The change deletes this screen: nothing may touch it afterwards.
    if (keyCode == SDLK_ESCAPE)
        engine->changeState(StartMenu, 0);
}
