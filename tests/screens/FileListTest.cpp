/*
 * Checks the list of files under the box on the name screens: which names it holds and in what
 * order, what a row shows, how keys, wheel and clicks use it, and how few files it reads. Tests
 * write files into the game folder, open a screen and run frames, then look at the list object or
 * compare pixels at positions taken from Row. Whole files are read gradually over several passes,
 * so a test that needs every damage mark calls settle() first. File times and the time zone are
 * set by the fixture, which makes order and shown times predictable.
 */
#include "screens/FileListObject.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/SaveGameState.h"

#include "EnvironmentVariable.h"
#include "ScreenTest.h"

#include "battle/MapFile.h"
#include "game/GameFolders.h"
#include "graphics/ImageManager.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Row = FileListObject;

// The lists under the name screens' boxes, as the player sees and uses them.
class FileListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The zone member is built with the fixture, before SetUp runs, so TZ is already UTC when
        // the C library reads it here.
        tzset();
    }
    void TearDown() override { tzset(); }

    // A saved game at that turn, saved that many seconds after 2026-03-01 14:05 UTC.
    void giveSave(const std::string& name, int turn, int seconds) {
        std::string text = GameFolder::smallSavedGame();
        // Replaces the one-digit turn at the start of the sample text. Turn 30 puts two characters
        // in place of that one and leaves the rest as it was.
        text.replace(0, 1, std::to_string(turn));
        folder.write("saves/" + name, text);
        setTime("saves/" + name, seconds);
    }
    void setTime(const std::string& path, int seconds) const {
        // The first entry is the access time and the second the modification time; both get the
        // same value. With 60 seconds the file is dated 14:06.
        const timespec times[2] = { { 1772373900 + seconds, 0 }, { 1772373900 + seconds, 0 } };
        ASSERT_EQ(utimensat(AT_FDCWD, (folder.root / path).c_str(), times, 0), 0) << path;
    }

    // Null when slot 1 holds no list, so a test that is unsure has to check before using it.
    FileListObject* list() const { return dynamic_cast<FileListObject*>(engine.objectAt(1)); }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < list()->listing.count(); ++i)
            names.push_back(list()->listing.at(i).name);
        return names;
    }
    Font* book() { return engine.fonts.getFont("Bembo.ttf", Row::fontPoints); }
    // inView counts from the top of the visible part, not from the start of the list, so rowY(0)
    // is Row::top however far the list has scrolled.
    static int rowY(int inView) { return Row::top + inView * Row::rowHeight; }
    // Whether the frame shows text at the row in view.
    testing::AssertionResult shows(int x, int inView, const char* text, unsigned colour = Row::textColour) {
        return textAt(engine.foreground, x, rowY(inView), text, book(), colour);
    }
    // The next frame, drawn as the main loop would.
    void frame() {
        TestClock::now += 20;
        engine.runOnePass();
    }
    // Enough passes for every row in view to be read whole.
    void settle() {
        // Runs rowsInView + 1 passes. At most one whole file is read in a pass, so eleven visible
        // rows get twelve passes, one more than they need.
        for (int pass = 0; pass <= Row::rowsInView; ++pass)
            frame();
    }

    const EnvironmentVariable zone { "TZ", "UTC" };
};

TEST_F(FileListTest, MapsAreListedInNameOrderAndADamagedOneIsMarked) {
    folder.write("maps/broken.txt", "[0,0] [0,1]\n");
    folder.write("maps/.broken.txt.Ab12Cd", GameFolder::smallMap()); // a temporary
    // A folder is left out even though its name ends in .txt, and so is the temporary file whose
    // name starts with a dot.
    std::filesystem::create_directory(folder.root / "maps" / "folder.txt");
    open<LoadMapState>(ChooseMap);
    settle();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "broken.txt", "default.txt", "test.txt" }));
    EXPECT_TRUE(shows(Row::left, 0, "broken.txt"));
    EXPECT_TRUE(shows(Row::turnX, 0, "damaged", Row::damagedColour));
    EXPECT_TRUE(shows(Row::left, 1, "default.txt"));
    EXPECT_TRUE(shows(Row::left, 2, "test.txt"));

    // Chosen, the damaged map is refused with the reader's own line.
    std::string line;
    // The reader is asked directly first, so the test expects the screen to repeat its line
    // without fixing the wording here.
    ASSERT_FALSE(MapFile().read("maps/broken.txt", line));
    // Captured only to keep the refusal out of the test's own output; the text is thrown away.
    testing::internal::CaptureStdout();
    click(600, rowY(0) + 10);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(engine.changes.empty());
    auto* screen = dynamic_cast<TextEntryState*>(engine.getCurrentState());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->message, line);
    EXPECT_EQ(fieldText(), "broken.txt");
}

