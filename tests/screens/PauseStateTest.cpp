/*
 * Drives the pause menu with clicks and keys, and looks at what comes of them: the engine's
 * current state, the changes it recorded and the objects it holds. The fixture starts a battle,
 * and paused() brings the menu up over it, so a test can come back to the menu after a click or
 * key that left it. The tests compare the current state with the fixture's battle pointer, which
 * tells a resumed battle from a new one.
 */
#include "screens/PauseState.h"
#include "screens/Button.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include "ScreenTest.h"

#include "battle/PlayState.h"

#include <array>

namespace {

// A battle on the small map of the test's folder, paused with its own key.
class PauseStateTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        battle = startBattle();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use battle
        // unchecked.
        ASSERT_NE(battle, nullptr);
        engine.runOnePass();
    }

    // The pause menu, pausing the battle first when it runs.
    PauseState* paused() {
        // With the menu already up nothing is pressed, since P would resume the battle.
        if (engine.getCurrentState() == battle)
            press(SDLK_p);
        // Drops the change made by pausing, so that a test sees its own alone.
        engine.changes.clear();
        return dynamic_cast<PauseState*>(engine.getCurrentState());
    }

    PlayState* battle = nullptr; // owned by the engine, or by the pause menu while paused
};

TEST_F(PauseStateTest, ShowsPauseOverTheBattlePictureAndThreeButtons) {
    PauseState* menu = paused();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pausedState, battle);
    EXPECT_TRUE(
        textAt(engine.background, 540, 150, "Pause", engine.fonts.getFont("Cornerstone Regular.ttf", 64), 0));
    ASSERT_EQ(engine.arraySize(), 3);
    struct Expected {
        const char* label;
        std::array<int, 4> place;
    };
    const Expected buttons[] = {
        { "Continue", { 550, 350, 190, 70 } },
        { "Save", { 585, 500, 120, 70 } },
        { "Exit", { 585, 650, 120, 70 } },
    };
    for (int i = 0; i < 3; ++i) {
        auto* button = dynamic_cast<Button*>(engine.objectAt(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_STREQ(button->label, buttons[i].label);
        EXPECT_EQ((std::array { button->x, button->y, button->width, button->height }), buttons[i].place);
        EXPECT_TRUE(button->visible);
    }
}

TEST_F(PauseStateTest, ContinueActsOnItsWholeAreaAndTheGapsDoNothing) {
    // The right and bottom edges belong to the button: Continue ends at 550 + 190 = 740 and 350 +
    // 70 = 420, so 741 and 421 miss. In the same way 706 misses Save and 721 misses Exit.
    expectClicks([this] { return paused(); },
        {
            { 740, 420, SDL_BUTTON_LEFT, { Resume } }, { 741, 420, SDL_BUTTON_LEFT, {} },
            { 740, 421, SDL_BUTTON_LEFT, {} }, { 550, 350, SDL_BUTTON_RIGHT, { Resume } },
            { 549, 350, SDL_BUTTON_LEFT, {} }, { 640, 385, SDL_BUTTON_MIDDLE, { Resume } },
            { 600, 600, SDL_BUTTON_LEFT, {} }, // between Save and Exit
            { 600, 460, SDL_BUTTON_LEFT, {} }, // between Continue and Save
            { 706, 570, SDL_BUTTON_LEFT, {} }, { 705, 721, SDL_BUTTON_LEFT, {} },
            { 640, 150, SDL_BUTTON_LEFT, {} }, // on the title
        });
}

TEST_F(PauseStateTest, ContinueGoesBackToTheSameBattle) {
    paused();
    click(740, 420);
    EXPECT_EQ(engine.getCurrentState(), battle);
    EXPECT_EQ(engine.arraySize(), PlayState::objectCount);
    EXPECT_NE(engine.objectAt(PlayState::markerIndex), nullptr);
}

TEST_F(PauseStateTest, SaveWritesTheBattleAnewBeforeEachVisitToTheSaveScreen) {
    PauseState* menu = paused();
    for (int visit = 0; visit < 2; ++visit) {
        // If the click did not write the battle anew, the text would still begin with this word.
        battle->saveBuffer.str("stale");
        click(705, 570);
        ASSERT_EQ(engine.changes, std::vector<int> { SaveScreen }) << visit;
        auto* save = dynamic_cast<SaveGameState*>(engine.getCurrentState());
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->pauseMenu, menu);
        EXPECT_EQ(battle->savedText().rfind("1\r\n", 0), 0u) << battle->savedText().substr(0, 20);
        // Back on the pause menu, with its buttons built anew; the second visit replaces the first save.
        press(SDLK_RETURN);
        // The first visit left a save behind, so this time the first Return only asks and the
        // second replaces it.
        if (visit == 1)
            press(SDLK_RETURN);
        ASSERT_EQ(engine.getCurrentState(), menu);
        EXPECT_EQ(engine.arraySize(), 3);
        engine.changes.clear();
    }
}

TEST_F(PauseStateTest, ExitLeavesTheBattleForTheStartMenu) {
    paused();
    click(585, 720, SDL_BUTTON_RIGHT);
    EXPECT_EQ(engine.changes, std::vector<int> { QuitToMenu });
    engine.runOnePass();
    EXPECT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
    EXPECT_EQ(engine.arraySize(), 4);
}

TEST_F(PauseStateTest, OtherKeysDoNothing) {
    ASSERT_NE(paused(), nullptr);
    // S, Q, W and the arrows have a use in the battle and must not reach it through the menu.
    expectKeysDoNothing({ SDLK_s, SDLK_q, SDLK_w, SDLK_RETURN, SDLK_KP_ENTER, SDLK_UP, SDLK_RIGHT, SDLK_a });
}

TEST_F(PauseStateTest, EscapeAndThePauseKeyContinueTheBattle) {
    for (SDL_Keycode key : { SDLK_ESCAPE, SDLK_p }) {
        paused();
        press(key);
        EXPECT_EQ(engine.changes, std::vector<int> { Resume }) << SDL_GetKeyName(key);
        EXPECT_EQ(engine.getCurrentState(), battle) << SDL_GetKeyName(key);
        EXPECT_EQ(engine.arraySize(), PlayState::objectCount);
    }
}

TEST_F(PauseStateTest, AHeldKeyThatPausedTheBattleDoesNotResumeIt) {
    for (SDL_Keycode key : { SDLK_ESCAPE, SDLK_p }) {
        // Key down without key up: the key is still held when the menu comes.
        sdlEvents::keyDown(key);
        engine.runOnePass();
        PauseState* menu = paused();
        ASSERT_NE(menu, nullptr) << SDL_GetKeyName(key);
        for (int repeat = 0; repeat < 3; ++repeat)
            sdlEvents::keyDown(key); // the keyboard's repeat
        engine.runOnePass();
        EXPECT_EQ(engine.getCurrentState(), menu) << SDL_GetKeyName(key);
        // The release ends the held key, so the next press is a new one and resumes, which also
        // leaves the battle running for the next key of the loop.
        sdlEvents::keyUp(key);
        press(key);
        EXPECT_EQ(engine.getCurrentState(), battle) << "pressed anew, " << SDL_GetKeyName(key);
    }
}

} // namespace
