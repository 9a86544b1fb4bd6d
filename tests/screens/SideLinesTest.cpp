/*
 * Checks the two lines on the name screens that tell whether a person or the computer plays each
 * side. Every parameterised test runs once for ChooseMap and once for ChooseSave: it opens the
 * screen with show(), switches sides by key or click, and has shows() compare the background's
 * pixels with the expected words. The choice itself is read from engine.computerPlays, which
 * outlives the screens, and from the battle started with it. The last test covers the save screen,
 * where the lines and their keys must be absent.
 */
#include "screens/SideLines.h"

#include "ScreenTest.h"

#include "battle/PlayState.h"
#include "screens/TextEntryState.h"

namespace {

class SideLinesTest : public ScreenTest, public testing::WithParamInterface<StateChange> {
protected:
    TextEntryState* show() { return open<TextEntryState>(GetParam()); }

    // Both lines as they stand on the background, each in its side's colour.
    testing::AssertionResult shows(bool computer1, bool computer2) {
        // textAt() compares the pixels of the drawn letters, so font and size here must equal
        // those the screen draws the lines with.
        Font* font = engine.fonts.getFont("Cornerstone Regular.ttf", 24);
        for (int side = 0; side < 2; ++side) {
            const std::string line = SideLines::text(side, side == 0 ? computer1 : computer2);
            const unsigned colour = side == 0 ? SideLines::player1Colour : SideLines::player2Colour;
            if (!textAt(
                    engine.background, SideLines::left, SideLines::topOf(side), line.c_str(), font, colour))
                return testing::AssertionFailure() << "not shown: " << line;
        }
        return testing::AssertionSuccess();
    }
};

TEST_P(SideLinesTest, BothSidesAreHumanAtFirstInTheirColours) {
    ASSERT_NE(show(), nullptr);
    EXPECT_EQ(SideLines::text(0, false), "PLAYER 1: HUMAN");
    EXPECT_EQ(SideLines::text(1, true), "PLAYER 2: COMPUTER");
    EXPECT_TRUE(shows(false, false));
    EXPECT_EQ(engine.computerPlays, (std::array<bool, 2> { false, false }));
}

TEST_P(SideLinesTest, F1AndF2SwitchTheirSideAndTypeNothing) {
    show();
    press(SDLK_F1);
    EXPECT_TRUE(shows(true, false));
    press(SDLK_F2);
    EXPECT_TRUE(shows(true, true));
    press(SDLK_F1);
    EXPECT_TRUE(shows(false, true));
    EXPECT_EQ(engine.computerPlays, (std::array<bool, 2> { false, true }));
    EXPECT_EQ(fieldText(), "");
    EXPECT_TRUE(engine.changes.empty());
}

TEST_P(SideLinesTest, AClickOnALineSwitchesItsSideAndOnlyThere) {
    show();
    click(SideLines::left + 5, SideLines::topOf(1) + 5);
    EXPECT_TRUE(shows(false, true));
    click(SideLines::left + SideLines::width - 1, SideLines::topOf(0) + SideLines::height - 1);
    EXPECT_TRUE(shows(true, true));
    // Beside the lines and between them nothing changes.
    click(SideLines::left - 1, SideLines::topOf(0) + 5);
    click(SideLines::left + 5, SideLines::topOf(0) + SideLines::height + 2);
    // This point lies in the white box of the text field.
    click(640, 315);
    EXPECT_TRUE(shows(true, true));
    EXPECT_TRUE(engine.changes.empty());
}

TEST_P(SideLinesTest, TheChoiceOutlastsTheScreenAndTheBattle) {
    show();
    press(SDLK_F2);
    // The other name screen, a battle, and this screen again.
    open<TextEntryState>(GetParam() == ChooseMap ? ChooseSave : ChooseMap);
    EXPECT_TRUE(shows(false, true));
    // The battle's own computer player is asked, not the engine's array, to show that the choice
    // reached the battle.
    auto* battle = open<PlayState>(NewGame);
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->computer->playsFor(Side::Player1));
    EXPECT_TRUE(battle->computer->playsFor(Side::Player2));
    engine.changeState(StartMenu, 0);
    show();
    EXPECT_TRUE(shows(false, true));
}

TEST_P(SideLinesTest, ARefusalKeepsTheLines) {
    show();
    press(SDLK_F1);
    // The game folder holds only default.txt and test.txt under maps/ and no saves, so both
    // screens refuse this name. A refusal paints the background again, and the lines must be part
    // of that.
    type("missing.txt");
    testing::internal::CaptureStdout();
    press(SDLK_RETURN);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(shows(true, false));
}

INSTANTIATE_TEST_SUITE_P(NameScreens, SideLinesTest, testing::Values(ChooseMap, ChooseSave),
    [](const auto& screen) { return screen.param == ChooseMap ? "MapName" : "Load"; });

TEST_F(ScreenTest, TheSaveScreenShowsNoSideLines) {
    startBattle();
    engine.changeState(Pause, 0);
    open<TextEntryState>(SaveScreen);
    press(SDLK_F1);
    EXPECT_EQ(engine.computerPlays, (std::array<bool, 2> { false, false }));
    EXPECT_FALSE(textAt(engine.background, SideLines::left, SideLines::topOf(0), "PLAYER 1: HUMAN",
        engine.fonts.getFont("Cornerstone Regular.ttf", 24), SideLines::player1Colour));
}

} // namespace
