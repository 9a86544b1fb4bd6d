/*
 * Shows the start menu over a changing picture and turns clicks into state changes. The
 * constructor loads the pictures once, setupBackground draws the one changeCounter selects, and
 * preUpdate advances that counter and repaints. nextChangeDue tells when the next change is worth
 * a pass. The same four places make the buttons and test the clicks.
 */
#include "screens/StartState.h"

#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/ButtonPlace.h"
#include "screens/ScreenSetUp.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr ButtonPlace newGameButton { "New Game", 550, 250, 200, 70 };
constexpr ButtonPlace loadButton { "Load", 575, 400, 130, 70 };
constexpr ButtonPlace introductionButton { "Introduction", 535, 550, 230, 70 };
constexpr ButtonPlace exitButton { "Exit", 585, 700, 110, 70 };
constexpr ButtonPlace buttons[] = { newGameButton, loadButton, introductionButton, exitButton };

} // namespace

StartState::StartState(BattleEngine* owner)
    : engine(owner) {
    engine->mouseToObjects = true;
    for (int i = 0; i < pictureCount; ++i)
        pictures[static_cast<size_t>(i)]
            = ImageManager::loadImage("images/pic" + std::to_string(i + 1) + ".jpg", false);
}

void StartState::setupBackground() {
    // The counter is not reset, the remainder wraps it: with seven pictures, 7 shows the first
    // again.
    const ImageHandle& picture = pictures[static_cast<size_t>(changeCounter % pictureCount)];
    picture.drawImage(engine->background, 0, 0, 0, 0, picture.getWidth(), picture.getHeight());
    ScreenSetUp::writeText(*engine, 370, 150, "Velkorum", 0, 48);
}

void StartState::initialiseObjects() {
    ScreenSetUp::storeButtons(*engine, buttons);
}

void StartState::mouseDown(int, int x, int y) {
    // changeState deletes this screen: nothing may touch it afterwards.
    if (newGameButton.hits(x, y))
        engine->changeState(ChooseMap, 0);
    else if (loadButton.hits(x, y))
        engine->changeState(ChooseSave, 0);
    else if (introductionButton.hits(x, y))
        engine->changeState(Introduction, 0);
    else if (exitButton.hits(x, y))
        engine->setExitCode(0);
}

void StartState::preUpdate() {
    const int now = engine->currentTick;
    if (lastChangeTime + changeMillis > now)
        return;
    ++changeCounter;
    setupBackground();
    engine->requestFullRedraw();
    // Counted from now, not from the due time: a change made at 3050 puts the next at 6050, and a
    // long stall costs one change instead of a burst.
    lastChangeTime = now;
}

int StartState::nextChangeDue(int tick) const {
    // preUpdate sees the tick of the pass before it: once that tick is due, the next pass changes it.
    const long long due = static_cast<long long>(lastChangeTime) + changeMillis;
    // A change already due answers tick itself; otherwise a last change at 3000 gives 6000. The
    // sum is a long long so that it can be capped at INT_MAX before narrowing.
    return due <= tick ? tick : static_cast<int>(std::min<long long>(due, INT_MAX));
}
