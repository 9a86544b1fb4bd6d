/*
 * Checks the screen that ends a war: which winner line it draws for a given number, what lies
 * under that line, and how its one button answers clicks. Tests open the screen through show(),
 * then compare pixels of engine.background, look at the button in the engine's object array or
 * send input.
 */
#include "screens/EndState.h"
#include "screens/Button.h"

#include "ScreenTest.h"

#include "graphics/ImageManager.h"

namespace {

constexpr const char* playerOneText = "Player 1 win the war!!!";
constexpr const char* playerTwoText = "Player 2 win the war!!!";

class EndStateTest : public ScreenTest {
protected:
    EndState* show(int winner) { return open<EndState>(GameOver, winner); }
    Font* titleFont() { return engine.fonts.getFont("Cornerstone Regular.ttf", 48); }
};

TEST_F(EndStateTest, NamesPlayerOneOnlyForOne) {
    struct Case {
        int winner;
        const char* shown;
        const char* notShown;
    };
    // Only 1 is expected to give the first text. The rows for 0 and 3 lie outside the two players
    // and expect the second, so the choice is 1 or anything else.
    const Case cases[] = {
        { 1, playerOneText, playerTwoText },
        { 2, playerTwoText, playerOneText },
        { 0, playerTwoText, playerOneText },
        { 3, playerTwoText, playerOneText },
    };
    for (const Case& c : cases) {
        EndState* screen = show(c.winner);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->winner, c.winner);
        EXPECT_TRUE(textAt(engine.background, 300, 200, c.shown, titleFont(), 0)) << c.winner;
        EXPECT_FALSE(textAt(engine.background, 300, 200, c.notShown, titleFont(), 0)) << c.winner;
    }
}

TEST_F(EndStateTest, TheBattlePictureLiesUnderTheTextAndTheButton) {
    show(2);
    const ImageHandle back = ImageManager::loadImage("images/battleback.jpg", false);
    ASSERT_TRUE(back.exists());
    // The mask drops the top byte, so only the 24 colour bits are compared. 584 is the column just
    // left of the button, which begins at 585.
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 1279, 799 }, { 640, 100 }, { 584, 500 } })
        EXPECT_EQ(engine.background.rawGetPixel(x, y) & 0xFFFFFF, back.pixel(x, y)) << x << "," << y;

    ASSERT_EQ(engine.arraySize(), 1);
    auto* menu = dynamic_cast<Button*>(engine.objectAt(0));
    ASSERT_NE(menu, nullptr);
    EXPECT_STREQ(menu->label, "Menu");
    EXPECT_EQ(
        (std::array { menu->x, menu->y, menu->width, menu->height }), (std::array { 585, 500, 120, 70 }));
    EXPECT_TRUE(menu->visible);
}

TEST_F(EndStateTest, MenuActsOnItsWholeAreaWithAnyMouseButton) {
    // The far edges count as inside: 585 + 120 = 705 and 500 + 70 = 570 still act, while 706 and
    // 571 do not.
    expectClicks([this] { return show(1); },
        {
            { 705, 570, SDL_BUTTON_LEFT, { StartMenu } }, { 706, 570, SDL_BUTTON_LEFT, {} },
            { 705, 571, SDL_BUTTON_LEFT, {} }, { 584, 500, SDL_BUTTON_LEFT, {} },
            { 585, 500, SDL_BUTTON_RIGHT, { StartMenu } }, { 640, 530, SDL_BUTTON_MIDDLE, { StartMenu } },
            { 300, 210, SDL_BUTTON_LEFT, {} }, // on the text
        });
}

TEST_F(EndStateTest, KeysOtherThanEscapeDoNothing) {
    ASSERT_NE(show(1), nullptr);
    expectKeysDoNothing();
}

} // namespace