TEST_F(FileListTest, SavedGamesComeNewestFirstWithTurnSideAndTime) {
    giveSave("seven.txt", 7, 0);
    giveSave("eight.txt", 8, 60);
    // The first line holds a readable turn and the x comes later, so the damaged mark depends on
    // reading past that first line.
    folder.write("saves/broken.txt", "7\r\n[0,1,100] [0,x,0]\r\n");
    // One minute older than seven.txt, which puts it last in a list sorted by time.
    setTime("saves/broken.txt", -60);
    folder.write("saves/.eight.txt.x1Y2z3", "half");
    open<LoadGameState>(ChooseSave);
    settle();
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "eight.txt", "seven.txt", "broken.txt" }));
    EXPECT_TRUE(shows(Row::left, 0, "eight.txt"));
    EXPECT_TRUE(shows(Row::turnX, 0, "Turn 8"));
    // In these two files the even turn 8 belongs to player 2 and the odd turn 7 to player 1.
    EXPECT_TRUE(shows(Row::sideX, 0, "Player 2", Row::player2Colour));
    EXPECT_TRUE(shows(Row::timeX, 0, "2026-03-01 14:06", Row::timeColour));
    EXPECT_TRUE(shows(Row::left, 1, "seven.txt"));
    EXPECT_TRUE(shows(Row::turnX, 1, "Turn 7"));
    EXPECT_TRUE(shows(Row::sideX, 1, "Player 1", Row::player1Colour));
    EXPECT_TRUE(shows(Row::timeX, 1, "2026-03-01 14:05", Row::timeColour));
    EXPECT_TRUE(shows(Row::turnX, 2, "damaged", Row::damagedColour));
}

TEST_F(FileListTest, TheSaveAndLoadScreensSayWhereSavesAreKept) {
    // The home folder is written as ~.
    const EnvironmentVariable home("HOME", folder.root.string());
    for (StateChange screen : { ChooseSave, SaveScreen }) {
        // The save screen belongs to a paused battle, so one is started and paused before it is
        // opened.
        if (screen == SaveScreen) {
            startBattle();
            press(SDLK_p);
        }
        open<TextEntryState>(screen);
        EXPECT_TRUE(textAt(engine.background, TextEntryState::folderLineX, TextEntryState::folderLineY,
            "Saved games are kept in ~/saves", book(), 0))
            << screen;
    }
    open<LoadMapState>(ChooseMap);
    const ImageHandle picture = ImageManager::loadImage("images/battleback.jpg", false);
    // Samples every third pixel along a row 12 pixels below the line's top. Letters drawn there
    // would make some of them differ from the bare picture.
    for (int x = 360; x < 900; x += 3)
        EXPECT_EQ(engine.background.rawGetPixel(x, TextEntryState::folderLineY + 12) & 0xFFFFFF,
            picture.pixel(x, TextEntryState::folderLineY + 12))
            << "no such line on the map-name screen, at " << x;
}

