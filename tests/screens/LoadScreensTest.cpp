/*
 * Runs one set of tests against both screens that start a battle from a typed name, one for maps
 * and one for saved games. Each entry of loadScreens gives the screen to open, the change that
 * Return should cause, the engine's name field, and the sample files and reader to use, and the
 * fixture reaches them through GetParam(). Accepted names mostly go through answer() and refused
 * ones through expectRefused(). The expected refusal lines mostly come from asking the reader or
 * the name check directly, so a change of wording there needs no change here.
 */
#include "screens/EnterStringObject.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"

#include "RefusalDrawing.h"
#include "ScreenTest.h"

#include "battle/MapFile.h"
#include "battle/SavedGame.h"
#include "game/FileName.h"

#include <sys/stat.h>

namespace {

// What tells the two load screens apart.
struct LoadScreen {
    const char* name;
    StateChange open;
    StateChange start;
    // A pointer to a member: applied to the engine it reaches mapFileName or saveFileName, so one
    // test body serves both.
    std::string BattleEngine::*fileName;
    // The name an empty answer stands for until another has been accepted.
    const char* firstName;
    const char* folder;
    // Handed to FileName::isPlain, so that the expected refusal of a name is worded for this
    // screen.
    const char* kind;
    std::string (*goodFile)();
    // The contents of a file, not its name; read must return false for it.
    const char* brokenFile;
    // Returns false on refusal and leaves the reason in error.
    bool (*read)(const std::string& path, std::string& error);
};

// This function and the next give the two reader classes one plain signature, so the table can
// hold either as a function pointer.
bool readMap(const std::string& path, std::string& error) {
    MapFile map;
    return map.read(path, error);
}

bool readSavedGame(const std::string& path, std::string& error) {
    SavedGame game;
    return game.read(path, error);
}

const LoadScreen loadScreens[] = {
    { "Map", ChooseMap, NewGame, &BattleEngine::mapFileName, "default.txt", "maps", "Map name",
        &GameFolder::smallMap, "[0,0] [0,1] [0,0]\n", &readMap },
    { "SavedGame", ChooseSave, LoadSavedGame, &BattleEngine::saveFileName, "save1.txt", "saves",
        "Saved game name", &GameFolder::smallSavedGame, "7\r\n[0,1,100] [0,x,0]\r\n", &readSavedGame },
};

// Test names show the screen, not the bytes of its description.
void PrintTo(const LoadScreen& screen, std::ostream* out) {
    *out << screen.name;
}

class LoadScreensTest : public ScreenTest, public testing::WithParamInterface<LoadScreen> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Without this file an empty answer would have nothing to open. The base SetUp has to come
        // first, since give() writes into its folder.
        give(GetParam().firstName);
    }

    // A good file of this screen's kind under that name.
    void give(const std::string& name) { folder.write(path(name), GetParam().goodFile()); }
    std::string path(const std::string& name) const { return std::string(GetParam().folder) + "/" + name; }
    // A reference into the engine, so it shows the current value; expectRefused() copies it to be
    // able to compare later.
    std::string& fileName() { return engine.*GetParam().fileName; }

    TextEntryState* show() { return open<TextEntryState>(GetParam().open); }
    // Types the name and Return on a fresh screen; true when the battle was asked for.
    bool answer(const std::string& name) {
        show();
        type(name);
        press(SDLK_RETURN);
        // The whole list is compared, so an additional change fails as well as a missing one.
        return engine.changes == std::vector<int> { GetParam().start };
    }

    // Return on a screen showing name, which it must refuse with line: the screen stays with the line
    // on it and on the console, the name stays in the field and the engine's name is unchanged.
    void expectRefused(const std::string& name, const std::string& line) {
        const std::string before = fileName();
        TextEntryState* screen = show();
        type(name);
        const std::string printed = printedBy(SDLK_RETURN);
        EXPECT_TRUE(engine.changes.empty()) << name;
        EXPECT_EQ(engine.getCurrentState(), screen) << name;
        EXPECT_EQ(screen->message, line) << name;
        // Exactly one line must remain, so a refusal printed twice fails too.
        EXPECT_EQ(linesBesidesPictures(printed), std::vector<std::string> { line }) << name;
        EXPECT_TRUE(textAt(engine.background, 360, 360, line.c_str(),
            engine.fonts.getFont("Cornerstone Regular.ttf", 24), TextEntryState::messageColour))
            << name;
        EXPECT_EQ(fieldText(), name);
        EXPECT_EQ(fileName(), before) << name;
    }
};

