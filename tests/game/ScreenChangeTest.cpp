/*
 * Drives the engine from screen to screen with keys, clicks and state codes, and checks which
 * state is current and what became of the one before. Pausing moves the battle's object pointers
 * from engine.objects to parkedObjects and resuming moves them back, so tests compare pointer
 * lists taken before and after. Input pushed through sdlEvents waits for the next pass(), whereas
 * keyDown, mouseDown and changeState called on the engine act at once. The fixture's battle
 * pointer must be fetched again whenever a new game replaces the battle.
 */
#include "game/BattleEngine.h"
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

class ScreenChangeTest : public BattleFixture {
protected:
    void startBattle() {
        testMaps::Layout layout;
        layout.troop(5, 5, 1).troop(6, 5, 1).troop(20, 10, 4);
        ASSERT_NE(start(layout), nullptr);
    }

    // Returns a copy of the pointers in engine order, so a later comparison finds a moved object
    // as well as a replaced one.
    std::vector<DisplayableObject*> battleObjects() const {
        return std::vector<DisplayableObject*>(engine.objects.begin(), engine.objects.end());
    }

    // A click through the main loop, in screen coordinates.
    void clickAt(int x, int y) {
        sdlEvents::mouseDown(x, y);
        pass();
    }
};

TEST_F(ScreenChangeTest, PauseAndResumeKeepTheSameObjectsInTheSamePlaces) {
    startBattle();
    click(5, 5); // a selection, with its marks, survives the pause
    // Zooming in and panning right give the pause something to reset; otherwise the checks of
    // scaling and offset below would prove nothing.
    engine.keyDown('q');
    engine.keyDown(SDLK_RIGHT);
    const std::vector<DisplayableObject*> before = battleObjects();
    ASSERT_EQ(before.size(), 578u);

    engine.keyDown('p');
    auto* menu = dynamic_cast<PauseState*>(engine.getCurrentState());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->pausedState, battle);
    EXPECT_EQ(engine.arraySize(), 3) << "the pause menu's buttons";
    for (int i = 0; i < PlayState::objectCount; ++i)
        EXPECT_EQ(battle->parkedObjects[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
    EXPECT_EQ(engine.scaling.xMagnify, 1);
    EXPECT_FALSE(battle->zoomed);
    EXPECT_EQ(engine.translation.xOffset, 0) << "the menu shows unshifted";
    pass();
    // In a battle these keys skip the turn and zoom in, so a key that got through to the paused
    // battle would change it.
    engine.keyDown('s');
    engine.keyDown('q');
    EXPECT_EQ(engine.getCurrentState(), menu) << "the battle's other keys do nothing on the pause menu";

    clickAt(740, 420); // the bottom-right corner of "Continue"
    EXPECT_EQ(engine.getCurrentState(), battle);
    EXPECT_EQ(battleObjects(), before);
    // Every parking slot must be empty again, so that no object is held both here and by the
    // engine.
    for (DisplayableObject* parked : battle->parkedObjects)
        EXPECT_EQ(parked, nullptr);
    EXPECT_EQ(battle->selectedTroop(), troopIn(5, 5));
    EXPECT_TRUE(marker()->markers[OptionHelper::Down]);
    EXPECT_EQ(engine.translation.xOffset, 0) << "unzoomed, the pan would push the field out of view";
    expectSoundArray();
}

TEST_F(ScreenChangeTest, SavingFromThePauseMenuLeavesTheBattleIntact) {
    startBattle();
    // An unusual life value makes this troop easy to find in the saved text, as the 61 in
    // "[0,4,61] ".
    setLife(20, 10, 61);
    const std::vector<DisplayableObject*> before = battleObjects();
    engine.keyDown('p');
    auto* menu = dynamic_cast<PauseState*>(engine.getCurrentState());
    ASSERT_NE(menu, nullptr);

    // The process id keeps test runs at the same time from writing to one another's save.
    const std::string name = "pause-" + std::to_string(getpid());
    std::string texts[2];
    // The battle is saved twice under one name; equal texts show that neither the save nor the
    // return to the pause menu altered it.
    for (std::string& text : texts) {
        clickAt(600, 550); // "Save"
        auto* saving = dynamic_cast<SaveGameState*>(engine.getCurrentState());
        ASSERT_NE(saving, nullptr);
        EXPECT_EQ(saving->pauseMenu, menu);
        for (char c : name)
            sdlEvents::keyDown(c);
        sdlEvents::keyDown(SDLK_RETURN);
        pass();
        // The loop runs over references, so comparing addresses tells the second visit from the
        // first.
        if (&text == &texts[1]) {
            // The first visit's save is there: the second Return replaces it.
            ASSERT_EQ(engine.getCurrentState(), saving) << "asked before replacing";
            sdlEvents::keyDown(SDLK_RETURN);
            pass();
        }
        ASSERT_EQ(engine.getCurrentState(), menu) << "back to the same pause menu";
        EXPECT_EQ(engine.arraySize(), 3) << "with its buttons built anew";
        std::ifstream in("saves/" + name, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_NE(texts[0].find("[0,4,61] "), std::string::npos);
    EXPECT_EQ(engine.saveFileName, "save1.txt") << "a name typed to save is not offered for loading";

    clickAt(600, 400); // "Continue"
    EXPECT_EQ(engine.getCurrentState(), battle);
    EXPECT_EQ(battleObjects(), before);
    pass();
    expectSoundArray();
    std::remove(("saves/" + name).c_str());
}

TEST_F(ScreenChangeTest, ExitFromThePauseMenuEndsTheBattleAtOnceAndTheMenuAfterAPass) {
    startBattle();
    engine.keyDown('p');
    ASSERT_NE(engine.getPausedBattle(), nullptr);
    // The engine's handler is called directly, not through an event and a pass, so that the moment
    // between the click and the next pass can be examined.
    engine.mouseDown(SDL_BUTTON_LEFT, 700, 700); // "Exit"
    EXPECT_EQ(engine.getPausedBattle(), nullptr) << "the battle is gone at once";
    // Deleting the menu inside its own click handler would leave that handler running on a freed
    // object. It is therefore set aside as the retired state until the next pass, while the
    // battle, which runs no code then, can go immediately.
    EXPECT_NE(engine.getRetiredState(), nullptr) << "the pause menu is still running its handler";
    ASSERT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
    EXPECT_EQ(engine.arraySize(), 4);
    pass();
    EXPECT_EQ(engine.getRetiredState(), nullptr);

    // A later "New Game" starts afresh from the map.
    engine.changeState(NewGame, 0);
    // The old pointer refers to the battle that has ended, so the new one must be fetched before
    // troopIn and the sound check use it.
    battle = dynamic_cast<PlayState*>(engine.getCurrentState());
    ASSERT_NE(battle, nullptr);
    pass();
    EXPECT_EQ(troopIn(5, 5)->life, 100);
    expectSoundArray();
}

TEST_F(ScreenChangeTest, ClosingTheGameWhilePausedOrSavingReleasesEverything) {
    // The sanitizer build proves that nothing leaks and nothing is deleted twice here.
    startBattle();
    engine.keyDown('p');
    engine.mouseDown(SDL_BUTTON_LEFT, 600, 550);
    ASSERT_NE(dynamic_cast<SaveGameState*>(engine.getCurrentState()), nullptr);
    // The test ends on purpose with the save screen open over a paused battle, leaving all of it
    // to the fixture's teardown.
    EXPECT_NE(engine.getPausedBattle(), nullptr);
}

TEST_F(ScreenChangeTest, EveryCodeOpensItsScreen) {
    engine.changeState(ChooseMap, 0);
    EXPECT_NE(dynamic_cast<LoadMapState*>(engine.getCurrentState()), nullptr);
    engine.changeState(ChooseSave, 0);
    EXPECT_NE(dynamic_cast<LoadGameState*>(engine.getCurrentState()), nullptr);
    engine.changeState(Introduction, 0);
    EXPECT_NE(dynamic_cast<ReadMeState*>(engine.getCurrentState()), nullptr);
    engine.changeState(GameOver, 2);
    auto* end = dynamic_cast<EndState*>(engine.getCurrentState());
    ASSERT_NE(end, nullptr);
    // The second argument of changeState reaches the end screen as the winner.
    EXPECT_EQ(end->winner, 2);
    engine.changeState(StartMenu, 0);
    EXPECT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
    EXPECT_TRUE(engine.redrawWholeScreen);
    EXPECT_TRUE(engine.redrawNeeded);
}

TEST_F(ScreenChangeTest, RequestsThatDoNotFitTheScreenChangeNothing) {
    State* menu = engine.getCurrentState();
    // Both flags are cleared first, since a refused request that still asked for a redraw would
    // otherwise go unnoticed.
    engine.redrawNeeded = false;
    engine.redrawWholeScreen = false;
    // The named codes make sense only with a battle or a pause menu, and here the start menu is
    // showing. Casting them to int lets them share one list with the bare numbers.
    for (int code : { 12, 99, -1, static_cast<int>(Resume), static_cast<int>(QuitToMenu),
             static_cast<int>(SaveScreen), static_cast<int>(BackToPause), static_cast<int>(Pause) })
        engine.changeState(static_cast<StateChange>(code), 0);
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_FALSE(engine.redrawNeeded);
    EXPECT_FALSE(engine.redrawWholeScreen);
}

TEST_F(ScreenChangeTest, TheFirstNewGameOpensTheDefaultMap) {
    // No map is chosen beforehand, so the name checked below is the one the engine uses by itself.
    engine.changeState(NewGame, 0);
    battle = dynamic_cast<PlayState*>(engine.getCurrentState());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(engine.mapFileName, "default.txt");
    EXPECT_GT(engine.countObjects(), 2) << "the default map has troops";
    pass();
    expectSoundArray();
}

} // namespace
