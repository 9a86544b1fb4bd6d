/*
 * Plays a short duel through the real engine loop and checks when the battle is saved by itself
 * and what the file holds. Input is given to the battle or posted as events, a pass of the loop
 * lets it take effect, and the file is then compared with the text of the battle in memory. The
 * cases cover the start of a turn, quitting from several screens, leaving through the pause menu,
 * having no battle, and a folder that cannot be written.
 */
#include "game/Autosave.h"
#include "battle/BattleFile.h"
#include "battle/PlayState.h"
#include "screens/PauseState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include "EnvironmentVariable.h"
#include "InFolder.h"
#include "RecordingBattleEngine.h"
#include "ScratchGame.h"
#include "SdlEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AutosaveTest : public testing::Test {
protected:
    void SetUp() override {
        engine.autosaving = true;
        ASSERT_EQ(engine.openWindow(), 0);
    }

    // The map name must be set before the state changes, as the new game reads it. The result is
    // null if the battle did not become the current state, so callers check it first.
    PlayState* startDuel() {
        engine.mapFileName = "duel.txt";
        engine.changeState(NewGame, 0);
        pass();
        return dynamic_cast<PlayState*>(engine.getCurrentState());
    }
    // Moves the test clock on by 10 before each pass, so time goes forward without waiting.
    // Returns false once the loop should end.
    bool pass() {
        TestClock::now += 10;
        return engine.runOnePass();
    }
    void clickAt(int x, int y) {
        sdlEvents::mouseDown(x, y);
        pass();
    }
    bool written() const { return std::filesystem::exists(path); }
    std::string autosaved() const { return ScratchFolder::contents(path); }
    // The autosave holds exactly the battle as it is, and loads back into the same text.
    void expectAutosaveOf(const Battle& battle) const {
        // A failed assertion leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(written());
        const std::string text = autosaved();
        EXPECT_EQ(text, BattleFile::savedText(battle));
        Battle loaded;
        std::string error;
        ASSERT_TRUE(BattleFile::loadSavedGame(path, loaded, error)) << error;
        EXPECT_EQ(BattleFile::savedText(loaded), text);
    }

    // The order of these members matters. The path is relative, so the scratch folder must exist
    // and be entered before the engine starts, and the engine, declared last, is destroyed while
    // that folder is still in place.
    ScratchGame folder;
    InFolder inside { folder.path };
    const std::string path = "saves/autosave.txt";
    RecordingBattleEngine engine;
};

TEST_F(AutosaveTest, IsWrittenAtTheStartOfEveryTurnAndOnlyThen) {
    PlayState* battle = startDuel();
    ASSERT_NE(battle, nullptr);
    expectAutosaveOf(battle->model);
    // The save opens with the turn number and a carriage return, so this shows that turn 1 was
    // saved before any move.
    EXPECT_EQ(autosaved().substr(0, 2), "1\r");

    // A tile is 40 pixels wide and 20 reaches its middle: column 13, row 11 gives the point
    // 540,460.
    battle->mouseDown(1, 13 * 40 + 20, 11 * 40 + 20); // the tank: the turn passes once it is selected
    pass();
    pass();
    ASSERT_EQ(battle->model.turn, 2);
    expectAutosaveOf(battle->model);
    const std::string atTurnStart = autosaved();
    battle->mouseDown(1, 14 * 40 + 20, 11 * 40 + 20); // a step
    pass();
    EXPECT_EQ(autosaved(), atTurnStart) << "a step alone writes nothing";

    battle->keyDown('s');
    pass();
    ASSERT_EQ(battle->model.turn, 3);
    expectAutosaveOf(battle->model);
}

// The parameter says how many screens lie over the battle: 0 for none, 1 for the pause menu, 2 for
// the save screen opened from it.
class QuitAutosave : public AutosaveTest, public testing::WithParamInterface<int> { };