TEST_P(LoadScreensTest, AnEmptyAnswerAtFirstTakesTheFirstName) {
    EXPECT_TRUE(answer(""));
    EXPECT_EQ(fileName(), GetParam().firstName);
}

TEST_P(LoadScreensTest, KeypadEnterActsLikeReturn) {
    show();
    press(SDLK_KP_ENTER);
    EXPECT_EQ(engine.changes, std::vector<int> { GetParam().start });
}

TEST_P(LoadScreensTest, ATypedNameBecomesTheNextEmptyAnswer) {
    give("level2.txt");
    ASSERT_TRUE(answer("level2.txt"));
    EXPECT_EQ(fileName(), "level2.txt");
    // Back on the screen later, an empty answer means level2.txt: the first name no longer reads.
    engine.changeState(StartMenu, 0);
    // Had the screen fallen back to the first name, the missing file would now make it refuse.
    std::filesystem::remove(folder.root / path(GetParam().firstName));
    EXPECT_TRUE(answer(""));
    EXPECT_EQ(fileName(), "level2.txt");
}

TEST_P(LoadScreensTest, ANameTypedAndRubbedOutIsAnEmptyAnswer) {
    show();
    type("zz");
    press(SDLK_BACKSPACE);
    press(SDLK_BACKSPACE);
    press(SDLK_RETURN);
    EXPECT_EQ(engine.changes, std::vector<int> { GetParam().start });
    EXPECT_EQ(fileName(), GetParam().firstName);
}

TEST_P(LoadScreensTest, NamesThatWouldLeaveTheFolderAreRefusedUnopened) {
    // Good files where the names would lead, were they opened.
    folder.write("outside.txt", GetParam().goodFile());
    std::filesystem::create_directories(folder.root / GetParam().folder / "sub");
    folder.write(path("sub/inside.txt"), GetParam().goodFile());
    for (const std::string name : { "../outside.txt", "sub/inside.txt", "sub\\inside.txt", ".", "..", "/" }) {
        std::string line;
        // isPlain sees only the name, so the line it gives is about the name. A refusal that came
        // from trying to open the file would not match it.
        ASSERT_FALSE(FileName::isPlain(name, GetParam().kind, line));
        expectRefused(name, line);
    }
}

TEST_P(LoadScreensTest, AMissingOrBrokenFileIsRefusedWithTheReadersLine) {
    folder.write(path("broken.txt"), GetParam().brokenFile);
    for (const std::string name : { "missing.txt", "broken.txt" }) {
        std::string line;
        ASSERT_FALSE(GetParam().read(path(name), line));
        expectRefused(name, line);
    }
}

TEST_P(LoadScreensTest, ANamedPipeALinkToADeviceOrAFolderIsRefusedWithTheReadersLine) {
    const std::filesystem::path in = folder.root / GetParam().folder;
    // Opening a pipe that has no writer blocks, and the two devices never end, so a reader that
    // did not look at the kind of file first would hang here.
    ASSERT_EQ(mkfifo((in / "pipe.txt").c_str(), 0666), 0);
    std::filesystem::create_symlink("/dev/zero", in / "zero.txt");
    std::filesystem::create_symlink("/dev/urandom", in / "random.txt");
    std::filesystem::create_directory(in / "folder.txt");
    for (const std::string name : { "pipe.txt", "zero.txt", "random.txt", "folder.txt" }) {
        std::string line;
        ASSERT_FALSE(GetParam().read(path(name), line));
        // Pins the reason itself. Comparing the screen with the reader would still pass if both
        // gave some other error.
        EXPECT_NE(line.find("not a regular file"), std::string::npos) << line;
        expectRefused(name, line);
    }
}

