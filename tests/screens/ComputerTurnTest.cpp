// The computer's turn on the battle screen: through the screen's own clicks, at its pace, and held up
// by nothing a person may do meanwhile.
#include "battle/BattleFile.h"
#include "battle/FightHelper.h"
#include "battle/OptionHelper.h"
#include "battle/PlayState.h"
#include "screens/EndState.h"
#include "screens/PauseState.h"
#include "screens/StartState.h"
#include "screens/TextEntryState.h"

#include "BattleInvariants.h"
#include "ScreenTest.h"

#include <climits>
#include <filesystem>
#include <tuple>

namespace {

class ComputerTurnTest : public ScreenTest {
protected:
    // A battle on a shipped map with the computer on the given sides.
    PlayState* startOn(const std::string& map, bool computer1, bool computer2) {
        std::filesystem::copy_file(folder.previous / "maps" / map, folder.root / "maps" / map,
            std::filesystem::copy_options::overwrite_existing);
        engine.mapFileName = map;
        engine.computerPlays = { computer1, computer2 };
        battle = open<PlayState>(NewGame);
        pass();
        return battle;
    }

    void pass(unsigned millis = 10) {
        TestClock::now += millis;
        engine.runOnePass();
        const std::string broken = BattleInvariants::check(engine);
        ASSERT_TRUE(broken.empty()) << broken;
    }

    bool anyMark() const {
        const auto* marker = dynamic_cast<const OptionHelper*>(engine.objectAt(PlayState::markerIndex));
        if (marker == nullptr)
            return false;
        for (int i = 0; i < 4; ++i)
            if (marker->markers[i])
                return true;
        return false;
    }

    // Passes until the computer is done with its turn; false when it takes longer than the bound.
    bool playOut(unsigned boundMillis) {
        for (unsigned spent = 0; spent < boundMillis; spent += 10) {
            pass();
            if (!battle->computer->acting(battle->model))
                return true;
        }
        return false;
    }

