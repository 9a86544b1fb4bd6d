/*
 * Saves a paused battle through the save screen and compares the file on disk with the text the
 * battle wrote. The fixture goes the player's way, from battle to pause menu to Save, so each test
 * starts on an open save screen. From there Return can save and go back to the menu, ask before it
 * replaces a file, or be refused and stay. The tests tell these apart by the engine's recorded
 * changes, the screen's message and the files in the test's folder. Writes go through a function
 * pointer that a test can swap to make them fail.
 */
#include "screens/SaveGameState.h"
#include "screens/EnterStringObject.h"
#include "screens/FileListObject.h"
#include "screens/PauseState.h"

#include "EnvironmentVariable.h"
#include "RefusalDrawing.h"
#include "ScreenTest.h"

#include "battle/PlayState.h"
#include "game/SaveFile.h"
#include "graphics/ImageManager.h"

#include <cerrno>

namespace {

// Has the signature of ::write so that it can take its place in SaveFile::writeCall, and fails as
// write does on a full disk: -1 with errno set.
ssize_t diskFull(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// The save screen of a paused battle on the small map, reached with the pause menu's "Save".
class SaveGameStateTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        press(SDLK_p);
        menu = dynamic_cast<PauseState*>(engine.getCurrentState());
        ASSERT_NE(menu, nullptr);
        // The ASSERT in this helper returns from the helper alone, so nothing that needs screen
        // may follow the call in SetUp.
        openSaveScreen();
    }
    // writeCall outlives a single test. Restoring it here covers a test that stops at a failed
    // ASSERT before it puts ::write back itself.
    void TearDown() override { SaveFile::writeCall = ::write; }

    void openSaveScreen() {
        // Inside the menu's Save button, which covers x 585 to 705 and y 500 to 570.
        click(640, 530);
        screen = dynamic_cast<SaveGameState*>(engine.getCurrentState());
        ASSERT_NE(screen, nullptr);
        engine.changes.clear();
    }

    // Return on the save screen, which must refuse: it stays with the line shown and printed.
    void expectRefused(const std::string& typed) {
        const std::string printed = printedBy(SDLK_RETURN);
        EXPECT_TRUE(engine.changes.empty());
        ASSERT_EQ(engine.getCurrentState(), screen);
        EXPECT_FALSE(screen->message.empty());
        // Leaving the lines about pictures aside, the message must be printed once and alone, in
        // the words shown.
        EXPECT_EQ(linesBesidesPictures(printed), std::vector<std::string> { screen->message });
        expectRefusalDrawn(engine, screen->message);
        EXPECT_EQ(fieldText(), typed);
    }

    PlayState* battle = nullptr;
    PauseState* menu = nullptr;
    // Set anew by openSaveScreen at each visit; not to be used once the screen has been left.
    SaveGameState* screen = nullptr;
};

TEST_F(SaveGameStateTest, ShowsItsPrompt) {
    EXPECT_TRUE(textAt(engine.background, 360, 240, "Enter file name here to save",
        engine.fonts.getFont("Cornerstone Regular.ttf", 40), 0));
    EXPECT_EQ(screen->pauseMenu, menu);
}

TEST_F(SaveGameStateTest, AnEmptyFieldSavesUnderSave1AndGoesBackToThePauseMenu) {
    const std::string text = battle->savedText();
    // An empty text would match an empty file and prove nothing.
    ASSERT_FALSE(text.empty());
    press(SDLK_RETURN);
    EXPECT_EQ(folder.read("saves/save1.txt"), text);
    EXPECT_EQ(engine.changes, std::vector<int> { BackToPause });
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(engine.saveFileName, "save1.txt");
}

TEST_F(SaveGameStateTest, ATypedNameIsTheFileNameAsTypedAndNotTheLoadDefault) {
    folder.write("saves/abc", std::string(5000, 'x')); // replaced, not appended to
    type("abc");
    press(SDLK_KP_ENTER);
    press(SDLK_KP_ENTER); // the second Enter replaces the old abc
    EXPECT_EQ(folder.read("saves/abc"), battle->savedText());
    EXPECT_FALSE(folder.exists("saves/abc.txt"));
    EXPECT_FALSE(folder.exists("saves/save1.txt"));
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(engine.saveFileName, "save1.txt");
}

TEST_F(SaveGameStateTest, ANameOutsideSavesIsRefusedAndNothingWritten) {
    for (const std::string name : { "../abc", "sub/abc", "..", "." }) {
        type(name);
        expectRefused(name);
        // A refusal leaves the name in the field, so it is wiped letter by letter before the next
        // one is typed.
        for (int i = 0; i < static_cast<int>(name.size()); ++i)
            press(SDLK_BACKSPACE);
    }
    // This is where ../abc would have landed, taken from saves/.
    EXPECT_FALSE(folder.exists("abc"));
    EXPECT_FALSE(folder.exists("saves/sub"));
    EXPECT_FALSE(folder.exists("saves/save1.txt"));
}

