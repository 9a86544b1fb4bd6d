/*
 * Checks what the screens for a map's name and a saved game's name have in common: prompt, white
 * box with shadow, text field and refusal message. Each test runs once per row of nameScreens,
 * which gives the code that opens the screen and the prompt expected on it. Layout is checked by
 * reading pixels of the engine's background, and typed text through fieldText().
 */
#include "screens/EnterStringObject.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"

#include "ScreenTest.h"

#include "graphics/ImageManager.h"

namespace {

struct NameScreen {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    StateChange open;
    const char* prompt;
};

const NameScreen nameScreens[] = {
    { "MapName", ChooseMap, "Enter map file name here" },
    { "SavedGameName", ChooseSave, "Enter saved game name here" },
};

// Test names show the screen, not the bytes of its description.
void PrintTo(const NameScreen& screen, std::ostream* out) {
    *out << screen.name;
}

// The layout and keys the name screens share; the save screen's prompt is tested with the save.
class TextEntryStateTest : public ScreenTest, public testing::WithParamInterface<NameScreen> {
protected:
    TextEntryState* show() { return open<TextEntryState>(GetParam().open); }
};

TEST_P(TextEntryStateTest, ShowsThePromptOverAWhiteBoxWithItsShadow) {
    TextEntryState* screen = show();
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(screen->prompt, GetParam().prompt);
    const DrawingSurface& back = engine.background;
    EXPECT_TRUE(
        textAt(back, 360, 240, GetParam().prompt, engine.fonts.getFont("Cornerstone Regular.ttf", 40), 0));
    // The white box covers 450,300 to 830,330 inclusive. Only the first pair is spelled out: it
    // fixes the list's element type, and the braces after it convert to that.
    for (const auto& [x, y] : { std::pair { 450, 300 }, { 830, 330 }, { 640, 315 } })
        EXPECT_EQ(back.rawGetPixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    // The shadow is the same box moved 5 right and 5 down, ending at 835,335, with the white box
    // painted over it.
    for (const auto& [x, y] : { std::pair { 831, 331 }, { 835, 335 }, { 455, 335 }, { 835, 305 } })
        EXPECT_EQ(back.rawGetPixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    // One pixel beyond box or shadow the picture must show through unchanged, so it is loaded here
    // for comparison.
    const ImageHandle picture = ImageManager::loadImage("images/battleback.jpg", false);
    for (const auto& [x, y] : { std::pair { 449, 300 }, { 836, 335 }, { 455, 336 }, { 5, 5 } })
        EXPECT_EQ(back.rawGetPixel(x, y) & 0xFFFFFF, picture.pixel(x, y)) << x << "," << y;
}

TEST_P(TextEntryStateTest, TheFieldComesFirstAndGetsTheKeys) {
    show();
    ASSERT_EQ(engine.arraySize(), 3) << "the field, the list and Back";
    // The order matters: fieldText() looks for the field at index 0.
    EXPECT_NE(dynamic_cast<EnterStringObject*>(engine.objectAt(0)), nullptr);
    EXPECT_TRUE(engine.keysToObjects);
    type("level2.txt");
    EXPECT_EQ(fieldText(), "level2.txt");
    EXPECT_TRUE(engine.changes.empty());
}

TEST_P(TextEntryStateTest, ClicksChangeNothing) {
    TextEntryState* screen = show();
    type("ab");
    for (const auto& [x, y, button] :
        { std::tuple { 500, 310, SDL_BUTTON_LEFT }, { 640, 315, SDL_BUTTON_RIGHT },
            { 400, 250, SDL_BUTTON_MIDDLE }, { 640, 400, SDL_BUTTON_LEFT }, { 0, 0, SDL_BUTTON_LEFT } })
        click(x, y, static_cast<Uint8>(button));
    EXPECT_TRUE(engine.changes.empty());
    EXPECT_EQ(engine.getCurrentState(), screen);
    EXPECT_EQ(fieldText(), "ab");
    // An empty message shows that no click handed in the name "ab", which would have been refused.
    EXPECT_EQ(screen->message, "");
}

TEST_P(TextEntryStateTest, ARefusalStaysOnScreenInRedAndGoesToTheConsole) {
    TextEntryState* screen = show();
    type("ab");
    testing::internal::CaptureStdout();
    // Called directly, so the wording is the same for both screens and does not depend on their
    // own checks of a name.
    screen->refuse("Map name ab is refused: testing");
    EXPECT_EQ(linesBesidesPictures(testing::internal::GetCapturedStdout()),
        std::vector<std::string> { "Map name ab is refused: testing" });
    EXPECT_EQ(screen->message, "Map name ab is refused: testing");
    // No pass runs between refuse() and these checks: it must paint the background itself and
    // leave redrawWholeScreen set for the next pass.
    EXPECT_TRUE(textAt(engine.background, 360, 360, "Map name ab is refused: testing",
        engine.fonts.getFont("Cornerstone Regular.ttf", 24), TextEntryState::messageColour));
    EXPECT_TRUE(engine.redrawWholeScreen);
    EXPECT_EQ(fieldText(), "ab");
    // The rest of the screen is painted again around it.
    EXPECT_TRUE(textAt(engine.background, 360, 240, GetParam().prompt,
        engine.fonts.getFont("Cornerstone Regular.ttf", 40), 0));
    EXPECT_EQ(engine.background.rawGetPixel(450, 300) & 0xFFFFFF, 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(NameScreens, TextEntryStateTest, testing::ValuesIn(nameScreens),
    [](const auto& screen) { return screen.param.name; });

} // namespace
