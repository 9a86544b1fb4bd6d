/*
 * Checks where Escape leads from the game's screens, and the Back button from those that have one,
 * and that leaving this way alters neither the engine's file names nor the saves. expectLeaves()
 * does the common work: it opens a screen through a callback, notes names and saves, leaves, and
 * compares. pauseMenu() and saveScreen() reach the deeper screens by key and click and then clear
 * engine.changes, so that only the step under test is recorded.
 */
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include "ScreenTest.h"

#include <functional>
#include <map>

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> filesIn(const GameFolder& folder, const std::string& sub) {
    // Keyed by file name, so comparing two of these does not depend on the order in which the
    // directory is walked.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root / sub))
        files[entry.path().filename().string()] = folder.read(sub + "/" + entry.path().filename().string());
    return files;
}

class EscapeTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        folder.write("saves/save1.txt", GameFolder::smallSavedGame());
        // Not a valid save, which does not matter here: the files are compared as bytes and this
        // one is never loaded.
        folder.write("saves/other.txt", "an older save");
    }

    PlayState* battle() { return startBattle(); }
    PauseState* pauseMenu() {
        battle();
        press(SDLK_p);
        engine.changes.clear();
        return dynamic_cast<PauseState*>(engine.getCurrentState());
    }
    SaveGameState* saveScreen() {
        pauseMenu();
        click(640, 530);
        engine.changes.clear();
        return dynamic_cast<SaveGameState*>(engine.getCurrentState());
    }

    // Escape or the Back button on the screen show opens: the changes asked for, and then the screen
    // that is current must be a Next.
    template <typename Next>
    void expectLeaves(const std::function<State*()>& show, std::vector<int> changes) {
        // The first round uses Escape and the second Back. show runs again in each, because the
        // round before has already left its screen.
        for (const bool back : { false, true }) {
            State* screen = show();
            ASSERT_NE(screen, nullptr);
            if (back && dynamic_cast<TextEntryState*>(screen) == nullptr)
                continue; // only the name screens have Back
            // Noted after show has run, so whatever it wrote or typed is part of the starting
            // point and only the leaving is judged.
            const std::string map = engine.mapFileName;
            const std::string save = engine.saveFileName;
            const auto saves = filesIn(folder, "saves");
            if (back)
                click(95, 135);
            else
                press(SDLK_ESCAPE);
            engine.runOnePass(); // a retired screen goes
            const char* how = back ? "Back" : "Escape";
            EXPECT_EQ(engine.changes, changes) << how;
            EXPECT_NE(dynamic_cast<Next*>(engine.getCurrentState()), nullptr) << how;
            EXPECT_EQ(engine.mapFileName, map) << how;
            EXPECT_EQ(engine.saveFileName, save) << how;
            EXPECT_EQ(filesIn(folder, "saves"), saves) << how << ": the saves byte for byte";
            // Cleared so that the second round, or a later call in the same test, starts with no
            // recorded changes.
            engine.changes.clear();
        }
    }
};

TEST_F(EscapeTest, TheStartMenuStays) {
    auto* menu = open<StartState>(StartMenu);
    press(SDLK_ESCAPE);
    EXPECT_TRUE(engine.changes.empty());
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(engine.exitCode, -1);
}

TEST_F(EscapeTest, TheMapNameAndLoadScreensGoBackToTheStartMenu) {
    // The typed names are never confirmed with Return, so expectLeaves() also proves that typing
    // alone does not reach mapFileName or saveFileName.
    for (const auto& [screen, typed] : { std::pair { ChooseMap, "duel.txt" }, { ChooseSave, "other.txt" } })
        expectLeaves<StartState>(
            [&, screen = screen, typed = typed] {
                open<TextEntryState>(screen);
                type(typed);
                return engine.getCurrentState();
            },
            { StartMenu });
}

TEST_F(EscapeTest, TheSaveScreenGoesBackToThePauseMenuWithTheBattleAsItWas) {
    std::string before;
    PauseState* menu = nullptr;
    // The callback runs once for Escape and once for Back, setting menu and before each time. The
    // checks after this call therefore concern the second round, left by Back.
    expectLeaves<PauseState>(
        [&] {
            SaveGameState* screen = saveScreen();
            menu = screen->pauseMenu;
            before = static_cast<const PlayState*>(menu->pausedState)->savedText();
            // Typed but not confirmed; the file must not exist afterwards.
            type("fresh.txt");
            return screen;
        },
        { BackToPause });
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(menu->savedLine, "") << "nothing was saved";
    EXPECT_FALSE(folder.exists("saves/fresh.txt"));
    auto* battle = static_cast<PlayState*>(menu->pausedState);
    // Serialised anew before the text is read, so the comparison is with the battle as it stands
    // after the return and not with text made earlier.
    battle->serialise();
    EXPECT_EQ(battle->savedText(), before);
}

TEST_F(EscapeTest, TheIntroductionAndTheVictoryScreenGoBackToTheStartMenu) {
    expectLeaves<StartState>([this] { return open<ReadMeState>(Introduction); }, { StartMenu });
    expectLeaves<StartState>([this] { return open<EndState>(GameOver, 2); }, { StartMenu });
}

TEST_F(EscapeTest, TheBattlePausesAndThePauseMenuContinues) {
    expectLeaves<PauseState>([this] { return battle(); }, { Pause });
    expectLeaves<PlayState>([this] { return pauseMenu(); }, { Resume });
}

} // namespace