TEST_F(SaveGameStateTest, AFailedWriteKeepsTheScreenAndReturnTriesAgain) {
    SaveFile::writeCall = &diskFull;
    type("abc");
    expectRefused("abc");
    EXPECT_NE(screen->message.find("saves/abc"), std::string::npos) << screen->message;
    EXPECT_FALSE(folder.exists("saves/abc"));

    SaveFile::writeCall = ::write;
    // The failed write left no saves/abc, so one Return is enough and no question comes first.
    press(SDLK_RETURN);
    EXPECT_EQ(folder.read("saves/abc"), battle->savedText());
    EXPECT_EQ(engine.changes, std::vector<int> { BackToPause });
    EXPECT_EQ(engine.getCurrentState(), menu);
}

// An installed game has no saves/ of its own: the save goes to the player's folder, made for it.
TEST_F(SaveGameStateTest, WithoutSavesInTheGameFolderTheSaveGoesToThePlayersFolder) {
    std::filesystem::remove_all(folder.root / "saves");
    // The test makes no player folder; saving has to make it and the two below it.
    const EnvironmentVariable dataHome("XDG_DATA_HOME", (folder.root / "player").string());
    press(SDLK_RETURN);
    EXPECT_EQ(folder.read("player/velkorum/saves/save1.txt"), battle->savedText());
    EXPECT_FALSE(folder.exists("saves"));
    EXPECT_EQ(engine.getCurrentState(), menu);
}

TEST_F(SaveGameStateTest, ARefusalOfAVeryLongNameShowsBothEndsOfTheNameAndTheWholeReason) {
    // The name has 302 characters, above the 255 that common file systems allow, so the system
    // itself refuses it.
    const std::string name = "start" + std::string(290, 'a') + "end.txt";
    type(name);
    expectRefused(name);
    EXPECT_EQ(screen->message, "Cannot save saves/" + name + ": File name too long");
    const std::vector<std::string> lines
        = MessageLines::fit(screen->message, 880, 2, engine.fonts.getFont("Cornerstone Regular.ttf", 24));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Cannot save saves/startaaa", 0), 0u) << lines[0];
    EXPECT_NE((lines[0] + " " + lines[1]).find("aaa...aaa"), std::string::npos);
    EXPECT_NE((lines[0] + " " + lines[1]).find("aaaend.txt: File name too long"), std::string::npos);
}

// An installed game whose player's folder lies deep in the home folder and cannot be made there.
TEST_F(SaveGameStateTest, ARefusalNamingALongFolderShowsTheHomeAsTildeAndTheWholeReason) {
    std::filesystem::remove_all(folder.root / "saves");
    const std::string deep = (folder.root / std::string(150, 'd')).string();
    std::filesystem::create_directories(deep);
    // A plain file named data stands where a folder is needed, so making data/velkorum/saves fails
    // with "Not a directory".
    folder.write(std::string(150, 'd') + "/data", "a file where a folder should be");
    // HOME is the test's root, so the front of both paths can be shown as a tilde.
    const EnvironmentVariable home("HOME", folder.root.string());
    const EnvironmentVariable dataHome("XDG_DATA_HOME", deep + "/data");
    type("keep.txt");
    expectRefused("keep.txt");
    const std::string saves = deep + "/data/velkorum/saves";
    // The stored message keeps the full paths; the tilde comes in only when fit makes the lines.
    EXPECT_EQ(screen->message,
        "Cannot save " + saves + "/keep.txt: cannot create the folder " + saves + ": Not a directory");
    expectRefusalDrawn(engine, screen->message);
    const std::vector<std::string> lines
        = MessageLines::fit(screen->message, 880, 2, engine.fonts.getFont("Cornerstone Regular.ttf", 24));
    const std::string shown = lines[0] + " " + lines.back();
    EXPECT_EQ(shown.rfind("Cannot save ~/ddd", 0), 0u) << shown;
    EXPECT_NE(shown.find("/keep.txt: cannot create the folder ~/ddd"), std::string::npos) << shown;
    EXPECT_EQ(shown.find(folder.root.string()), std::string::npos) << shown;
}

TEST_F(SaveGameStateTest, AfterSavingTheSameBattleGoesOn) {
    const std::string text = battle->savedText();
    press(SDLK_RETURN);
    click(640, 380);
    EXPECT_EQ(engine.getCurrentState(), battle);
    // Writes the battle out afresh; without this the comparison would only see the text from
    // before the save.
    battle->serialise();
    EXPECT_EQ(battle->savedText(), text);
}

TEST_F(SaveGameStateTest, ANameThatNamesASaveAsksFirstAndReturnAgainReplacesIt) {
    folder.write("saves/abc", "the older save");
    type("abc");
    press(SDLK_RETURN);
    EXPECT_TRUE(engine.changes.empty());
    ASSERT_EQ(engine.getCurrentState(), screen);
    EXPECT_EQ(screen->message, "abc exists: Return again replaces it, Escape keeps it");
    EXPECT_TRUE(textAt(engine.background, 360, 360, screen->message.c_str(),
        engine.fonts.getFont("Cornerstone Regular.ttf", 24), TextEntryState::messageColour));
    EXPECT_EQ(folder.read("saves/abc"), "the older save");
    // The name has not changed since the question, so this Return is the answer to it.
    press(SDLK_RETURN);
    EXPECT_EQ(folder.read("saves/abc"), battle->savedText());
    EXPECT_EQ(engine.changes, std::vector<int> { BackToPause });
}

