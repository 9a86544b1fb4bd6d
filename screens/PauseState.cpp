#include "screens/PauseState.h"

#include "battle/PlayState.h"
#include "game/BattleEngine.h"
#include "screens/ButtonPlace.h"
#include "screens/ScreenSetUp.h"

#include <SDL_keycode.h>

namespace {

constexpr ButtonPlace continueButton { "Continue", 550, 350, 190, 70 };
constexpr ButtonPlace saveButton { "Save", 585, 500, 120, 70 };
constexpr ButtonPlace exitButton { "Exit", 585, 650, 120, 70 };
constexpr ButtonPlace buttons[] = { continueButton, saveButton, exitButton };

} // namespace

PauseState::PauseState(BattleEngine* owner, State* paused)
    : pausedState(paused)
    , engine(owner) {
}

void PauseState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine);
    ScreenSetUp::writeText(*engine, 540, 150, "Pause", 0, 64);
    // In the book face, so the name reads as stored.
    if (!savedLine.empty())
        engine->background.drawText(
            savedLineX, savedLineY, savedLine.c_str(), 0, engine->fonts.getFont("Bembo.ttf", 24));
}

void PauseState::initialiseObjects() {
    // The battle has parked its own objects, so this clears nothing of the battle's.
    ScreenSetUp::storeButtons(*engine, buttons);
}

void PauseState::mouseDown(int, int x, int y) {
    // Each change replaces this screen: nothing may touch it afterwards.
    if (continueButton.hits(x, y)) {
        engine->changeState(Resume, 0);
    } else if (saveButton.hits(x, y)) {
        // Written anew before every visit, so a second save holds the battle as it is now.
        static_cast<PlayState*>(pausedState)->serialise();
        engine->changeState(SaveScreen, 0);
    } else if (exitButton.hits(x, y)) {
        engine->changeState(QuitToMenu, 0);
    }
}

void PauseState::keyDown(int keyCode) {
    // As Continue; the change deletes this screen. A held key that paused the battle does not resume it.
    if ((keyCode == SDLK_ESCAPE || keyCode == SDLK_p) && !engine->keyRepeats)
        engine->changeState(Resume, 0);
}

void PauseState::showSaved(const std::string& name) {
    savedLine = "Saved as " + name;
    savedLineUntil = engine->currentTick + savedLineMillis;
}

void PauseState::preUpdate() {
    if (savedLine.empty() || engine->currentTick < savedLineUntil)
        return;
    savedLine.clear();
    setupBackground();
    engine->requestFullRedraw();
}
