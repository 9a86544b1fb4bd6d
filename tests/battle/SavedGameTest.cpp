/*
 * These tests check how SavedGame reads a battle's text and what it leaves behind when it refuses
 * one. A fixed formula gives the contents of each board cell, and helpers turn it into text that
 * is whole, has one cell replaced or is cut short. That text goes to SavedGame either through a
 * string stream or through a file in a scratch folder. Accepted text is compared with the same
 * formula, while refused text must give an exact message and leave the fields equal to those of a
 * newly constructed SavedGame.
 */
#include "battle/SavedGame.h"
#include "battle/Board.h"

#include "game/BoundedFileReader.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

constexpr int columns = board::columns;
constexpr int cells = board::cells;

struct Cell {
    int terrain;
    int troop;
    int life;
};

// A battle in turn 7 with every kind of cell the battle writes, varied so a shifted cell shows.
Cell cellAt(int i) {
    // Every seventh cell takes a terrain that grows with its index, such as 3 at cell 6, 10 at
    // cell 13 and 17 at cell 20. The others repeat 0 to 4, so a reader that slips by one cell or
    // swaps rows meets a different number soon.
    const int terrain = i % 7 == 6 ? -3 + i : i % 5;
    // Every eleventh cell holds a troop. Cell 0 gives troop 1 with life 1, cell 11 gives troop 2
    // with life 12, and cell 44 is back at troop 1 with life 45. Life stays within 1 to 100, the
    // range the reader accepts for troops.
    if (i % 11 == 0)
        return { terrain, 1 + (i / 11) % 4, 1 + i % 100 };
    return { terrain, 0, 0 };
}

// The text exactly as the battle's serialise writes it, with one cell written by writeCell.
template <typename WriteCell>
std::string savedText(int turn, WriteCell writeCell, const std::string& lineEnd = "\r\n") {
    std::string text = std::to_string(turn) + lineEnd;
    for (int i = 0; i < cells; ++i) {
        text += writeCell(i, cellAt(i));
        if (i % columns == columns - 1)
            text += lineEnd;
    }
    return text;
}

// The trailing space belongs to the cell, so each row ends in a space before its line end. The
// unused index keeps the signature that savedText calls.
std::string serialisedCell(int, Cell c) {
    return "[" + std::to_string(c.terrain) + "," + std::to_string(c.troop) + "," + std::to_string(c.life)
        + "] ";
}

std::string serialised(int turn = 7, const std::string& lineEnd = "\r\n") {
    return savedText(turn, serialisedCell, lineEnd);
}

// The text with the cell at (row, column) written as replacement instead.
std::string withCell(int row, int column, const std::string& replacement) {
    // The cell index is row * columns + column, so (2, 3) is cell 67 on a board 32 columns wide.
    // The turn is 7 and the lines end in CR LF, which lets cutAt line this text up with the
    // default serialised text.
    return savedText(7, [&](int i, Cell c) {
        return i == row * columns + column ? replacement + " " : serialisedCell(i, c);
    });
}

// The text cut just before the cell at (row, column), plus what follows it.
std::string cutAt(int row, int column, const std::string& rest) {
    const std::string whole = serialised();
    // The mark @ occurs nowhere else in the text, and everything before it equals the unchanged
    // text. Its position is therefore also where the wanted cell starts in whole.
    const std::string before = withCell(row, column, "@");
    return whole.substr(0, before.find('@')) + rest;
}

// Keeps the result, the message and the game together, so a test can look at the fields after a
// refusal as well.
struct Parsed {
    bool ok;
    std::string error;
    SavedGame game;
};

Parsed parse(const std::string& text) {
    Parsed p;
    std::istringstream in(text);
    // The name is only passed along for the messages, since the text comes from the stream. The
    // expected errors below therefore all name saves/a.txt.
    p.ok = p.game.parse(in, "saves/a.txt", p.error);
    return p;
}

void expectTheBattle(const SavedGame& game, int turn = 7) {
    EXPECT_EQ(game.turn, turn);
    for (int i = 0; i < cells; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Cell c = cellAt(i);
        // ASSERT stops this helper at the first wrong cell, so one shift does not report hundreds
        // of failures. It leaves only the helper, and the calling test goes on.
        ASSERT_EQ(game.terrain[k], c.terrain) << "cell " << i;
        ASSERT_EQ(game.troops[k], c.troop) << "cell " << i;
        ASSERT_EQ(game.life[k], c.life) << "cell " << i;
    }
}

