/*
 * Builds the help screen in two layers. setupBackground puts what stands still, the rules text and
 * the ground picture, on the background surface; initialiseObjects hands over the moving pictures
 * and the menu button as objects. The button and Escape both lead to the start menu, while clicks
 * elsewhere and other keys do nothing.
 */
#include "screens/ReadMeState.h"

#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/ButtonPlace.h"
#include "screens/ScreenSetUp.h"
#include "screens/animatedObject.h"

#include <SDL_keycode.h>

// The spaces line up the terrain table and the keys; the texts are drawn exactly as written here.
// clang-format off
const ReadMeState::TextLine ReadMeState::lines[lineCount] = {
    { 30, "This is a Turn-based strategy games for two players, AI player hasn't implemented." },
    { 50, "When all troops of one player is defeated, battle end." },
    { 70, "For each round, Player 1 moves all/part of troops and then Player 2 moves." },
    { 90, "There are two type of troops in this game, infantry and tank." },
    { 110, "Infantry can move two steps each round, tank can move three steps" },
    { 130, "Tank is more powerful than infantry, especially in attacking." },
    { 150, "The map has size 18*32 with five type of terrains, plain/city/town/river/mountain" },
    { 190, "Each type has different effects." },
    { 210, "Plain    : 100% attack, 100% defend." },
    { 230, "City     : 120% attack, 140% defend." },
    { 250, "Town     : 110% attack, 120% defend." },
    { 270, "Mountain : 70 % attack, 140% defend." },
    { 290, "River    : 50 % attack, 40 % defend." },
    { 330, "You can press S to skip current round, P to pause the game" },
    { 350, "                  Q to zoom in,                W to zoom out." },
    { 410, "You can move screen by pressing up/down/left/right when zooming in." },
    { 450, "Default map will be loaded if you leave it blank when starting a game." },
    { 490, "When editing map: each grid is [ x (landform), y (troop) ] ." },
    { 530, "x = 0: plain, 1: city, 2: town, 3: mountain, 4: river." },
    { 550, "y = 0: no troop, 1: player 1 infantry, 2: player 1 tank, 3: player 2 infantry, 4: player 2 tank  ." },
};
// clang-format on

namespace {

// One moving picture. The fields go to animatedObject's constructor as they stand, with
// moversBottom shared by all, so a new entry in movers is enough to add another.
struct Mover {
    int right;
    int speed;
    const char* path;
};

constexpr int moversBottom = 780;
constexpr Mover movers[] = {
    { 0, 1, "images/ani-soldier.jpg" }, // starts just out of view at the left edge
    { 600, 1, "images/ani-soldier.jpg" },
    { 200, 2, "images/ani-tank.jpg" },
    { 100, 3, "images/ani-jeep.jpg" },
};
// Its hit area runs from 585 to 715 across and 600 to 670 down, both edges included.
constexpr ButtonPlace menuButton { "Menu", 585, 600, 130, 70 };
// Lies 18 pixels above moversBottom; change both together to keep the pictures at the same height
// against the ground.
constexpr int groundTop = 762;

} // namespace

ReadMeState::ReadMeState(BattleEngine* owner)
    : engine(owner) {
}

void ReadMeState::setupBackground() {
    Font* font = engine->fonts.getFont("Bembo.ttf", 24);
    // The colour comes first so that the text and the ground are drawn on top of it.
    engine->paintBackground(ScreenSetUp::lightGreen);
    const ImageHandle ground = ImageManager::loadImage("images/ground.jpg", false);
    // Each line carries its own y: a step of 20 sets the next line and a larger one leaves a gap,
    // so inserting a line means moving those below it by hand. lineCount must equal the number of
    // entries, as a surplus one would hand drawText a null text.
    for (const TextLine& line : lines)
        engine->background.drawText(textX, line.y, line.text, 0, font);
    ground.drawImageWithEffects(engine->background, 0, 0, 0, groundTop, ground.getWidth(), ground.getHeight(),
        0, 1, 1, 100, -1, -1, -1, -1);
}

void ReadMeState::initialiseObjects() {
    // In drawing order: the button goes over any picture passing behind it.
    std::vector<std::unique_ptr<DisplayableObject>> objects;
    for (const Mover& mover : movers)
        objects.push_back(
            std::make_unique<animatedObject>(engine, mover.right, moversBottom, mover.speed, mover.path));
    objects.push_back(menuButton.make(engine));
    // The move gives up this vector's hold on the objects, so nothing here may use it afterwards.
    ScreenSetUp::storeObjects(*engine, std::move(objects));
}

void ReadMeState::mouseDown(int, int x, int y) {
    // The change deletes this screen: nothing may touch it afterwards.
    if (menuButton.hits(x, y))
        engine->changeState(StartMenu, 0);
}

void ReadMeState::keyDown(int keyCode) {
    // The change deletes this screen: nothing may touch it afterwards.
    if (keyCode == SDLK_ESCAPE)
        engine->changeState(StartMenu, 0);
}
