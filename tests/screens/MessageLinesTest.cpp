/*
 * Checks how a message too long for its place is broken into lines, how a wide word loses its
 * middle, and how the home folder is shown as a tilde. The tests pass in a measure of ten pixels a
 * character, so they need neither font nor window and the expected lines can be counted by hand.
 * Where the exact break does not matter, the two lines are joined again with a space and the
 * joined text is searched.
 */
#include "screens/MessageLines.h"

#include "EnvironmentVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide, so widths read as counts of characters.
int tenEach(const std::string& text) {
    return static_cast<int>(text.size()) * 10;
}

// The limit is given in characters and turned into pixels to match tenEach: 40 becomes 400.
std::vector<std::string> fit(const std::string& line, int characters, int maxLines = 2) {
    return MessageLines::fit(line, characters * 10, maxLines, tenEach);
}

void expectWithin(const std::vector<std::string>& lines, int characters) {
    for (const std::string& line : lines)
        EXPECT_LE(static_cast<int>(line.size()), characters) << line;
}

TEST(MessageLines, ALineThatFitsIsShownAsItIs) {
    EXPECT_EQ(fit("Map name ab is refused: testing", 40),
        std::vector<std::string> { "Map name ab is refused: testing" });
    // Eleven characters are 110 pixels in a limit of 110: a line exactly as wide as the limit
    // still fits.
    EXPECT_EQ(fit("exactly ten", 11), std::vector<std::string> { "exactly ten" });
    EXPECT_EQ(fit("", 40), std::vector<std::string> {});
}

TEST(MessageLines, ALongerLineIsWrappedAtASpaceOntoASecondLineWithTheReasonOnOne) {
    const std::string line = "Cannot open map maps/level2.txt: it is a named pipe, not a regular file";
    // Filling the first line as far as it goes would take "it is" along, 38 characters of 40. The
    // break comes after the colon instead, because the reason, 38 characters long, then fits whole
    // on the second line.
    EXPECT_EQ(fit(line, 40),
        (std::vector<std::string> {
            "Cannot open map maps/level2.txt:", "it is a named pipe, not a regular file" }));
    // A reason wider than a line is wrapped like the rest.
    EXPECT_EQ(fit(line, 36),
        (std::vector<std::string> {
            "Cannot open map maps/level2.txt: it", "is a named pipe, not a regular file" }));
    // No colon sets off a reason here, so the first line is simply filled: it has 29 characters,
    // and " 576" would make 33 of 30.
    EXPECT_EQ(fit("Map level2.txt holds 3 words, 576 are needed", 30),
        (std::vector<std::string> { "Map level2.txt holds 3 words,", "576 are needed" }));
}

TEST(MessageLines, AWordTooWideForALineIsShortenedInItsMiddle) {
    const std::string name = "start" + std::string(290, 'x') + "end.txt";
    const std::string line = "Cannot open map maps/" + name + ": File name too long";
    const std::vector<std::string> lines = fit(line, 90);
    ASSERT_EQ(lines.size(), 2u);
    expectWithin(lines, 90);
    EXPECT_EQ(lines[0].rfind("Cannot open map maps/startxxx", 0), 0u) << lines[0];
    // The name keeps both its ends, the reason all of its words.
    const std::string shown = lines[0] + " " + lines[1];
    const std::string::size_type dots = shown.find("xxx...xxx");
    ASSERT_NE(dots, std::string::npos) << shown;
    // The match starts three x before the dots, so the tail of the name starts at dots + 6. The
    // number of x kept there is measured, not fixed: with dots at 60 and "end.txt:" at 100, 34 of
    // them must follow, with no space among them.
    EXPECT_EQ(shown.substr(shown.find("...") + 3),
        std::string(shown.find("end.txt:") - dots - 6, 'x') + "end.txt: File name too long")
        << shown;
}

TEST(MessageLines, PathsInTheLineShowTheHomeFolderAsTilde) {
    const EnvironmentVariable home("HOME", std::string("/home/ann"));
    EXPECT_EQ(MessageLines::withShownPaths(
                  "Cannot save /home/ann/.local/share/velkorum/saves/keep.txt: cannot "
                  "create the folder /home/ann/.local/share/velkorum/saves: Permission denied"),
        "Cannot save ~/.local/share/velkorum/saves/keep.txt: cannot create the folder "
        "~/.local/share/velkorum/saves: "
        "Permission denied");
    // Only a path that starts the line or a word, and only the player's own home.
    EXPECT_EQ(MessageLines::withShownPaths("/home/ann/saves/a: x"), "~/saves/a: x");
    // /home/anna begins with the letters of /home/ann; a match that did not stop at a whole folder
    // name would give ~a/saves/a.
    EXPECT_EQ(MessageLines::withShownPaths("Cannot save /home/anna/saves/a: x"),
        "Cannot save /home/anna/saves/a: x");
    EXPECT_EQ(
        MessageLines::withShownPaths("Cannot save saves/home/ann/a: x"), "Cannot save saves/home/ann/a: x");
    EXPECT_EQ(MessageLines::withShownPaths("Map name a/b is refused"), "Map name a/b is refused");
}

TEST(MessageLines, AnInstalledGamesRefusalKeepsItsReasonWholeOnTwoLines) {
    const std::string deep = "/home/ann/" + std::string(150, 'd') + "/data";
    const EnvironmentVariable home("HOME", std::string("/home/ann"));
    const std::string line = "Cannot save " + deep + "/velkorum/saves/keep.txt: cannot create the folder "
        + deep + "/velkorum/saves: Permission denied";
    // fit gets the full paths and puts the tilde in itself. Even then each path is over 150
    // characters, so both must be shortened to go into two lines of 90.
    const std::vector<std::string> lines = fit(line, 90);
    ASSERT_EQ(lines.size(), 2u);
    expectWithin(lines, 90);
    const std::string shown = lines[0] + " " + lines[1];
    EXPECT_EQ(shown.rfind("Cannot save ~/ddd", 0), 0u) << shown;
    EXPECT_NE(shown.find("/keep.txt: cannot create the folder ~/ddd"), std::string::npos) << shown;
    const std::string end = "/velkorum/saves: Permission denied";
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << shown;
    EXPECT_EQ(shown.find("/home/ann"), std::string::npos) << shown;
}

TEST(MessageLines, ShortWordsBeyondTheLastLineEndItWithAnEllipsis) {
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "word ";
    const std::vector<std::string> lines = fit(line, 20);
    ASSERT_EQ(lines.size(), 2u);
    expectWithin(lines, 20);
    EXPECT_EQ(lines[0], "word word word word");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "...");
}

TEST(MessageLines, AWordIsShortenedToTheMostCharactersThatFit) {
    EXPECT_EQ(MessageLines::shortened("abcdefghij", 100, tenEach), "abcdefghij");
    // The dots count towards the width: 90 pixels leave six letters, three for each end; 80 leave
    // five, and the odd one goes to the front.
    EXPECT_EQ(MessageLines::shortened("abcdefghij", 90, tenEach), "abc...hij");
    EXPECT_EQ(MessageLines::shortened("abcdefghij", 80, tenEach), "abc...ij");
    // Never less than one character at each end, even when nothing fits.
    EXPECT_EQ(MessageLines::shortened("abcdefghij", 0, tenEach), "a...j");
}

} // namespace