TEST_F(FileListTest, TypingNarrowsTheListAndUpAndDownPutANameInTheField) {
    // The folder already holds default.txt and test.txt, so "du" has to drop three of five names.
    for (const char* name : { "duel.txt", "dune.txt", "pass.txt" })
        folder.write(std::string("maps/") + name, GameFolder::smallMap());
    open<LoadMapState>(ChooseMap);
    type("du");
    frame();
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "duel.txt", "dune.txt" }));
    EXPECT_TRUE(shows(Row::left, 0, "duel.txt"));
    EXPECT_TRUE(shows(Row::left, 1, "dune.txt"));

    // Nothing is highlighted yet, so the first Down takes row 0 and the second moves on to row 1.
    press(SDLK_DOWN);
    EXPECT_EQ(fieldText(), "duel.txt");
    press(SDLK_DOWN);
    frame();
    EXPECT_EQ(fieldText(), "dune.txt");
    EXPECT_EQ(rowNames().size(), 2u) << "a name put in by the list does not narrow it";
    // Two pixels in from the row's right edge, which is filled by the highlight and is clear of
    // the short name at the left.
    EXPECT_EQ(engine.foreground.rawGetPixel(Row::right - 2, rowY(1) + 2) & 0xFFFFFF, Row::highlightColour);
    EXPECT_NE(engine.foreground.rawGetPixel(Row::right - 2, rowY(0) + 2) & 0xFFFFFF, Row::highlightColour);
    press(SDLK_UP);
    EXPECT_EQ(fieldText(), "duel.txt");
    press(SDLK_UP);
    EXPECT_EQ(fieldText(), "duel.txt") << "not above the first row";

    // Typing on from there narrows again.
    press(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(fieldText(), "duel.tx");
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "duel.txt" }));
    // The field now reads duel.txx, which begins no name. The list is empty and its first row's
    // place carries the message.
    type("x");
    frame();
    EXPECT_EQ(list()->listing.count(), 0);
    EXPECT_TRUE(shows(Row::left, 0, "No name begins with duel.txx"));
    press(SDLK_BACKSPACE);
    // From duel.tx the narrowed list has one row; Down puts its full name in the field, and Return
    // starts with that.
    press(SDLK_DOWN);
    press(SDLK_RETURN);
    EXPECT_EQ(engine.changes, std::vector<int> { NewGame });
    EXPECT_EQ(engine.mapFileName, "duel.txt");
}

TEST_F(FileListTest, ALongNameIsCutShortBeforeTheTurn) {
    // 124 characters with the ending, far wider than the space before the turn column.
    giveSave(std::string(120, 'w') + ".txt", 7, 0);
    open<LoadGameState>(ChooseSave);
    settle();
    // Counts the black pixels of the first row from column fromX up to, but not including, toX.
    const auto blackIn = [this](int fromX, int toX) {
        int found = 0;
        for (int y = rowY(0); y < rowY(1); ++y)
            for (int x = fromX; x < toX; ++x)
                found += (engine.foreground.rawGetPixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
        return found;
    };
    EXPECT_GT(blackIn(Row::left, Row::left + 200), 100) << "the name's beginning";
    EXPECT_EQ(blackIn(Row::turnX - 9, Row::turnX), 0) << "a gap before the turn";
    EXPECT_TRUE(shows(Row::turnX, 0, "Turn 7"));
}

TEST_F(FileListTest, AClickOnARowChoosesItAndAClickElsewhereDoesNothing) {
    giveSave("seven.txt", 7, 0);
    giveSave("eight.txt", 8, 60);
    open<LoadGameState>(ChooseSave);
    frame();
    State* screen = engine.getCurrentState();
    // Below the last row, beside the list, between Back and the box.
    for (const auto& [x, y] : { std::pair { 600, rowY(2) + 5 }, { Row::right + 5, rowY(0) + 5 },
             { Row::left - 10, rowY(1) + 5 }, { 300, 200 }, { 95, 185 } })
        click(x, y);
    EXPECT_TRUE(engine.changes.empty());
    EXPECT_EQ(engine.getCurrentState(), screen);
    // The last pixel line of the second row still belongs to that row. It holds seven.txt, the
    // older of the two saves.
    click(Row::left + 5, rowY(1) + Row::rowHeight - 1);
    EXPECT_EQ(engine.changes, std::vector<int> { LoadSavedGame });
    EXPECT_EQ(engine.saveFileName, "seven.txt");
    auto* battle = dynamic_cast<PlayState*>(engine.getCurrentState());
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->model.turn, 7);
}

