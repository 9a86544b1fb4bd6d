/*
 * Feeds map texts to MapFile, from strings through parse() and from scratch files through read(),
 * and checks the digits, the error text and what remains after a refusal. A map is 576 words
 * parted by white space, in rows of 32; a word gives its terrain as its second character and its
 * troop as its fourth. Line breaks don't affect the cells and serve to name the line in an error.
 * A refused map ends up all zero, whatever was loaded or partly read before, so refusals are
 * followed by expectAllZero().
 */
#include "battle/MapFile.h"
#include "battle/Board.h"

#include "game/BoundedFileReader.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int cells = board::cells;

// Word k of a map whose digits differ from cell to cell, so a shifted or repeated word shows.
std::string patternWord(int k) {
    // Terrain changes with k and troop with k / 3, so the pair repeats after 15 words, and a shift
    // by one always changes the terrain digit. Word 7 is [2,2].
    return "[" + std::to_string(k % 5) + "," + std::to_string((k / 3) % 5) + "]";
}

std::vector<std::string> patternWords() {
    std::vector<std::string> words;
    for (int k = 0; k < cells; ++k)
        words.push_back(patternWord(k));
    return words;
}

// The words with separator between them and lineEnd after every perLine-th word.
std::string layout(const std::vector<std::string>& words, int perLine, const std::string& separator = " ",
    const std::string& lineEnd = "\n") {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        text += words[k];
        // The last word is followed by a separator or a lineEnd too. A perLine of cells + 1 is
        // never reached by a full map, which puts it all on one line; with perLine 1 the separator
        // goes unused.
        text += (k + 1) % static_cast<std::size_t>(perLine) == 0 ? lineEnd : separator;
    }
    return text;
}

struct Parsed {
    bool ok;
    std::string error;
    MapFile map;
};

Parsed parse(const std::string& text, const std::string& path = "maps/x.txt") {
    Parsed p;
    std::istringstream in(text);
    p.ok = p.map.parse(in, path, p.error);
    return p;
}

void expectAllZero(const MapFile& map) {
    for (int k = 0; k < cells; ++k) {
        EXPECT_EQ(map.terrain[static_cast<std::size_t>(k)], 0) << "cell " << k;
        EXPECT_EQ(map.troops[static_cast<std::size_t>(k)], 0) << "cell " << k;
    }
}

TEST(MapFile, EveryLayoutOfTheSameWordsGivesTheSameMap) {
    const std::vector<std::string> words = patternWords();
    const struct {
        const char* name;
        std::string text;
    } layouts[] = {
        { "18 lines of 32", layout(words, 32) },
        { "one word per line", layout(words, 1) },
        { "all on one line", layout(words, cells + 1) + "\n" },
        { "tabs and CR LF", layout(words, 32, "\t", "\r\n") },
        { "runs of mixed white space", "\n\n  " + layout(words, 7, " \t  ", " \r\n\n\t") },
        { "no line end at the end", layout(words, cells + 1) },
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        const Parsed p = parse(l.text);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.error, "");
        for (int k = 0; k < cells; ++k) {
            const auto i = static_cast<std::size_t>(k);
            ASSERT_EQ(p.map.terrain[i], k % 5) << "word " << k;
            ASSERT_EQ(p.map.troops[i], (k / 3) % 5) << "word " << k;
        }
    }
}

// 33 = 1 * 32 + 1. The zeros on both sides catch an index that is off by one, and the two digits
// differ so that terrain and troop can't be swapped unseen.
TEST(MapFile, Word33IsRow1Column1) {
    std::vector<std::string> words(cells, "[0,0]");
    words[33] = "[3,4]";
    const Parsed p = parse(layout(words, 32));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.map.terrain[1 * board::columns + 1], 3);
    EXPECT_EQ(p.map.troops[1 * board::columns + 1], 4);
    EXPECT_EQ(p.map.terrain[32], 0);
    EXPECT_EQ(p.map.terrain[34], 0);
}

// Positions are what counts: the brackets and the comma may be other characters, and what follows
// the fourth is passed over. With exactly four characters, [1,2 is as short as a word may be.
TEST(MapFile, TheDigitsAtIndex1And3AreTakenAsTheyAre) {
    const struct {
        std::string word;
        int terrain;
        int troop;
    } cases[] = {
        { "[9,0]", 9, 0 },
        { "[0,5]", 0, 5 },
        { "[2,0]abc", 2, 0 },
        { "(3;0)", 3, 0 },
        { "[1,2", 1, 2 },
        { "x4y1", 4, 1 },
        { "[3,2]" + std::string(100000, 'z'), 3, 2 },
        // Digits outside the usual ranges: the battle decides what such codes mean.
        { "[7,9]", 7, 9 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.substr(0, 20));
        std::vector<std::string> words(cells, "[1,1]");
        words[100] = c.word;
        const Parsed p = parse(layout(words, 32));
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.map.terrain[100], c.terrain);
        EXPECT_EQ(p.map.troops[100], c.troop);
        // A long word is one word: the next cell keeps its own digits.
        EXPECT_EQ(p.map.terrain[101], 1);
        EXPECT_EQ(p.map.troops[101], 1);
    }
}

