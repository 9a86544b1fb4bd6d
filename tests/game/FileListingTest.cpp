/*
 * Checks the list of saved games or maps in a folder, using real files in a scratch folder. Each
 * test gives its files set times, reads the folder as one kind, then compares names, row states,
 * highlight and view with what it expects. The kind decides both the order and what counts as
 * damaged, so the same files are often read twice, once as each kind. Rows are judged in two
 * stages: at() takes a first look, while checkedAt() and checkOneInView() read the whole file.
 */
#include "game/FileListing.h"

#include "EnvironmentVariable.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A saved game at that turn: the turn line and 18 rows of empty cells.
std::string savedGame(int turn) {
    // Lines end in \r\n here, while map() ends its lines in \n alone.
    std::string text = std::to_string(turn) + "\r\n";
    for (int row = 0; row < 18; ++row) {
        for (int column = 0; column < 32; ++column)
            text += "[0,0,0] ";
        text += "\r\n";
    }
    return text;
}

// A map of 576 cells, 32 to a line: cells 31, 63 and so on end a line, which makes 18 lines. A
// cell has two numbers where a saved game's has three, and there is no turn line, so neither kind
// of file passes for the other.
std::string map() {
    std::string text;
    for (int cell = 0; cell < 576; ++cell)
        text += cell % 32 == 31 ? "[0,0]\n" : "[0,0] ";
    return text;
}

// GoogleTest makes a new fixture object for each test, so no test sees another's files.
class FileListingTest : public testing::Test {
protected:
    // A file whose time is seconds after a fixed moment.
    void give(const std::string& name, const std::string& text, int seconds = 0) {
        // The time is set after the text, since writing a file changes its time. Giving a name
        // again therefore replaces the text and can keep the old time.
        const std::string path = folder.write(name, text);
        std::filesystem::last_write_time(path, epoch + std::chrono::seconds(seconds));
    }
    // The names in list order. It goes through at(), so it also takes the first look at the rows.
    std::vector<std::string> names(FileListing& listing) {
        std::vector<std::string> found;
        for (int i = 0; i < listing.count(); ++i)
            found.push_back(listing.at(i).name);
        return found;
    }

    ScratchFolder folder;
    // Set times keep the order independent of how fast the files are written. Negative seconds are
    // before this moment.
    const std::filesystem::file_time_type epoch = std::filesystem::file_time_type::clock::now();
};

// Names and times disagree on purpose: new.txt is newest but third by name, so an order by the
// wrong key would fail.
TEST_F(FileListingTest, SavedGamesComeNewestFirstAndMapsInNameOrder) {
    give("old.txt", savedGame(1), -300);
    give("new.txt", savedGame(2), 0);
    give("b-middle.txt", savedGame(3), -100);
    give("a-middle.txt", savedGame(3), -100); // the same time: by name
    FileListing saves;
    saves.read(folder.path, FileListing::Kind::savedGames);
    EXPECT_EQ(
        names(saves), (std::vector<std::string> { "new.txt", "a-middle.txt", "b-middle.txt", "old.txt" }));

    // These files hold saved games and are still listed as maps: the contents decide whether a row
    // is damaged, not whether it is listed.
    FileListing maps;
    maps.read(folder.path, FileListing::Kind::maps);
    EXPECT_EQ(
        names(maps), (std::vector<std::string> { "a-middle.txt", "b-middle.txt", "new.txt", "old.txt" }));
}

TEST_F(FileListingTest, TheAutosaveComesFirstAmongSavedGamesWhateverItsTime) {
    give("new.txt", savedGame(2), 0);
    give("autosave.txt", savedGame(9), -500);
    give("old.txt", savedGame(1), -300);
    // As old as the autosave and before it by name, so only the autosave's own rule can put
    // autosave.txt ahead of it.
    give("aaa.txt", savedGame(1), -500);
    FileListing saves;
    saves.read(folder.path, FileListing::Kind::savedGames);
    EXPECT_EQ(names(saves), (std::vector<std::string> { "autosave.txt", "new.txt", "old.txt", "aaa.txt" }));
    // Both names left have the same time, so this shows that the autosave's place also holds in a
    // narrowed list.
    saves.narrow("a");
    EXPECT_EQ(names(saves), (std::vector<std::string> { "autosave.txt", "aaa.txt" }));

    FileListing maps;
    maps.read(folder.path, FileListing::Kind::maps);
    EXPECT_EQ(names(maps), (std::vector<std::string> { "aaa.txt", "autosave.txt", "new.txt", "old.txt" }))
        << "maps keep their name order";
}

