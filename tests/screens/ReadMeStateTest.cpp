/*
 * Compares the page of rules with a second copy of its text kept here, and checks what is drawn
 * around it: the strip of ground, four moving pictures and the Menu button. The words are compared
 * as a table first and then as pixels in the engine's background picture; the moving pictures and
 * the button are read from the engine's objects instead. A change of wording has to be made in
 * both copies.
 */
#include "screens/ReadMeState.h"
#include "screens/Button.h"
#include "screens/animatedObject.h"

#include "ScreenTest.h"

#include "graphics/ImageManager.h"

#include <array>
#include <string_view>

namespace {

// The rules as the design words them, spaces included.
const ReadMeState::TextLine designLines[] = {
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
    { 550,
        "y = 0: no troop, 1: player 1 infantry, 2: player 1 tank, 3: player 2 infantry, 4: player 2 tank  "
        "." },
};

class ReadMeStateTest : public ScreenTest {
protected:
    ReadMeState* show() { return open<ReadMeState>(Introduction); }
};

TEST(ReadMeStateLines, AreTheDesignsWordForWord) {
    // The loop indexes both tables with one count, so a difference in length has to stop the test
    // first.
    ASSERT_EQ(std::size(designLines), static_cast<size_t>(ReadMeState::lineCount));
    for (int i = 0; i < ReadMeState::lineCount; ++i) {
        EXPECT_EQ(ReadMeState::lines[i].y, designLines[i].y) << i;
        // string_view makes this compare the characters; two char pointers would be compared by
        // address.
        EXPECT_EQ(std::string_view(ReadMeState::lines[i].text), std::string_view(designLines[i].text)) << i;
    }
}

TEST_F(ReadMeStateTest, DrawsEveryLineInBemboAtItsRow) {
    ASSERT_NE(show(), nullptr);
    Font* bembo = engine.fonts.getFont("Bembo.ttf", 24);
    // A font that failed to load stops the test here, ahead of twenty failures about lines.
    ASSERT_NE(bembo->handle(), nullptr);
    for (const ReadMeState::TextLine& line : designLines)
        EXPECT_TRUE(textAt(engine.background, 50, line.y, line.text, bembo, 0)) << line.y;
    // One space fewer is another picture of the line.
    EXPECT_FALSE(textAt(engine.background, 50, 350,
        "                 Q to zoom in,                W to zoom out.", bembo, 0));
    // This corner lies outside the text, which starts at x 50 and y 30; the mask leaves out the
    // top eight bits.
    EXPECT_EQ(engine.background.rawGetPixel(5, 5) & 0xFFFFFF, 0xC1FFC1u);
}

TEST_F(ReadMeStateTest, TheGroundStripLiesAlongTheBottomWithItsKeyColourLeftOut) {
    show();
    const ImageHandle ground = ImageManager::loadImage("images/ground.jpg", false);
    ASSERT_TRUE(ground.exists());
    const unsigned key = ground.pixel(1, 1);
    int keyed = 0;
    for (int y = 762; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) {
            // Row 762 of the page is row 0 of the picture, and row 799 is its row 37.
            const unsigned picture = ground.pixel(x, y - 762);
            keyed += picture == key ? 1 : 0;
            const unsigned expected = picture == key ? 0xC1FFC1u : picture;
            ASSERT_EQ(engine.background.rawGetPixel(x, y) & 0xFFFFFF, expected) << x << "," << y;
        }
    // Were no pixel in the key colour, the loop would pass without testing that it is left out.
    EXPECT_GT(keyed, 0);
    // The row just above the strip still has the page's colour, so the strip starts no higher.
    EXPECT_EQ(engine.background.rawGetPixel(640, 761) & 0xFFFFFF, 0xC1FFC1u);
}

TEST_F(ReadMeStateTest, FourPicturesDriveAlongTheBottomUnderTheMenuButton) {
    show();
    ASSERT_EQ(engine.arraySize(), 5);
    struct Expected {
        // The picture's right edge at the start; x is this less the width, so with 0 the picture
        // starts just outside the window's left edge.
        int right;
        int speed;
        const char* path;
    };
    const Expected movers[] = {
        { 0, 1, "images/ani-soldier.jpg" },
        { 600, 1, "images/ani-soldier.jpg" },
        { 200, 2, "images/ani-tank.jpg" },
        { 100, 3, "images/ani-jeep.jpg" },
    };
    for (int i = 0; i < 4; ++i) {
        auto* mover = dynamic_cast<animatedObject*>(engine.objectAt(i));
        ASSERT_NE(mover, nullptr) << i;
        const ImageHandle picture = ImageManager::loadImage(movers[i].path, false);
        EXPECT_EQ(mover->picture.imageData, picture.imageData) << i; // shared through the cache
        EXPECT_EQ(mover->width, picture.getWidth());
        EXPECT_EQ(mover->x, movers[i].right - picture.getWidth()) << i;
        EXPECT_EQ(mover->y, 780 - picture.getHeight()) << i;
        EXPECT_EQ(mover->speed, movers[i].speed) << i;
        EXPECT_TRUE(mover->visible);
    }
    auto* menu = dynamic_cast<Button*>(engine.objectAt(4));
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->label, "Menu");
    EXPECT_EQ(
        (std::array { menu->x, menu->y, menu->width, menu->height }), (std::array { 585, 600, 130, 70 }));

    // The main loop moves them: one step each on the first update.
    const int tankX = engine.objectAt(2)->x;
    // Setting the test clock forward makes an update due; the tank, object 2 with speed 2, must
    // then move two pixels and no more.
    TestClock::now = 1000;
    engine.runOnePass();
    EXPECT_EQ(engine.objectAt(2)->x, tankX + 2);
    // The redraw may be still to come or already done by the pass; either will do.
    EXPECT_TRUE(engine.redrawWholeScreen || engine.framesPresented() > 0);
}

TEST_F(ReadMeStateTest, MenuActsOnItsWholeAreaWithAnyMouseButton) {
    // Menu ends at 585 + 130 = 715 and 600 + 70 = 670, both still inside; 716, 671 and 584 are one
    // pixel out.
    expectClicks([this] { return show(); },
        {
            { 715, 670, SDL_BUTTON_LEFT, { StartMenu } }, { 716, 670, SDL_BUTTON_LEFT, {} },
            { 715, 671, SDL_BUTTON_LEFT, {} }, { 585, 600, SDL_BUTTON_RIGHT, { StartMenu } },
            { 584, 600, SDL_BUTTON_LEFT, {} }, { 650, 640, SDL_BUTTON_MIDDLE, { StartMenu } },
            { 50, 760, SDL_BUTTON_LEFT, {} }, // on a moving picture
        });
}

TEST_F(ReadMeStateTest, KeysOtherThanEscapeDoNothing) {
    ASSERT_NE(show(), nullptr);
    expectKeysDoNothing();
}

} // namespace
