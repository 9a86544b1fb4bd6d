/*
 * Checks the text field used for typing names: which key codes enter its text, what it draws, and
 * when it asks for a redraw. The fixture puts one field into slot 0 of the engine's object array;
 * most tests send keys through the engine and then read field->text or compare foreground with
 * background. The redraw test calls the field directly instead, so that it can look at the
 * engine's flags after each single update.
 */
#include "screens/EnterStringObject.h"

#include "ScreenTest.h"

namespace {

// The field alone in the engine's array, fed by the main loop as on a name screen; the start menu
// underneath ignores every key.
class EnterStringObjectTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The slot has to exist before storeObject fills it.
        engine.resetObjectArray(1);
        field = new EnterStringObject(&engine);
        engine.storeObject(0, field);
        engine.keysToObjects = true;
    }

    // Whether the last frame shows anything but the background.
    int changedPixels() const {
        // Zero means that the foreground equals the background at every pixel of the 1280 by 800
        // window.
        int changed = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1280; ++x)
                changed += engine.foreground.rawGetPixel(x, y) != engine.background.rawGetPixel(x, y) ? 1 : 0;
        return changed;
    }

    EnterStringObject* field = nullptr; // owned by the engine's array
};

TEST_F(EnterStringObjectTest, TakesKeyCodesSoShiftedLettersStayLowerCase) {
    // Shift and Caps Lock arrive as key codes of their own and must add nothing. The code for m is
    // the same with Shift held, so the text stays lower case.
    for (SDL_Keycode key : { SDLK_LSHIFT, SDLK_m, SDLK_a, SDLK_p, SDLK_1, SDLK_RSHIFT, SDLK_CAPSLOCK })
        sdlEvents::keyDown(key);
    engine.runOnePass();
    EXPECT_EQ(field->text, "map1");
}

TEST_F(EnterStringObjectTest, TakesEveryCodeFromSpaceToZ) {
    type(" ',-./09;=[\\]`az");
    EXPECT_EQ(field->text, " ',-./09;=[\\]`az");
    // 32 and 122 are the two ends of the accepted range, and both must be taken.
    sdlEvents::keyDown(32);
    sdlEvents::keyDown(122);
    engine.runOnePass();
    EXPECT_EQ(field->text.substr(field->text.size() - 2), " z");
}

TEST_F(EnterStringObjectTest, OtherKeysAddAndRemoveNothing) {
    type("x");
    // 31 and 123 lie just outside the accepted range. Keypad digits have codes of their own, far
    // above it, so they do not count as the digits 0 to 9.
    const SDL_Keycode ignored[] = { 31, 123, SDLK_DELETE, SDLK_TAB, SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER,
        SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_KP_0, SDLK_KP_1, SDLK_KP_5, SDLK_KP_9, SDLK_KP_PERIOD,
        SDLK_F1, SDLK_LSHIFT };
    for (SDL_Keycode key : ignored) {
        press(key);
        EXPECT_EQ(field->text, "x") << "key " << key;
    }
}

TEST_F(EnterStringObjectTest, BackspaceRemovesTheLastCharacterAndNothingWhenEmpty) {
    type("ab");
    press(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "a");
    // One character is left: the first press removes it, and the other two meet an empty text.
    for (int i = 0; i < 3; ++i)
        press(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(engine.objectAt(0), field);
    type("c");
    EXPECT_EQ(field->text, "c");
}

TEST_F(EnterStringObjectTest, AHundredCharactersAreKeptAndDrawnToTheWindowEdge) {
    const std::string hundred(100, 'w');
    type(hundred);
    EXPECT_EQ(field->text, hundred);
    TestClock::now = 20;
    engine.runOnePass();
    // The text starts at x 450, so black pixels in the last 80 columns show that it runs on to the
    // window's edge.
    int inkNearEdge = 0;
    for (int y = 300; y < 330; ++y)
        for (int x = 1200; x < 1280; ++x)
            inkNearEdge += engine.foreground.rawGetPixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(inkNearEdge, 0);
}

TEST_F(EnterStringObjectTest, AnEmptyFieldDrawsNothing) {
    engine.runOnePass();
    // Without a presented frame, equal pictures would prove nothing about the field.
    ASSERT_GT(engine.framesPresented(), 0);
    EXPECT_EQ(changedPixels(), 0);
}

TEST_F(EnterStringObjectTest, TextIsDrawnInBlackAtTheBoxCorner) {
    type("map1");
    TestClock::now = 20;
    engine.runOnePass();
    EXPECT_TRUE(
        textAt(engine.foreground, 450, 300, "map1", engine.fonts.getFont("Cornerstone Regular.ttf", 24), 0));
    // Nothing else: no cursor, no frame.
    int outside = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x)
            if ((x < 450 || y < 300 || y > 340 || x > 520)
                && engine.foreground.rawGetPixel(x, y) != engine.background.rawGetPixel(x, y))
                ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(EnterStringObjectTest, AnUpdateAsksForTheWholeScreenOnlyWhenTheTextChanged) {
    // Clears both redraw flags, runs one update and returns whether it asked for a redraw. The
    // flags must agree, so a request is always for the whole screen.
    const auto updateAsks = [this](int time) {
        engine.redrawNeeded = false;
        engine.redrawWholeScreen = false;
        field->update(time);
        EXPECT_EQ(engine.redrawNeeded, engine.redrawWholeScreen);
        return engine.redrawNeeded;
    };
    EXPECT_TRUE(updateAsks(10)) << "the first update shows the field";
    EXPECT_FALSE(updateAsks(20)) << "an untouched field asks for nothing";
    field->keyDown('a');
    EXPECT_TRUE(updateAsks(30));
    EXPECT_FALSE(updateAsks(40));
    // From "a" to "b" the length stays 1, so comparing lengths alone would miss the change.
    field->keyDown(SDLK_BACKSPACE);
    field->keyDown('b');
    EXPECT_TRUE(updateAsks(50)) << "a text of the same length, but another";
    // Tab adds nothing, the first Backspace turns "b" into an empty text and the second changes
    // nothing. One real change among the three is enough for a redraw.
    field->keyDown(SDLK_TAB);
    field->keyDown(SDLK_BACKSPACE);
    field->keyDown(SDLK_BACKSPACE); // on an empty field
    EXPECT_TRUE(updateAsks(60));
    field->keyDown(SDLK_BACKSPACE);
    EXPECT_FALSE(updateAsks(70)) << "keys that change nothing ask for nothing";
}

} // namespace