TEST_F(FileListingTest, TemporariesFoldersAndNamesNoScreenTakesAreLeftOut) {
    give("kept.txt", savedGame(1));
    // The shape left out is a dot, a name, another dot and six letters or digits.
    give(".kept.txt.a1B2c3", savedGame(1)); // a save being written
    give(".x.Zz9999", "half a save");
    // Six letters follow the dot here too, but no name stands between two dots, so it is not taken
    // for a temporary.
    give(".hidden", savedGame(1)); // a player's own name, which the screens take
    // Only three letters follow the last dot, too few for a temporary.
    give(".notatemp.abc", savedGame(1));
    // The name holds one backslash, which FileName::isPlain refuses.
    give("back\\slash", savedGame(1));
    std::filesystem::create_directory(folder.path + "/folder.txt");
    // Links are judged by what they lead to: this one is left out as a folder, the next is kept as
    // a file. Both targets are relative to the folder that holds the link.
    std::filesystem::create_directory_symlink("folder.txt", folder.path + "/link-to-folder");
    std::filesystem::create_symlink("kept.txt", folder.path + "/link-to-kept");
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::maps);
    EXPECT_EQ(names(listing),
        (std::vector<std::string> { ".hidden", ".notatemp.abc", "kept.txt", "link-to-kept" }));
}

TEST_F(FileListingTest, AMissingFolderListsNothing) {
    FileListing listing;
    listing.read(folder.path + "/none", FileListing::Kind::savedGames);
    EXPECT_EQ(listing.count(), 0);
    // Moving and scrolling in an empty list must change nothing: -1 stands for no highlight, and
    // the first row in view stays 0 rather than going past the end or below zero.
    listing.moveHighlight(1, 11);
    listing.scroll(11, 11);
    EXPECT_EQ(listing.highlighted(), -1);
    EXPECT_EQ(listing.firstInView(), 0);
}

TEST_F(FileListingTest, ARowReadsItsTurnOrIsDamaged) {
    // The falling times, 5 down to 1, put the rows in the order of expected[] below.
    give("seven.txt", savedGame(7), 5);
    give("broken.txt", "7\r\n[0,1,100] [0,x,0]\r\n", 4);
    give("empty.txt", "", 3);
    // A good saved game followed by readLimit spaces, so the file is over the limit by the length
    // of the game itself.
    give("huge.txt", savedGame(2) + std::string(FileListing::readLimit, ' '), 2);
    give("a-map.txt", map(), 1);
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::savedGames);
    ASSERT_EQ(listing.count(), 5);
    const struct {
        const char* name;
        bool damaged;
        int turn;
    } expected[] = { { "seven.txt", false, 7 }, { "broken.txt", true, 1 }, { "empty.txt", true, 1 },
        { "huge.txt", true, 1 }, { "a-map.txt", true, 1 } };
    for (int i = 0; i < 5; ++i) {
        const FileListing::Row& row = listing.checkedAt(i);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.name, expected[i].name);
        EXPECT_TRUE(row.checked);
        EXPECT_EQ(row.damaged, expected[i].damaged);
        // The turn of a damaged row is not compared, so the 1 in those entries of expected[] is
        // only a filler.
        if (!row.damaged) {
            EXPECT_EQ(row.turn, expected[i].turn);
        }
    }

    // Read as maps the rows come by name, so row 0 is a-map.txt, damaged as a saved game but good
    // here, and row 1 is broken.txt.
    FileListing maps;
    maps.read(folder.path, FileListing::Kind::maps);
    EXPECT_FALSE(maps.checkedAt(0).damaged) << maps.at(0).name;
    EXPECT_TRUE(maps.checkedAt(1).damaged) << maps.at(1).name;
}