TEST_P(QuitAutosave, AQuitEventWritesTheBattleAsItWas) {
    PlayState* battle = startDuel();
    ASSERT_NE(battle, nullptr);
    battle->mouseDown(1, 13 * 40 + 20, 11 * 40 + 20);
    pass();
    battle->mouseDown(1, 14 * 40 + 20, 11 * 40 + 20);
    pass();
    // A copy, because the comparison comes after the engine has shut down and the battle's state
    // can no longer be relied on.
    const Battle asItWas = battle->model;
    if (GetParam() >= 1) {
        battle->keyDown('p');
        pass();
        ASSERT_NE(dynamic_cast<PauseState*>(engine.getCurrentState()), nullptr);
    }
    if (GetParam() == 2) {
        clickAt(645, 535);
        ASSERT_NE(dynamic_cast<SaveGameState*>(engine.getCurrentState()), nullptr);
    }
    // Removes the file written at the start of the turn, so one found later must come from the
    // quit.
    std::filesystem::remove(path);
    sdlEvents::quit();
    EXPECT_FALSE(pass()) << "the quit ends the loop";
    engine.shutdown();
    expectAutosaveOf(asItWas);
}

// Indexed by the parameter, so the order must follow the values 0, 1 and 2.
const char* const placeNames[] = { "InTheBattle", "OnItsPauseMenu", "OnItsSaveScreen" };

INSTANTIATE_TEST_SUITE_P(Places, QuitAutosave, testing::Values(0, 1, 2),
    [](const testing::TestParamInfo<int>& param) { return std::string(placeNames[param.param]); });

TEST_F(AutosaveTest, ExitFromThePauseMenuWritesTheBattle) {
    PlayState* battle = startDuel();
    ASSERT_NE(battle, nullptr);
    battle->mouseDown(1, 13 * 40 + 20, 11 * 40 + 20);
    battle->mouseDown(1, 13 * 40 + 20, 12 * 40 + 20);
    pass();
    const Battle asItWas = battle->model;
    std::filesystem::remove(path);
    battle->keyDown('p');
    pass();
    // This click leaves the battle for the start screen, so the battle pointer is not used after
    // it. The file is expected right away, without a shutdown.
    clickAt(645, 685);
    ASSERT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
    expectAutosaveOf(asItWas);

    // And the load screen's way in takes it like any saved game.
    engine.saveFileName = Autosave::fileName;
    engine.changeState(LoadSavedGame, 0);
    auto* loaded = dynamic_cast<PlayState*>(engine.getCurrentState());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(BattleFile::savedText(loaded->model), BattleFile::savedText(asItWas));
}

TEST_F(AutosaveTest, NothingIsWrittenWithoutABattle) {
    sdlEvents::quit();
    EXPECT_FALSE(pass());
    engine.shutdown();
    EXPECT_FALSE(written());
}

TEST_F(AutosaveTest, ASavesFolderThatCannotBeWrittenGivesOneLineAndANormalEnd) {
    // No saves/ of the game's, and the player's folder cannot be made: a file stands in its way.
    std::filesystem::remove_all("saves");
    std::ofstream("blocked") << "not a folder";
    // Must be set before the duel starts, because the first autosave is tried at the start of turn
    // 1.
    const EnvironmentVariable dataHome("XDG_DATA_HOME", folder.path + "/blocked");
    testing::internal::CaptureStdout();
    PlayState* battle = startDuel();
    ASSERT_NE(battle, nullptr);
    // Each key press ends a turn and so brings another failing save, yet the message may appear
    // once in all the output.
    for (int turn = 0; turn < 3; ++turn) {
        battle->keyDown('s');
        pass();
    }
    sdlEvents::quit();
    EXPECT_FALSE(pass());
    engine.shutdown();
    const std::string output = testing::internal::GetCapturedStdout();
    const std::string saves = folder.path + "/blocked/velkorum/saves";
    const std::string line
        = "Cannot save " + saves + "/autosave.txt: cannot create the folder " + saves + ": Not a directory\n";
    const std::size_t first = output.find(line);
    ASSERT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find(line, first + 1), std::string::npos) << "said more than once:\n" << output;
    EXPECT_EQ(ScratchFolder::contents("blocked"), "not a folder");
}

} // namespace
