#include "battle/MapFile.h"
#include "battle/Board.h"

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
        // Not digits at all: the battle decides what such codes mean.
        { "[a,b]", 'a' - '0', 'b' - '0' },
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

    // A folder opens like a file on this system; reading it must still fail cleanly.
    EXPECT_FALSE(map.read(folder.path, error));
    EXPECT_EQ(error, "Cannot read map " + folder.path + ": Is a directory");
    expectAllZero(map);
}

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
    EXPECT_GE(maps, 2);
    MapFile map;
    std::string error;
    EXPECT_TRUE(map.read("maps/default.txt", error)) << error;
    EXPECT_TRUE(map.read("maps/test.txt", error)) << error;
}

} // namespace