// A first look reads the turn line alone; the whole file is read for a row in view, one at a time.
TEST_F(FileListingTest, AFirstLookReadsTheTurnLineAndTheWholeFileComesLater) {
    give("d-good.txt", savedGame(9), 4);
    // The turn line is good, so the first look finds nothing wrong; the x among the cells shows
    // only when the whole file is read.
    give("c-bad-cells.txt", "9\r\n[0,x,0]\r\n", 3);
    give("b-bad-turn.txt", "nine\r\n" + savedGame(9), 2);
    // A number, but turn 0 is not accepted, so the first look already finds the damage.
    give("a-turn-zero.txt", "0\r\n", 1);
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::savedGames);
    const struct {
        int turn;
        bool damagedAtFirst;
        bool damaged;
    } expected[] = { { 9, false, false }, { 9, false, true }, { 0, true, true }, { 0, true, true } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(listing.at(i).name);
        EXPECT_FALSE(listing.at(i).checked);
        EXPECT_EQ(listing.at(i).damaged, expected[i].damagedAtFirst);
        if (!expected[i].damagedAtFirst) {
            EXPECT_EQ(listing.at(i).turn, expected[i].turn);
        }
    }
    // at() was called several times for each row, yet each file counts once.
    EXPECT_EQ(listing.filesGlanced(), 4);
    EXPECT_EQ(listing.filesChecked(), 0);
    // The result tells whether a row now looks different, not whether a file was read. The first
    // call reads d-good.txt and changes nothing, the second finds c-bad-cells.txt damaged, and the
    // third has nothing left to read in the two rows.
    EXPECT_FALSE(listing.checkOneInView(2)) << "the good save looks as before";
    EXPECT_TRUE(listing.checkOneInView(2)) << "the cells are damaged";
    EXPECT_FALSE(listing.checkOneInView(2)) << "both rows in view are read";
    EXPECT_EQ(listing.filesChecked(), 2);
    EXPECT_TRUE(listing.at(1).damaged);
    // Brings rows 2 and 3 into view. Both were damaged at the first look, so reading them changes
    // nothing, but they still count as checked: 2 + 2 = 4.
    listing.scroll(2, 2);
    EXPECT_FALSE(listing.checkOneInView(2)) << "damaged already";
    EXPECT_FALSE(listing.checkOneInView(2));
    EXPECT_FALSE(listing.checkOneInView(2));
    EXPECT_EQ(listing.filesChecked(), 4);
}

// Opening a folder reads names and times only: a file is read when its row is first looked at.
TEST_F(FileListingTest, AThousandSavesAreListedWithoutReadingThem) {
    // Starting at 1000 keeps all the numbers four digits long. File i is i seconds after the fixed
    // moment, so row n of the list holds i = 999 - n: row 0 is save1999.txt with turn 1000, and
    // row 499 is save1500.txt.
    for (int i = 0; i < 1000; ++i)
        give("save" + std::to_string(1000 + i) + ".txt", savedGame(i + 1), i);
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::savedGames);
    ASSERT_EQ(listing.count(), 1000);
    // Broken after opening: the row shows what the file holds when it is first looked at.
    give("save1500.txt", "broken", 500);
    EXPECT_EQ(listing.at(0).name, "save1999.txt");
    EXPECT_EQ(listing.at(0).turn, 1000);
    EXPECT_EQ(listing.at(499).name, "save1500.txt");
    EXPECT_TRUE(listing.at(499).damaged);
    // Read once: a row looked at again is not read again.
    give("save1999.txt", "broken", 999);
    EXPECT_FALSE(listing.at(0).damaged);
}

TEST_F(FileListingTest, NarrowingKeepsTheNamesThatBeginWithTheTextInEitherCase) {
    for (const char* name : { "duel.txt", "Duel-2.txt", "default.txt", "pass.txt", "xduel.txt" })
        give(name, map());
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::maps);
    // Puts the highlight on row 0, so that narrowing has one to drop.
    listing.moveHighlight(1, 11);
    listing.narrow("du");
    EXPECT_EQ(names(listing), (std::vector<std::string> { "Duel-2.txt", "duel.txt" }));
    EXPECT_EQ(listing.highlighted(), -1) << "narrowing drops the highlight";
    EXPECT_EQ(listing.prefix(), "du");
    // One letter longer than a name in the list: a name shorter than the text does not match.
    listing.narrow("duel.txtx");
    EXPECT_EQ(listing.count(), 0);
    // Narrowing starts again from all the names read, not from the rows left by the last text, so
    // an empty text brings back all five.
    listing.narrow("");
    EXPECT_EQ(listing.count(), 5);
}