// Reading stops at word 576. The word x would be refused for its length if it stood among the
// first 576.
TEST(MapFile, WordsAfterThe576thAreIgnored) {
    std::vector<std::string> words = patternWords();
    words.push_back("[4,4]");
    words.push_back("x"); // too short, but never read
    const Parsed p = parse(layout(words, 32));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.map.terrain[cells - 1], (cells - 1) % 5);
}

TEST(MapFile, ShortFilesAndShortWordsAreRefusedWithWhereAndWhy) {
    std::vector<std::string> shortWordAt40 = patternWords();
    shortWordAt40[39] = "[1]";
    std::vector<std::string> shortLastWord = patternWords();
    shortLastWord[cells - 1] = "[1,";
    std::vector<std::string> oneWordPerLine = patternWords();
    oneWordPerLine[500] = "ab";

    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        { "575 words", layout(std::vector<std::string>(cells - 1, "[1,1]"), 32),
            "Map maps/x.txt holds 575 words, 576 are needed" },
        { "empty", "", "Map maps/x.txt holds 0 words, 576 are needed" },
        { "only white space", " \r\n\t\n", "Map maps/x.txt holds 0 words, 576 are needed" },
        { "one word", "[1,1]\n", "Map maps/x.txt holds 1 word, 576 are needed" },
        { "short word 40", layout(shortWordAt40, 32),
            "Map maps/x.txt: word 40 on line 2 is shorter than four characters" },
        { "short last word without line end", layout(shortLastWord, cells + 1),
            "Map maps/x.txt: word 576 on line 1 is shorter than four characters" },
        { "short word on line 501", layout(oneWordPerLine, 1, "", "\r\n"),
            "Map maps/x.txt: word 501 on line 501 is shorter than four characters" },
        { "blank lines before the word", "\n\n\n[1,1] a",
            "Map maps/x.txt: word 2 on line 4 is shorter than four characters" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed p = parse(c.text);
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, c.message);
        expectAllZero(p.map);
    }
}

// The second map fails at its last word, after 575 good ones, so both the first map and the part
// already read of the second have to go.
TEST(MapFile, ARefusalAfterAGoodMapLeavesNoTraceOfEither) {
    MapFile map;
    std::string error;
    std::istringstream good(layout(patternWords(), 32));
    ASSERT_TRUE(map.parse(good, "maps/good.txt", error)) << error;
    std::vector<std::string> words(cells, "[4,4]");
    words[cells - 1] = "[4";
    std::istringstream bad(layout(words, 32));
    EXPECT_FALSE(map.parse(bad, "maps/bad.txt", error));
    expectAllZero(map);
}

// The object has just loaded a map when the missing file is refused, so the zeros show that a
// failed open clears it. A folder gets a message of its own in place of the system's text.
TEST(MapFile, ReadsAFileAndRefusesOneThatCannotBeOpened) {
    ScratchFolder folder;
    std::vector<std::string> words(cells, "[0,0]");
    words[0] = "[4,3]";
    const std::string path = folder.write("good.txt", layout(words, 32, " ", "\r\n"));
    MapFile map;
    std::string error;
    ASSERT_TRUE(map.read(path, error)) << error;
    EXPECT_EQ(map.terrain[0], 4);
    EXPECT_EQ(map.troops[0], 3);

    const std::string missing = folder.path + "/missing.txt";
    EXPECT_FALSE(map.read(missing, error));
    EXPECT_EQ(error, "Cannot open map " + missing + ": No such file or directory");
    expectAllZero(map);

    EXPECT_FALSE(map.read(folder.path, error));
    EXPECT_EQ(error, "Cannot open map " + folder.path + ": it is a folder, not a regular file");
    expectAllZero(map);
}

