#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class BattleEngine;
class PlayState;
class TextEntryState;

// Puts one pass's worth of seeded random input on SDL's queue: clicks, mouse motion and key presses,
// weighted towards the buttons, the grid and the troops of the screen that is showing, and names
// typed on the name screens, good ones and ones that try to leave their folder. The same seed gives
// the same input for the same game.
class RandomPlayer final {
public:
    // Saved games are written under names that begin with savePrefix.
    RandomPlayer(BattleEngine& engine, std::uint64_t seed, std::string savePrefix);

    void act();
    // How long the next pass lasts, in milliseconds.
    unsigned nextPassMillis();

    // The start menu's Exit, which a player may press at any time; the caller decides what follows.
    int exitsPressed = 0;
    int introductionsPressed = 0;

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(random() % n); }
    bool chance(unsigned percent) { return below(100) < percent; }
    const std::string& pickName(const std::vector<std::pair<std::string, unsigned>>& weighted);
    // The name typed on a name screen.
    const std::string& nameFor(const std::vector<std::pair<std::string, unsigned>>& names);

    void clickAt(int x, int y, std::uint8_t button = 1);
    void clickAnyButton();
    void noise();
    void onStartMenu();
    void onNameScreen(TextEntryState& screen, const std::vector<std::pair<std::string, unsigned>>& names);
    void onBattle(PlayState& battle);
    void typeName(TextEntryState& screen, const std::string& name);

    BattleEngine& engine;
    std::mt19937_64 random;
    std::vector<std::pair<std::string, unsigned>> mapNames; // the shipped maps first
    static constexpr std::size_t shippedMaps = 5;
    std::array<int, shippedMaps> mapsTyped {};
    std::vector<std::pair<std::string, unsigned>> loadNames;
    std::vector<std::pair<std::string, unsigned>> saveNames;
};