void expectAsConstructed(const SavedGame& game) {
    // Comparing with a new object rather than with literal values keeps this check right if the
    // defaults of SavedGame change.
    const SavedGame fresh;
    EXPECT_EQ(game.turn, fresh.turn);
    EXPECT_EQ(game.terrain, fresh.terrain);
    EXPECT_EQ(game.troops, fresh.troops);
    EXPECT_EQ(game.life, fresh.life);
}

TEST(SavedGame, WhatTheBattleWritesLoadsBack) {
    const Parsed p = parse(serialised());
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.error, "");
    expectTheBattle(p.game);
    // A player-1 tank of life 40 at column 3, row 2, on plain.
    const Parsed tank = parse(withCell(2, 3, "[0,2,40]"));
    ASSERT_TRUE(tank.ok) << tank.error;
    EXPECT_EQ(tank.game.troops[2 * columns + 3], 2);
    EXPECT_EQ(tank.game.life[2 * columns + 3], 40);
}

TEST(SavedGame, AnyMarksAndAnyWhiteSpaceReadLikeTheBattlesOwn) {
    const Parsed odd = parse(savedText(7, [](int i, Cell c) {
        // The gap changes with the cell index, so blanks, tabs and line breaks all turn up inside
        // cells as well as between them. A line break in the middle of a cell must not count as
        // the end of a row.
        const char* gaps[] = { " ", "\t", "\r\n", "  \n " };
        const std::string gap = gaps[i % 4];
        return "(" + gap + std::to_string(c.terrain) + gap + ";" + gap + std::to_string(c.troop) + " ; "
            + std::to_string(c.life) + gap + ")" + gap;
    }));
    ASSERT_TRUE(odd.ok) << odd.error;
    expectTheBattle(odd.game);

    // Marks need no white space around them at all.
    const Parsed tight = parse(savedText(7, [](int, Cell c) {
        // Letters serve as marks here, and the closing d of one cell touches the opening a of the
        // next. Only the ends of rows still bring white space.
        return "a" + std::to_string(c.terrain) + "b" + std::to_string(c.troop) + "c" + std::to_string(c.life)
            + "d";
    }));
    ASSERT_TRUE(tight.ok) << tight.error;
    expectTheBattle(tight.game);

    const Parsed spaced = parse(withCell(0, 0, "( 1 ; 4 ; 88 )"));
    ASSERT_TRUE(spaced.ok) << spaced.error;
    EXPECT_EQ(spaced.game.terrain[0], 1);
    EXPECT_EQ(spaced.game.troops[0], 4);
    EXPECT_EQ(spaced.game.life[0], 88);
}

TEST(SavedGame, EveryLineEndLoadsAlike) {
    for (const char* lineEnd : { "\r\n", "\n", "\r\r\n", "\r" }) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        // The two leading blanks check that white space before the turn is skipped. Turn 12 has
        // two digits, so a reader that takes a single character would fail.
        const Parsed p = parse("  " + serialised(12, lineEnd));
        ASSERT_TRUE(p.ok) << p.error;
        expectTheBattle(p.game, 12);
    }
}

TEST(SavedGame, WhatFollowsThe576thCellIsIgnored) {
    const Parsed p = parse(serialised() + "[x,y,z] and more\r\n");
    ASSERT_TRUE(p.ok) << p.error;
    expectTheBattle(p.game);
}

TEST(SavedGame, BlockedCellsKeepTheirCodeAndAnyLife) {
    const Parsed blocked = parse(withCell(4, 9, "[0,5,0]"));
    ASSERT_TRUE(blocked.ok) << blocked.error;
    EXPECT_EQ(blocked.game.troops[4 * columns + 9], 5);
    // The life range applies to troops only. Code -1 is no troop, so its life of 500 is kept,
    // although the same life on a troop would be refused.
    const Parsed odd = parse(withCell(4, 9, "[3,-1,500]"));
    ASSERT_TRUE(odd.ok) << odd.error;
    EXPECT_EQ(odd.game.terrain[4 * columns + 9], 3);
    EXPECT_EQ(odd.game.troops[4 * columns + 9], -1);
    EXPECT_EQ(odd.game.life[4 * columns + 9], 500);
}