TEST(MapFile, ACharacterThatIsNotADigitWhereOneBelongsIsRefusedWithTheWordAndItsLine) {
    const std::string terrain = "has no terrain digit as its second character";
    const std::string troop = "has no troop digit as its fourth character";
    // The terrain digit is checked first, so [a,b] is reported for its terrain alone. A sign is
    // not read as part of a number: [-1,0] has the minus at index 1 and [0,+1] has the plus at
    // index 3. The word with a zero byte is built with its length, 5, because a plain literal
    // would end at that byte.
    const struct {
        const char* name;
        int word; // counting from 0
        std::string text;
        std::string why;
    } cases[] = {
        // The mark a text editor may put before the first word would make that cell a wall.
        { "a byte-order mark", 0, "\xEF\xBB\xBF[0,0]", terrain },
        { "a letter for the terrain", 40, "[a,0]", terrain },
        { "a letter for the troop", 100, "[1,b]", troop },
        { "both letters", 575, "[a,b]", terrain },
        { "a minus for the terrain", 33, "[-1,0]", terrain },
        { "a plus for the troop", 64, "[0,+1]", troop },
        { "a zero byte for the troop", 7, std::string("[0,\0]", 5), troop },
        { "a high byte for the terrain", 300, "[\xFF,0]", terrain },
        { "random bytes", 500, "\x93\x11\xC4\x80\x7F", terrain },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words(cells, "[1,1]");
        words[static_cast<std::size_t>(c.word)] = c.text;
        const std::string path = folder.write("bad.txt", layout(words, 32));
        MapFile map;
        // Starting from 4 makes the final check prove that the refusal itself clears the terrain.
        map.terrain.fill(4);
        std::string error;
        EXPECT_FALSE(map.read(path, error));
        EXPECT_EQ(error,
            "Map " + path + ": word " + std::to_string(c.word + 1) + " on line "
                + std::to_string(c.word / 32 + 1) + " " + c.why);
        expectAllZero(map);
    }
}

// Here the forms pass through read() and a file on disk instead of a string. A carriage return is
// white space, so even CR CR LF adds nothing to the words around it.
TEST(MapFile, EveryFormTheFormatAllowsStillLoadsFromAFile) {
    const struct {
        const char* name;
        std::string word; // at word 33, row 1 column 1
        int terrain;
        int troop;
        int perLine;
        std::string lineEnd;
    } cases[] = {
        { "characters after the digits", "[2,0]abc", 2, 0, 32, "\n" },
        { "other marks", "(3;0)", 3, 0, 32, "\n" },
        { "a terrain past the usual", "[9,0]", 9, 0, 32, "\n" },
        { "a blocked cell", "[0,5]", 0, 5, 32, "\n" },
        { "the last blocked code", "[4,9]", 4, 9, 32, "\n" },
        { "CR LF", "[1,2]", 1, 2, 32, "\r\n" },
        { "CR CR LF", "[1,2]", 1, 2, 32, "\r\r\n" },
        { "LF only", "[1,2]", 1, 2, 32, "\n" },
        { "one word a line", "[3,4]", 3, 4, 1, "\r\n" },
        { "words spread unevenly", "[3,4]", 3, 4, 5, " \t\r\n\n" },
        { "all on one line", "[3,4]", 3, 4, cells + 1, "" },
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = patternWords();
        words[33] = c.word;
        const std::string path = folder.write("good.txt", layout(words, c.perLine, " ", c.lineEnd));
        MapFile map;
        std::string error;
        ASSERT_TRUE(map.read(path, error)) << error;
        EXPECT_EQ(map.terrain[33], c.terrain);
        EXPECT_EQ(map.troops[33], c.troop);
        EXPECT_EQ(map.terrain[34], 34 % 5); // the words around it keep their places
        EXPECT_EQ(map.troops[32], (32 / 3) % 5);
    }
}

// The map itself takes 576 * 6 = 3456 bytes; spaces fill it up to exactly the limit and then to
// one byte more. Trailing spaces are allowed by the format, so the size alone decides between the
// two.
TEST(MapFile, AFileOfTheBoundLoadsAndALargerOneIsRefused) {
    ScratchFolder folder;
    const std::string map = layout(patternWords(), 32);
    // What follows the 576th word is not read, but it counts towards the file's size.
    const std::string whole
        = folder.write("whole.txt", map + std::string(BoundedFileReader::limit - map.size(), ' '));
    MapFile read;
    std::string error;
    EXPECT_TRUE(read.read(whole, error)) << error;
    const std::string large
        = folder.write("large.txt", map + std::string(BoundedFileReader::limit - map.size() + 1, ' '));
    EXPECT_FALSE(read.read(large, error));
    EXPECT_EQ(error, "Cannot read map " + large + ": it is larger than 1 MiB");
    expectAllZero(read);
}

// The path maps is relative, so the tests have to run from the folder that holds it. EXPECT lets
// the loop report each map that fails instead of stopping at the first.
TEST(MapFile, EveryShippedMapLoads) {
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator("maps")) {
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().string());
        MapFile map;
        std::string error;
        EXPECT_TRUE(map.read(entry.path().string(), error)) << error;
        ++maps;
    }
    // A folder without maps would pass the loop with nothing loaded. The count rules that out, and
    // the two maps named below must be there as well.
    EXPECT_GE(maps, 2);
    MapFile map;
    std::string error;
    EXPECT_TRUE(map.read("maps/default.txt", error)) << error;
    EXPECT_TRUE(map.read("maps/test.txt", error)) << error;
}

} // namespace