TEST_P(LoadScreensTest, AnEmptyAnswerForAFileThatWentMissingIsRefused) {
    std::filesystem::remove(folder.root / path(GetParam().firstName));
    std::string line;
    ASSERT_FALSE(GetParam().read(path(GetParam().firstName), line));
    // The line names the first file, yet the field must stay empty, as nothing was typed.
    expectRefused("", line);
}

TEST_P(LoadScreensTest, ARefusedNameCanBeCorrectedInPlace) {
    give("level2.txt");
    TextEntryState* screen = show();
    // One letter short, so that adding a single t to the text kept in the field completes the
    // name.
    type("level2.tx");
    testing::internal::CaptureStdout();
    press(SDLK_RETURN);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(engine.getCurrentState(), screen);
    type("t");
    press(SDLK_RETURN);
    EXPECT_EQ(engine.changes, std::vector<int> { GetParam().start });
    EXPECT_EQ(fileName(), "level2.txt");
}

TEST_P(LoadScreensTest, ARefusalOfAVeryLongNameShowsBothEndsOfTheNameAndTheWholeReason) {
    // 5 + 290 + 7 = 302 characters, more than the 255 bytes that common Linux file systems allow
    // for one name, so opening it fails with that reason.
    const std::string name = "start" + std::string(290, 'x') + "end.txt";
    show();
    type(name);
    testing::internal::CaptureStdout();
    press(SDLK_RETURN);
    const std::string printed = testing::internal::GetCapturedStdout();
    auto* screen = dynamic_cast<TextEntryState*>(engine.getCurrentState());
    ASSERT_NE(screen, nullptr);
    // The console keeps the whole line.
    const std::string line = "Cannot open "
        + std::string(GetParam().name == std::string("Map") ? "map " : "saved game ") + path(name)
        + ": File name too long";
    EXPECT_EQ(screen->message, line);
    EXPECT_EQ(linesBesidesPictures(printed), std::vector<std::string> { line });
    expectRefusalDrawn(engine, line);
    Font* font = engine.fonts.getFont("Cornerstone Regular.ttf", 24);
    // Only the drawn text is shortened, to two lines of at most 880 pixels; screen->message keeps
    // the full line checked above.
    const std::vector<std::string> lines = MessageLines::fit(line, 880, 2, font);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("startxxx"), std::string::npos) << lines[0];
    // The two lines are joined with a space, because the break may fall inside the reason.
    EXPECT_NE((lines[0] + " " + lines[1]).find("xxxend.txt: File name too long"), std::string::npos);
}

TEST_P(LoadScreensTest, ANameWithoutTxtIsTakenWithIt) {
    give("level2.txt");
    // There is no file called level2, so the ending is added, and the engine keeps the completed
    // name.
    ASSERT_TRUE(answer("level2"));
    EXPECT_EQ(fileName(), "level2.txt");
}

TEST_P(LoadScreensTest, ANameThatNamesAFileIsNeverChanged) {
    give("both");
    give("both.txt");
    // Both files exist and the exact name wins; .txt is tried only when the typed name finds
    // nothing.
    ASSERT_TRUE(answer("both"));
    EXPECT_EQ(fileName(), "both");
    // Neither: refused under the name as typed.
    std::string line;
    ASSERT_FALSE(GetParam().read(path("neither"), line));
    expectRefused("neither", line);
}

// Makes one instance of each test for each table entry. GoogleTest needs these names to be unique
// and made of letters, digits or underscores, which is why SavedGame has no space.
INSTANTIATE_TEST_SUITE_P(LoadScreens, LoadScreensTest, testing::ValuesIn(loadScreens),
    [](const auto& screen) { return screen.param.name; });

} // namespace
