#include "screens/StartState.h"

#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/Button.h"

#include <string>

namespace {

struct ButtonPlace {
    const char* label;
    int left;
    int top;
    int width;
    int height;
};

constexpr ButtonPlace newGameButton { "New Game", 550, 250, 200, 70 };
constexpr ButtonPlace loadButton { "Load", 575, 400, 130, 70 };
constexpr ButtonPlace introductionButton { "Introduction", 535, 550, 230, 70 };
constexpr ButtonPlace exitButton { "Exit", 585, 700, 110, 70 };
constexpr ButtonPlace buttons[] = { newGameButton, loadButton, introductionButton, exitButton };

constexpr bool hits(const ButtonPlace& place, int x, int y) {
    return Button::hit(place.left, place.top, place.width, place.height, x, y);
}

} // namespace

StartState::StartState(BattleEngine* owner)
    : engine(owner) {
    engine->mouseToObjects = true;
    for (int i = 0; i < pictureCount; ++i)
        pictures[static_cast<size_t>(i)]
            = ImageManager::loadImage("images/pic" + std::to_string(i + 1) + ".jpg", false);
}

void StartState::setupBackground() {
    const ImageHandle& picture = pictures[static_cast<size_t>(changeCounter % pictureCount)];
    picture.drawImage(engine->background, 0, 0, 0, 0, picture.getWidth(), picture.getHeight());
    engine->background.drawText(
        370, 150, "Velkorum", 0, engine->fonts.getFont("Cornerstone Regular.ttf", 48));
}

void StartState::initialiseObjects() {
    engine->resetObjectArray(4);
    int index = 0;
    for (const ButtonPlace& place : buttons)
        engine->storeObject(
            index++, new Button(place.left, place.top, engine, place.width, place.height, place.label, true));
    for (DisplayableObject* object : engine->objects)
        if (object != nullptr)
            object->visible = true;
}

void StartState::mouseDown(int, int x, int y) {
    // changeState deletes this screen: nothing may touch it afterwards.
    if (hits(newGameButton, x, y))
        engine->changeState(ChooseMap, 0);
    else if (hits(loadButton, x, y))
        engine->changeState(ChooseSave, 0);
    else if (hits(introductionButton, x, y))
        engine->changeState(Introduction, 0);
    else if (hits(exitButton, x, y))
        engine->setExitCode(0);
}

void StartState::preUpdate() {
    const int now = engine->currentTick;
    if (lastChangeTime + changeMillis > now)
        return;
    ++changeCounter;
    setupBackground();
    engine->requestFullRedraw();
    lastChangeTime = now;
}
