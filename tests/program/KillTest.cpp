// The real engine and screens saving the same battle again and again, killed at random moments: the
// save under that name is always the old or the new whole text, and loads.
#include "battle/SavedGame.h"

#include "Program.h"
#include "ScratchGame.h"
#include "TextDigest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace {

constexpr int runs = 60;
const std::string name = "kill.txt";

// The digest of the save under the name, none while there is no file.
std::optional<std::string> digestOnDisk(const std::string& folder) {
    const std::string path = folder + "/saves/" + name;
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return TextDigest::of(ScratchFolder::contents(path));
}

// The battle the game writes by itself at the start of every turn, beside the player's save.
const std::string autosave = "autosave.txt";

// What a save being written is called: hidden, the name, and six characters of mkstemp's.
bool isTemporary(const std::string& file, const std::string& of) {
    const std::string start = "." + of + ".";
    return file.size() == start.size() + 6 && file.compare(0, start.size(), start) == 0
        && std::all_of(file.begin() + static_cast<long>(start.size()), file.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

TEST(KillWhileSaving, TheSaveIsAlwaysTheOldOrTheNewWholeTextAndLoads) {
    const unsigned seed = std::random_device {}();
    std::cout << "Kill test seed " << seed << std::endl;
    std::mt19937 random(seed);
    ScratchGame game;

    std::optional<std::string> complete; // what a finished save left under the name
    int loadedTurn = 0;
    int kills = 0;
    int duringSaving = 0;
    for (int run = 0; run < runs; ++run) {
        Program driver(
            { VELKORUM_DRIVER, { "save-loop", name }, game.path, { { "SDL_VIDEODRIVER", "dummy" } } });
        ASSERT_TRUE(driver.readUntil("saving ", std::chrono::seconds(60))) << driver.output;
        driver.readUntil("\x01", std::chrono::milliseconds(random() % 150));
        driver.killHard();
        ++kills;
        driver.readUntil("\x01", std::chrono::seconds(5)); // what was still on its way
        EXPECT_EQ(driver.output.find("Sanitizer"), std::string::npos) << driver.output;
        EXPECT_EQ(driver.output.find("runtime error"), std::string::npos) << driver.output;

        // Lines as the driver said them, in order: what it loaded, what it was saving, what it saved.
        std::optional<std::string> inFlight;
        std::istringstream lines(driver.output);
        std::string word;
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream parts(line);
            int turn = 0;
            std::string digest;
            if (!(parts >> word >> turn))
                continue;
            if (word == "loaded" && complete) {
                EXPECT_EQ(turn, loadedTurn) << "run " << run << " loaded another game than the one saved";
            } else if (word == "saving" && parts >> digest) {
                inFlight = digest;
            } else if (word == "saved" && parts >> digest) {
                EXPECT_EQ(inFlight, digest) << "run " << run;
                complete = digest;
                inFlight.reset();
            }
        }
        // Killed between "saving" and "saved": the new save may or may not have taken the old one's place.
        const std::optional<std::string> found = digestOnDisk(game.path);
        if (inFlight) {
            ++duringSaving;
            if (found == inFlight)
                complete = found;
        }
        ASSERT_EQ(found, complete) << "run " << run << " left neither the old nor the new save, seed "
                                   << seed;

        if (complete) {
            SavedGame loaded;
            std::string error;
            ASSERT_TRUE(loaded.read(game.path + "/saves/" + name, error)) << error << ", seed " << seed;
            loadedTurn = loaded.turn;
        }
        // Each skipped turn autosaves: killed while doing so, it too is a whole save that loads.
        if (std::filesystem::exists(game.path + "/saves/" + autosave)) {
            SavedGame loaded;
            std::string error;
            EXPECT_TRUE(loaded.read(game.path + "/saves/" + autosave, error)) << error << ", seed " << seed;
        }
        for (const auto& entry : std::filesystem::directory_iterator(game.path + "/saves")) {
            const std::string file = entry.path().filename().string();
            EXPECT_TRUE(file == name || file == autosave || isTemporary(file, name) || isTemporary(file, autosave))
                << file << " could pass for a saved game, seed " << seed;
        }
    }
    int left = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.path + "/saves")) {
        const std::string file = entry.path().filename().string();
        left += isTemporary(file, name) || isTemporary(file, autosave) ? 1 : 0;
    }
    std::cout << kills << " kills, " << duringSaving << " while a save was under way, " << left
              << " temporary files left behind" << std::endl;
    EXPECT_GE(kills, 50);
    EXPECT_TRUE(complete.has_value()) << "no save ever finished";
}

} // namespace