TEST_F(FileListTest, PageKeysAndTheWheelScrollPastTheFirstScreenful) {
    // Gives s10.txt to s39.txt, one second apart, so s39.txt is the newest and comes first, and
    // row 10 shows s29.txt.
    for (int i = 0; i < 30; ++i)
        giveSave("s" + std::to_string(10 + i) + ".txt", i + 1, i);
    open<LoadGameState>(ChooseSave);
    frame();
    EXPECT_TRUE(shows(Row::left, 0, "s39.txt"));
    EXPECT_TRUE(shows(Row::left, 10, "s29.txt"));
    EXPECT_TRUE(textAt(engine.foreground, Row::timeX, Row::countY, "1-11 of 30", book(), Row::timeColour));
    press(SDLK_PAGEDOWN);
    frame();
    // A page is the eleven visible rows: the view moves from 0 to 11, which is s28.txt and the
    // count 12-22.
    EXPECT_EQ(list()->listing.firstInView(), 11);
    EXPECT_TRUE(shows(Row::left, 0, "s28.txt"));
    EXPECT_TRUE(textAt(engine.foreground, Row::timeX, Row::countY, "12-22 of 30", book(), Row::timeColour));
    press(SDLK_PAGEDOWN);
    // A whole page more would start at 22, but 30 - 11 = 19 is the last start that still fills the
    // view.
    EXPECT_EQ(list()->listing.firstInView(), 19) << "the last screenful is full";
    sdlEvents::mouseWheel(2);
    frame();
    // A positive wheel turn moves towards the top. Two steps of three rows lead from 19 to 13, and
    // one step back gives the 16 expected below.
    EXPECT_EQ(list()->listing.firstInView(), 19 - 2 * TextEntryState::wheelRows);
    sdlEvents::mouseWheel(-1);
    frame();
    EXPECT_EQ(list()->listing.firstInView(), 16);
    // The first press goes from 16 to 5; the second would pass the top and stops at 0.
    press(SDLK_PAGEUP);
    press(SDLK_PAGEUP);
    frame();
    EXPECT_EQ(list()->listing.firstInView(), 0);
    EXPECT_TRUE(shows(Row::left, 0, "s39.txt"));
    // A click chooses the row shown there, wherever the list stands.
    press(SDLK_PAGEDOWN);
    click(Row::left + 5, rowY(0) + 5);
    EXPECT_EQ(engine.saveFileName, "s28.txt");
}

TEST_F(FileListTest, AThousandSavesOpenReadingOnlyTheRowsInView) {
    for (int i = 0; i < 1000; ++i)
        giveSave("save" + std::to_string(1000 + i) + ".txt", i + 1, i);
    open<LoadGameState>(ChooseSave);
    frame();
    ASSERT_EQ(list()->listing.count(), 1000);
    // Two kinds of reading are counted apart: a glance takes what a row shows from the file's
    // first line, and a check reads the whole file to learn whether it is damaged.
    EXPECT_EQ(list()->listing.filesGlanced(), Row::rowsInView) << "the first lines of the rows in view";
    EXPECT_LE(list()->listing.filesChecked(), 1) << "at most one whole file a pass";
    EXPECT_TRUE(shows(Row::left, 0, "save1999.txt"));
    EXPECT_TRUE(shows(Row::turnX, 0, "Turn 1000"));
    EXPECT_TRUE(textAt(engine.foreground, Row::timeX, Row::countY, "1-11 of 1000", book(), Row::timeColour));
    // Twice the passes that eleven rows need, so a list that went on to check rows out of view
    // would exceed the count.
    settle();
    settle();
    EXPECT_EQ(list()->listing.filesChecked(), Row::rowsInView) << "every row in view, and no other";
    press(SDLK_PAGEDOWN);
    frame();
    // The page down brings eleven rows not seen before, so the glances go from 11 to 22 and the
    // first rows are not read again.
    EXPECT_EQ(list()->listing.filesGlanced(), 2 * Row::rowsInView);
}

TEST_F(FileListTest, AnUntouchedNameScreenDrawsNoFrameAfterTheFirst) {
    giveSave("seven.txt", 7, 0);
    for (StateChange screen : { ChooseMap, ChooseSave }) {
        open<TextEntryState>(screen);
        settle();
        // Taken after settle(), because the frames drawn while the rows are still being read are
        // not the ones in question.
        const int frames = engine.framesPresented();
        for (int pass = 0; pass < 200; ++pass)
            frame();
        EXPECT_EQ(engine.framesPresented(), frames) << screen;
        // Shows that the frame count can still rise; without this, a screen that had stopped
        // drawing altogether would pass.
        press(SDLK_DOWN);
        frame();
        EXPECT_GT(engine.framesPresented(), frames) << "a moved highlight shows";
    }
}

} // namespace