TEST_F(FileListingTest, TheHighlightMovesWithinTheListAndTheViewFollowsIt) {
    for (int i = 0; i < 30; ++i)
        give("map" + std::to_string(10 + i) + ".txt", map());
    FileListing listing;
    // With 30 rows and 11 in view, the view can start no lower than row 30 - 11 = 19.
    listing.read(folder.path, FileListing::Kind::maps);
    const int view = 11;
    listing.moveHighlight(-1, view);
    EXPECT_EQ(listing.highlighted(), 10) << "Up from none starts at the last row in view";
    // An empty text keeps all the rows and only drops the highlight.
    listing.narrow("");
    listing.moveHighlight(1, view);
    EXPECT_EQ(listing.highlighted(), 0) << "Down from none starts at the first";
    listing.moveHighlight(-1, view);
    EXPECT_EQ(listing.highlighted(), 0) << "not above the first row";
    // Eleven steps from row 0 reach row 11, the twelfth, one more than the view holds, so the view
    // moves down by one.
    for (int i = 0; i < 11; ++i)
        listing.moveHighlight(1, view);
    EXPECT_EQ(listing.highlighted(), 11);
    EXPECT_EQ(listing.firstInView(), 1) << "the view follows the highlight down";
    for (int i = 0; i < 40; ++i)
        listing.moveHighlight(1, view);
    EXPECT_EQ(listing.highlighted(), 29) << "not below the last row";
    EXPECT_EQ(listing.firstInView(), 19);

    // From 19 back by 11 is 8. Scrolling leaves the highlight at row 29, now out of view.
    listing.scroll(-view, view);
    EXPECT_EQ(listing.firstInView(), 8);
    listing.moveHighlight(1, view);
    EXPECT_EQ(listing.highlighted(), 8) << "from a row out of view, Down starts at the first in view";
    listing.scroll(-100, view);
    EXPECT_EQ(listing.firstInView(), 0);
    listing.scroll(100, view);
    EXPECT_EQ(listing.firstInView(), 19) << "the last screenful is full";
}

TEST_F(FileListingTest, AShortListDoesNotScroll) {
    give("a.txt", map());
    give("b.txt", map());
    FileListing listing;
    listing.read(folder.path, FileListing::Kind::maps);
    // Two rows less a view of 11 is below zero, so the lowest start must be held at 0.
    listing.scroll(11, 11);
    EXPECT_EQ(listing.firstInView(), 0);
}

TEST(FileListingTime, TheTimeIsTheLocalDateAndTime) {
    const EnvironmentVariable zone("TZ", "UTC");
    // Makes the C library take up the changed TZ; it is called again after each change.
    tzset();
    EXPECT_EQ(FileListing::localTime(1772373900), "2026-03-01 14:05");
    {
        // In a POSIX TZ the sign is reversed: JST-9 is nine hours ahead of UTC, so 14:05 becomes
        // 23:05.
        const EnvironmentVariable east("TZ", "JST-9");
        tzset();
        EXPECT_EQ(FileListing::localTime(1772373900), "2026-03-01 23:05");
    }
    tzset();
}

// A row listed as a regular file and replaced by a named pipe before it is looked at is damaged, read
// without waiting for a writer that never comes.
TEST_F(FileListingTest, ARowThatBecameANamedPipeIsDamagedNotWaitedOn) {
    give("pipe.txt", savedGame(4));
    FileListing saves;
    saves.read(folder.path, FileListing::Kind::savedGames);
    // Counting does not look at the row. A call of at() here would keep the good result, and the
    // pipe would never be opened.
    ASSERT_EQ(saves.count(), 1);
    std::filesystem::remove(folder.path + "/pipe.txt");
    ASSERT_EQ(::mkfifo((folder.path + "/pipe.txt").c_str(), 0600), 0);
    // Both looks are tried, since each opens the file, and a plain open of a pipe for reading
    // blocks until a writer opens it.
    EXPECT_TRUE(saves.at(0).damaged);
    EXPECT_TRUE(saves.checkedAt(0).damaged);
}

} // namespace