TEST_F(SaveGameStateTest, AnEmptyAnswerAsksBeforeReplacingSave1) {
    folder.write("saves/save1.txt", "the older save");
    press(SDLK_KP_ENTER);
    EXPECT_EQ(screen->message, "save1.txt exists: Return again replaces it, Escape keeps it");
    EXPECT_EQ(folder.read("saves/save1.txt"), "the older save");
    press(SDLK_KP_ENTER);
    EXPECT_EQ(folder.read("saves/save1.txt"), battle->savedText());
}

TEST_F(SaveGameStateTest, ATypedKeyTakesTheQuestionBackAndKeepsTheOldSave) {
    folder.write("saves/abc", "the older save");
    type("abc");
    press(SDLK_RETURN);
    ASSERT_FALSE(screen->message.empty());
    type("d");
    EXPECT_EQ(screen->message, "");
    // replacing holds the name the question was about; empty means that no question is open.
    EXPECT_EQ(screen->replacing, "");
    const ImageHandle picture = ImageManager::loadImage("images/battleback.jpg", false);
    // Row 372 runs through the place of the message, drawn from y 360, and must show the bare
    // picture again.
    for (int x = 360; x < 900; x += 2)
        ASSERT_EQ(engine.background.rawGetPixel(x, 372) & 0xFFFFFF, picture.pixel(x, 372))
            << "line gone at " << x;
    press(SDLK_BACKSPACE);
    EXPECT_EQ(fieldText(), "abc");
    // Return now asks again rather than replacing.
    press(SDLK_RETURN);
    EXPECT_EQ(screen->replacing, "abc");
    EXPECT_EQ(engine.getCurrentState(), screen);
    EXPECT_EQ(folder.read("saves/abc"), "the older save");
}

TEST_F(SaveGameStateTest, EscapeAtTheQuestionKeepsTheOldSaveByteForByte) {
    folder.write("saves/abc", "the older save\r\n");
    type("abc");
    press(SDLK_RETURN);
    press(SDLK_ESCAPE);
    EXPECT_EQ(engine.changes, std::vector<int> { BackToPause });
    EXPECT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(folder.read("saves/abc"), "the older save\r\n");
    // Nothing was saved, so the menu must not say so.
    EXPECT_EQ(menu->savedLine, "");
}

TEST_F(SaveGameStateTest, ARowClickedTwiceIsReplaced) {
    folder.write("saves/abc", "the older save");
    // The file was written after SetUp had opened the screen, so the screen is left and opened
    // again to get a list with abc in it.
    press(SDLK_ESCAPE);
    openSaveScreen(); // lists abc now
    const int rowY = FileListObject::top + 5;
    click(FileListObject::left + 5, rowY);
    EXPECT_EQ(screen->replacing, "abc");
    EXPECT_EQ(folder.read("saves/abc"), "the older save");
    // A second click on the same row answers the question as a second Return does.
    click(FileListObject::left + 5, rowY);
    EXPECT_EQ(folder.read("saves/abc"), battle->savedText());
    EXPECT_EQ(engine.getCurrentState(), menu);
}

TEST_F(SaveGameStateTest, ThePauseMenuSaysSavedAsForAFewSeconds) {
    type("abc");
    press(SDLK_RETURN);
    ASSERT_EQ(engine.getCurrentState(), menu);
    EXPECT_EQ(menu->savedLine, "Saved as abc");
    Font* book = engine.fonts.getFont("Bembo.ttf", 24);
    EXPECT_TRUE(
        textAt(engine.background, PauseState::savedLineX, PauseState::savedLineY, "Saved as abc", book, 0));
    const int shownAt = TestClock::now;
    // The test clock is set to 20 ms short of the line's time and later to 20 ms past it, so the
    // limit is pinned between the two.
    TestClock::now = shownAt + PauseState::savedLineMillis - 20;
    engine.runOnePass();
    engine.runOnePass();
    EXPECT_EQ(menu->savedLine, "Saved as abc");
    TestClock::now = shownAt + PauseState::savedLineMillis + 20;
    engine.runOnePass();
    engine.runOnePass();
    EXPECT_EQ(menu->savedLine, "");
    EXPECT_TRUE(engine.redrawWholeScreen || engine.framesPresented() > 0);
    const ImageHandle picture = ImageManager::loadImage("images/battleback.jpg", false);
    // This reads the foreground, which stands for the window; clearing the line in the background
    // alone would not be enough.
    for (int x = PauseState::savedLineX; x < PauseState::savedLineX + 100; ++x)
        ASSERT_EQ(engine.foreground.rawGetPixel(x, PauseState::savedLineY + 14) & 0xFFFFFF,
            picture.pixel(x, PauseState::savedLineY + 14))
            << "the line is gone from the window at " << x;
}

} // namespace