    PlayState* battle = nullptr;
};

TEST_F(ComputerTurnTest, PlaysItsTurnStepByStepAtItsPaceAndThenPasses) {
    ASSERT_NE(startOn("duel.txt", false, true), nullptr);
    press(SDLK_s); // player 1 passes
    ASSERT_EQ(battle->model.turn, 2);
    // The computer's troop under a person's click stays where it is.
    click(18 * 40 + 20, (9 + 2) * 40 + 20);
    EXPECT_EQ(battle->model.selected, Battle::noCell);
    press(SDLK_s);
    EXPECT_EQ(battle->model.turn, 2) << "a person cannot skip the computer's turn";

    // What a click changes: the selection, its steps, the troops' cells.
    const auto clicked = [](const Battle& model) {
        return std::make_tuple(model.selected, model.stepsLeft, model.occupancy);
    };
    const unsigned began = TestClock::now;
    auto last = clicked(battle->model);
    unsigned lastChange = began;
    bool selectedWithMarks = false;
    int changes = 0;
    while (battle->computer->acting(battle->model) && TestClock::now - began < 10000) {
        const int selectedBefore = battle->model.selected;
        pass();
        if (clicked(battle->model) == last)
            continue;
        const unsigned gap = TestClock::now - lastChange;
        EXPECT_GE(gap, static_cast<unsigned>(ComputerTurn::stepMillis)) << "change " << changes;
        if (battle->model.selected != Battle::noCell && selectedBefore == Battle::noCell) {
            selectedWithMarks = anyMark();
            EXPECT_NE(battle->selectedTroop(), nullptr);
        }
        last = clicked(battle->model);
        lastChange = TestClock::now;
        ++changes;
    }
    EXPECT_FALSE(battle->computer->acting(battle->model)) << "the turn is played within ten seconds";
    // A person's turn: the computer needs no pass.
    EXPECT_EQ(battle->computer->nextPassDue(battle->model, static_cast<int>(TestClock::now)), INT_MAX);
    EXPECT_EQ(battle->model.turn, 3);
    EXPECT_TRUE(selectedWithMarks);
    EXPECT_GE(changes, 2);
    // Player 1 is a person again: a click on the tank selects it.
    pass();
    for (int cell = 0; cell < board::cells; ++cell)
        if (battle->model.sideAt(cell) == Side::Player1) {
            click(board::columnOf(cell) * 40 + 20, (board::rowOf(cell) + 2) * 40 + 20);
            EXPECT_EQ(battle->model.selected, cell);
        }
}

TEST_F(ComputerTurnTest, AsksForPassesAtOnceWhileItThinksAndThenAtItsPace) {
    // Eighteen troops take the computer several passes to think about.
    ASSERT_NE(startOn("default.txt", true, false), nullptr);
    const int now = static_cast<int>(TestClock::now);
    EXPECT_EQ(battle->computer->nextPassDue(battle->model, now), now);
    int passes = 0;
    while (battle->computer->nextPassDue(battle->model, now) == now && passes < 1000) {
        battle->postUpdate();
        ++passes;
    }
    EXPECT_GT(passes, 3);
    const int due = battle->computer->nextPassDue(battle->model, now);
    EXPECT_GT(due, now);
    EXPECT_LE(due, now + ComputerTurn::stepMillis);
    EXPECT_EQ(battle->model.selected, Battle::noCell) << "nothing clicked before its time";
}

TEST_F(ComputerTurnTest, PlaysATurnThatPassedToItWhenThePersonsLastTroopWasDone) {
    ASSERT_NE(startOn("duel.txt", false, true), nullptr);
    // The tank's three steps end player 1's turn by the rules, not by the skip key.
    for (const int column : { 13, 14, 15, 16 }) {
        click(column * 40 + 20, (9 + 2) * 40 + 20);
        pass();
    }
    ASSERT_EQ(battle->model.turn, 2);
    const int infantry = board::cellOf(18, 9);
    ASSERT_EQ(battle->model.sideAt(infantry), Side::Player2);
    EXPECT_TRUE(playOut(10000));
    EXPECT_EQ(battle->model.turn, 3);
    EXPECT_NE(battle->model.sideAt(infantry), Side::Player2) << "the computer's infantry did not move";
}

TEST_F(ComputerTurnTest, FastPlaysAtOnceAndLeavesTheFightDisplayOut) {
    // Skirmish troops meet within a few turns.
    ASSERT_NE(startOn("skirmish.txt", true, true), nullptr);
    press(SDLK_f);
    int passes = 0;
    const int fightsBefore = battle->fightsShown;
    while (battle->fightsShown == fightsBefore && passes < 20000) {
        pass(1);
        ++passes;
    }
    ASSERT_GT(battle->fightsShown, fightsBefore) << "no fight in " << passes << " passes";
    EXPECT_FALSE(engine.objectAt(PlayState::fightIndex)->visible);
    EXPECT_LT(TestClock::now, 20000u) << "fast play waits for no clock";
    // Back at the pace: the next fight is shown.
    press(SDLK_f);
    const int fights = battle->fightsShown;
    for (unsigned spent = 0; spent < 600000 && battle->fightsShown == fights
         && dynamic_cast<PlayState*>(engine.getCurrentState()) == battle;
         spent += 10)
        pass();
    if (dynamic_cast<PlayState*>(engine.getCurrentState()) == battle) {
        ASSERT_GT(battle->fightsShown, fights);
        EXPECT_TRUE(engine.objectAt(PlayState::fightIndex)->visible);
    }
}

TEST_F(ComputerTurnTest, ComputersPlayEachOtherToTheEndOnEveryShippedMap) {
    for (const char* map : { "default.txt", "duel.txt", "pass.txt", "skirmish.txt", "test.txt" }) {
        ASSERT_NE(startOn(map, true, true), nullptr) << map;
        battle->computer->toggleFast();
        // The battle's part of each pass; drawing has no say in the rules.
        int passes = 0;
        while (engine.getCurrentState() == battle && passes < 400000) {
            battle->preUpdate();
            battle->postUpdate();
            ++passes;
            if (engine.getCurrentState() != battle)
                break;
            const std::string broken = BattleInvariants::check(engine);
            ASSERT_TRUE(broken.empty()) << map << ", pass " << passes << ": " << broken;
            ASSERT_LT(battle->model.turn, 400) << map;
        }
        EXPECT_NE(dynamic_cast<EndState*>(engine.getCurrentState()), nullptr) << map;
    }
}

TEST_F(ComputerTurnTest, PauseSaveLoadAndExitInTheMiddleOfItsTurn) {
    ASSERT_NE(startOn("duel.txt", false, true), nullptr);
    press(SDLK_s);
    while (battle->model.selected == Battle::noCell && TestClock::now < 5000)
        pass();
    ASSERT_NE(battle->model.selected, Battle::noCell) << "the computer selected its troop";

    // Escape pauses as P does; nothing moves while the menu is up.
    press(SDLK_ESCAPE);
    ASSERT_NE(dynamic_cast<PauseState*>(engine.getCurrentState()), nullptr);
    const Battle paused = battle->model;
    for (int i = 0; i < 200; ++i)
        pass();
    EXPECT_TRUE(battle->model == paused);

    // Saved in the middle of the turn: the file is the battle as it stands.
    click(585 + 60, 500 + 35); // Save
    ASSERT_NE(dynamic_cast<TextEntryState*>(engine.getCurrentState()), nullptr);
    type("midturn.txt");
    press(SDLK_RETURN);
    ASSERT_NE(dynamic_cast<PauseState*>(engine.getCurrentState()), nullptr);
    EXPECT_EQ(folder.read("saves/midturn.txt"), BattleFile::savedText(paused));

    // Resumed, the computer finishes the turn it began.
    click(550 + 95, 350 + 35); // Continue
    ASSERT_EQ(engine.getCurrentState(), battle);
    EXPECT_TRUE(playOut(10000));

    // Loaded, the computer decides afresh and plays the saved turn.
    engine.saveFileName = "midturn.txt";
    battle = open<PlayState>(LoadSavedGame);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->model.turn, 2);
    EXPECT_TRUE(battle->computer->playsFor(Side::Player2));
    pass();
    EXPECT_TRUE(battle->computer->acting(battle->model));
    EXPECT_TRUE(playOut(10000));

    // Left for the start menu in the middle of another of its turns, as player 1 this time.
    engine.changeState(StartMenu, 0);
    ASSERT_NE(startOn("duel.txt", true, false), nullptr);
    const unsigned began = TestClock::now;
    while (battle->model.selected == Battle::noCell && TestClock::now - began < 5000)
        pass();
    ASSERT_NE(battle->model.selected, Battle::noCell) << "the computer selected its tank";
    press(SDLK_p);
    auto* menu = dynamic_cast<PauseState*>(engine.getCurrentState());
    ASSERT_NE(menu, nullptr);
    engine.changeState(QuitToMenu, 0);
    for (int i = 0; i < 50; ++i)
        pass();
    EXPECT_NE(dynamic_cast<StartState*>(engine.getCurrentState()), nullptr);
}

} // namespace