TEST(SavedGame, TroopsAtTheEdgesOfLifeLoad) {
    // Both ends of the life range belong to it, 1 and 100. The cell used is the last on the board,
    // so the check must reach that far.
    for (const char* cell : { "[1,1,1]", "[1,4,100]" }) {
        SCOPED_TRACE(cell);
        const Parsed p = parse(withCell(17, 31, cell));
        EXPECT_TRUE(p.ok) << p.error;
    }
}

TEST(SavedGame, BrokenTextIsRefusedWithTheCell) {
    // The sum is done in long long because INT_MAX + 1 would overflow an int. With a 32-bit int
    // the text is 2147483648, the smallest number that no longer fits.
    const std::string tooBig = std::to_string(static_cast<long long>(INT_MAX) + 1);
    // The serialised text starts with 7, CR and LF, so substr(3) drops the whole first line and
    // substr(1) only the digit. A number that does not fit an int is reported like a letter, not
    // as out of range. In the case with a missing mark the closing bracket can pass for the second
    // separator, and the third number is then looked for at the next cell's opening bracket.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        { "empty", "", "Saved game saves/a.txt ends early at the turn" },
        { "only white space", " \r\n\r\n", "Saved game saves/a.txt ends early at the turn" },
        { "a word for the turn", "seven\r\n" + serialised().substr(3),
            "Saved game saves/a.txt: the turn holds something other than numbers" },
        { "a turn too big", tooBig + serialised().substr(1),
            "Saved game saves/a.txt: the turn holds something other than numbers" },
        { "turn 0", "0" + serialised().substr(1),
            "Saved game saves/a.txt: turn 0 is outside 1 to 1000000000" },
        { "a negative turn", "-3" + serialised().substr(1),
            "Saved game saves/a.txt: turn -3 is outside 1 to 1000000000" },
        { "a turn past the last", "1000000001" + serialised().substr(1),
            "Saved game saves/a.txt: turn 1000000001 is outside 1 to 1000000000" },
        { "nothing after the turn", "7\r\n", "Saved game saves/a.txt ends early at row 0, column 0" },
        { "at a cell boundary", cutAt(3, 7, ""), "Saved game saves/a.txt ends early at row 3, column 7" },
        { "in the middle of a cell", cutAt(3, 7, "[0,1,"),
            "Saved game saves/a.txt ends early at row 3, column 7" },
        { "after the last number", cutAt(3, 7, "[0,1,50"),
            "Saved game saves/a.txt ends early at row 3, column 7" },
        { "before the last cell", cutAt(17, 31, " \r\n"),
            "Saved game saves/a.txt ends early at row 17, column 31" },
        { "a letter for the troop", withCell(0, 2, "[0,x,0]"),
            "Saved game saves/a.txt: row 0, column 2 holds something other than numbers" },
        { "a letter for the terrain", withCell(9, 30, "[t,0,0]"),
            "Saved game saves/a.txt: row 9, column 30 holds something other than numbers" },
        { "a mark missing", withCell(6, 1, "[0,0]"),
            "Saved game saves/a.txt: row 6, column 1 holds something other than numbers" },
        { "a life too big for int", withCell(5, 9, "[0,0," + tooBig + "]"),
            "Saved game saves/a.txt: row 5, column 9 holds something other than numbers" },
        { "a terrain too small for int", withCell(5, 9, "[-99999999999,0,0]"),
            "Saved game saves/a.txt: row 5, column 9 holds something other than numbers" },
        { "a troop of life 0", withCell(1, 5, "[0,3,0]"),
            "Saved game saves/a.txt: troop at row 1, column 5 has life 0, outside 1 to 100" },
        { "a troop of life 101", withCell(1, 5, "[0,1,101]"),
            "Saved game saves/a.txt: troop at row 1, column 5 has life 101, outside 1 to 100" },
        { "a troop of negative life", withCell(16, 0, "[2,4,-7]"),
            "Saved game saves/a.txt: troop at row 16, column 0 has life -7, outside 1 to 100" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.message);
        // Some of these texts fail only after many good cells, so values already read must not
        // show up in the game.
        expectAsConstructed(p.game);
    }
}

