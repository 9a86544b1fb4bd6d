/*
 * Checks the two rules for a name typed by the player: whether it stays inside its folder, and
 * which file it means. The first rule works on the text alone and gives a message on refusal. The
 * second looks at the files in a folder and may add .txt.
 */
#include "game/FileName.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>

namespace {

// Dots are refused only when they are the whole name, as . or .. alone; longer names with dots in
// any place pass.
TEST(FileName, PlainNamesInsideTheFolderAreAccepted) {
    for (const char* name : { "save1.txt", "abc", ".hidden", "a..b", "map 1", "...", "..x", "x.." }) {
        SCOPED_TRACE(name);
        // Filled beforehand to show that an accepted name clears the message.
        std::string error = "left over";
        EXPECT_TRUE(FileName::isPlain(name, "Map name", error));
        EXPECT_EQ(error, "");
    }
}

// The kind opens the message, so one check serves maps and saved games. An empty name is left out
// of its message, which then has one space before "is refused".
TEST(FileName, NamesThatLeadElsewhereAreRefusedWithTheReason) {
    const struct {
        std::string name;
        const char* kind;
        std::string message;
    } cases[] = {
        { "/etc/passwd", "Map name",
            "Map name /etc/passwd is refused: a name may not contain / or \\ or be . or .." },
        { "../x", "Map name", "Map name ../x is refused: a name may not contain / or \\ or be . or .." },
        { "a/b", "Saved game name",
            "Saved game name a/b is refused: a name may not contain / or \\ or be . or .." },
        { "a\\b", "Saved game name",
            "Saved game name a\\b is refused: a name may not contain / or \\ or be . or .." },
        { "save1.txt/", "Saved game name",
            "Saved game name save1.txt/ is refused: a name may not contain / or \\ or be . or .." },
        { ".", "Map name", "Map name . is refused: a name may not contain / or \\ or be . or .." },
        { "..", "Saved game name",
            "Saved game name .. is refused: a name may not contain / or \\ or be . or .." },
        { "", "Map name", "Map name is refused: a name may not be empty" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(FileName::isPlain(c.name, c.kind, error));
        EXPECT_EQ(error, c.message);
    }
}

// The name as typed wins if it is a file; otherwise .txt is added only if that names a file.
TEST(FileName, ANameIsTakenWithTxtOnlyWhenOnlyThatNamesAFile) {
    const ScratchFolder folder;
    for (const char* name : { "duel.txt", "both", "both.txt", "bare", "dir.txt" })
        folder.write(name, "x");
    // Stands beside the file dir.txt, so "dir" exists but still gets the extension.
    std::filesystem::create_directory(folder.path + "/dir");
    // Here the name with .txt exists but is a folder, so "only-a-folder" stays as typed.
    std::filesystem::create_directory(folder.path + "/only-a-folder.txt");
    const struct {
        const char* typed;
        const char* taken;
    } cases[] = {
        { "duel", "duel.txt" }, // the extension forgotten
        { "duel.txt", "duel.txt" },
        { "both", "both" }, // a name that names a file is never changed
        { "bare", "bare" },
        { "missing", "missing" }, // neither: the reader's refusal names it as typed
        { "dir", "dir.txt" }, // a folder is not a file
        { "only-a-folder", "only-a-folder" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileName::withExtension(folder.path, c.typed), c.taken) << c.typed;
}

} // namespace