TEST(SavedGame, ARefusalAfterAGoodGameLeavesTheFieldsAsNew) {
    SavedGame game;
    std::string error;
    std::istringstream good(serialised());
    ASSERT_TRUE(game.parse(good, "saves/good.txt", error)) << error;
    // Only the last cell is wrong, so 575 good cells come before the refusal. The game must show
    // neither those nor the battle it loaded before.
    std::istringstream bad(withCell(17, 31, "[0,1,0]"));
    EXPECT_FALSE(game.parse(bad, "saves/bad.txt", error));
    EXPECT_EQ(error, "Saved game saves/bad.txt: troop at row 17, column 31 has life 0, outside 1 to 100");
    expectAsConstructed(game);
}

TEST(SavedGame, ReadsAFileAndRefusesOneThatCannotBeOpened) {
    ScratchFolder folder;
    const std::string path = folder.write("a.txt", serialised(3, "\r\r\n"));
    SavedGame game;
    std::string error;
    ASSERT_TRUE(game.read(path, error)) << error;
    expectTheBattle(game, 3);

    const std::string missing = folder.path + "/missing.txt";
    EXPECT_FALSE(game.read(missing, error));
    EXPECT_EQ(error, "Cannot open saved game " + missing + ": No such file or directory");
    expectAsConstructed(game);

    // Loading the good file again fills the fields, so the check after the refused folder proves a
    // reset and not merely fields that were still at their defaults.
    ASSERT_TRUE(game.read(path, error)) << error;
    EXPECT_FALSE(game.read(folder.path, error));
    EXPECT_EQ(error, "Cannot open saved game " + folder.path + ": it is a folder, not a regular file");
    expectAsConstructed(game);
}

TEST(SavedGame, EveryFormTheFormatAllowsStillLoadsFromAFile) {
    const struct {
        const char* name;
        std::string text;
        Cell expected; // at row 0, column 0
    } cases[] = {
        { "CR LF", serialised(7, "\r\n"), cellAt(0) },
        { "CR CR LF", serialised(7, "\r\r\n"), cellAt(0) },
        { "LF only", serialised(7, "\n"), cellAt(0) },
        { "marks of any kind with white space", withCell(0, 0, "( 1 ; 4 ; 88 )"), { 1, 4, 88 } },
        { "a blocked cell", withCell(0, 0, "[0,7,0]"), { 0, 7, 0 } },
        { "a terrain past the usual", withCell(0, 0, "[9,0,0]"), { 9, 0, 0 } },
        { "text after the last cell", serialised() + "and more\r\n", cellAt(0) },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write("a.txt", c.text);
        SavedGame game;
        std::string error;
        ASSERT_TRUE(game.read(path, error)) << error;
        EXPECT_EQ(game.turn, 7);
        EXPECT_EQ(game.terrain[0], c.expected.terrain);
        EXPECT_EQ(game.troops[0], c.expected.troop);
        EXPECT_EQ(game.life[0], c.expected.life);
        // Cell 11 is the first troop after the replaced cell, with troop 2 and life 12. It would
        // be misread if the replacement took up more or less than one cell.
        EXPECT_EQ(game.troops[11], cellAt(11).troop); // the cells after it keep their places
        EXPECT_EQ(game.life[11], cellAt(11).life);
    }
}

TEST(SavedGame, AFileOfTheBoundLoadsAndALargerOneIsRefused) {
    ScratchFolder folder;
    const std::string text = serialised();
    // Line feeds after the last cell pad the file to exactly the limit. The text itself must be
    // shorter than the limit, or the unsigned subtraction would wrap.
    const std::string whole
        = folder.write("whole.txt", text + std::string(BoundedFileReader::limit - text.size(), '\n'));
    SavedGame game;
    std::string error;
    EXPECT_TRUE(game.read(whole, error)) << error;
    // One byte more than the limit is refused. The cells are the same as in the file that loaded,
    // so the size alone makes the difference.
    const std::string large
        = folder.write("large.txt", text + std::string(BoundedFileReader::limit - text.size() + 1, '\n'));
    EXPECT_FALSE(game.read(large, error));
    EXPECT_EQ(error, "Cannot read saved game " + large + ": it is larger than 1 MiB");
    expectAsConstructed(game);
}

} // namespace
