#pragma once

#include "RecordingBattleEngine.h"
#include "SdlEvents.h"
#include "TestSurface.h"

#include "battle/PlayState.h"
#include "screens/EnterStringObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

// A game folder of one test's own: the fonts and pictures of the test folder, but maps/ and saves/ of
// its own, so that the names one test types never meet another test's files. The test runs inside it.
class GameFolder final {
public:
    GameFolder()
        : previous(std::filesystem::current_path())
        , root(previous / "test-files" / std::to_string(getpid()) / ("screens" + std::to_string(next++))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "maps");
        std::filesystem::create_directories(root / "saves");
        for (const char* shared : { "images", "Cornerstone Regular.ttf", "Bembo.ttf" })
            std::filesystem::create_symlink(previous / shared, root / shared);
        write("maps/default.txt", smallMap());
        write("maps/test.txt", smallMap());
        std::filesystem::current_path(root);
    }
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(root, ignored);
        std::filesystem::remove(root.parent_path(), ignored); // only once it is empty
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    void write(const std::string& path, const std::string& text) const {
        std::ofstream(root / path, std::ios::binary) << text;
    }
    bool exists(const std::string& path) const { return std::filesystem::exists(root / path); }
    std::string read(const std::string& path) const {
        std::ifstream in(root / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A plain field with one infantry a side, in the map file's words.
    static std::string smallMap() {
        std::string text;
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 32; ++column) {
                const bool first = row == 4 && column == 3;
                const bool second = row == 12 && column == 28;
                text += first ? "[0,1] " : second ? "[0,3] " : "[0,0] ";
            }
            text += "\n";
        }
        return text;
    }

    // A saved game of the same field at turn 7, a player 2 tank at half life in row 2.
    static std::string smallSavedGame() {
        std::string text = "7\r\n";
        for (int row = 0; row < 18; ++row) {
            for (int column = 0; column < 32; ++column)
                text += row == 2 && column == 5 ? "[1,4,50] "
                    : row == 9 && column == 9   ? "[0,1,100] "
                                                : "[0,0,0] ";
            text += "\r\n";
        }
        return text;
    }

    const std::filesystem::path previous;
    const std::filesystem::path root;

private:
    static inline int next = 0;
};

// The game's engine started under the dummy driver inside a game folder of the test's own, with input
// pushed through SDL's queue as the window would deliver it.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        TestClock::now = 0;
        testing::internal::CaptureStdout();
        const int started = engine.initialise("test", 1280, 800, "Cornerstone Regular.ttf", 24);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(started, 0);
        sdlEvents::drain();
    }

    // Asks for a screen and forgets that change, so that a test sees only what the screen asks for.
    template <typename Screen> Screen* open(StateChange code, int winner = 0) {
        engine.changeState(code, winner);
        engine.changes.clear();
        return dynamic_cast<Screen*>(engine.getCurrentState());
    }
    // A battle on the folder's small map.
    PlayState* startBattle() { return open<PlayState>(NewGame); }
    // The text of the field at index 0 of the engine's array.
    std::string fieldText() const {
        auto* field = dynamic_cast<EnterStringObject*>(engine.objectAt(0));
        return field != nullptr ? field->text : "(no field)";
    }

    // Down and up again, as a key tapped.
    void press(SDL_Keycode key) {
        sdlEvents::keyDown(key);
        sdlEvents::keyUp(key);
        engine.runOnePass();
    }
    // Each character as the key code of its key: letters arrive lower case whatever the shift state.
    void type(std::string_view keys) {
        for (char key : keys)
            sdlEvents::keyDown(static_cast<SDL_Keycode>(key));
        engine.runOnePass();
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        sdlEvents::mouseDown(x, y, button);
        engine.runOnePass();
    }
    // One click on a screen shown afresh for it, and the screen changes it should ask for.
    struct Click {
        int x;
        int y;
        Uint8 button;
        std::vector<int> changes;
    };
    // A click that asks for nothing leaves the same screen current.
    template <typename Show> void expectClicks(Show show, std::initializer_list<Click> clicks) {
        for (const Click& c : clicks) {
            State* screen = show();
            engine.changes.clear();
            click(c.x, c.y, c.button);
            EXPECT_EQ(engine.changes, c.changes) << "click at " << c.x << "," << c.y;
            if (c.changes.empty()) {
                EXPECT_EQ(engine.getCurrentState(), screen) << "click at " << c.x << "," << c.y;
            }
        }
    }

    // The battle's own keys and others (Escape leaves every screen but the start menu) leave the
    // current screen and its objects as they are.
    void expectKeysDoNothing(std::initializer_list<SDL_Keycode> keys
        = { SDLK_p, SDLK_s, SDLK_q, SDLK_w, SDLK_RETURN, SDLK_KP_ENTER, SDLK_UP, SDLK_RIGHT, SDLK_a }) {
        State* screen = engine.getCurrentState();
        const int objects = engine.arraySize();
        for (SDL_Keycode key : keys)
            press(key);
        EXPECT_TRUE(engine.changes.empty());
        EXPECT_EQ(engine.getCurrentState(), screen);
        EXPECT_EQ(engine.arraySize(), objects);
    }

    // Everything one pass printed on standard output.
    std::string printedBy(SDL_Keycode key) {
        testing::internal::CaptureStdout();
        press(key);
        return testing::internal::GetCapturedStdout();
    }

    // The lines a pass printed, leaving out the image cache's own.
    static std::vector<std::string> linesBesidesPictures(const std::string& printed) {
        std::vector<std::string> lines;
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("\t\t+++ ", 0) != 0)
                lines.push_back(line);
        return lines;
    }

    GameFolder folder; // before the engine: the first screen already reads pictures
    RecordingBattleEngine engine;
};

// Whether every pixel that text puts down at (x, y) in that font has colour on the surface: the text is
// there, in that place, font and colour.
inline testing::AssertionResult textAt(
    const DrawingSurface& surface, int x, int y, const char* text, Font* font, unsigned colour) {
    constexpr unsigned untouched = 0x123456;
    TestSurface ink(surface.getWidth(), surface.getHeight(), untouched);
    ink.surface.drawText(x, y, text, colour, font);
    int inked = 0;
    int wrong = 0;
    for (int py = 0; py < ink.surface.getHeight(); ++py)
        for (int px = 0; px < ink.surface.getWidth(); ++px) {
            if ((ink.at(px, py) & 0xFFFFFF) == untouched)
                continue;
            ++inked;
            if ((surface.rawGetPixel(px, py) & 0xFFFFFF) != colour)
                ++wrong;
        }
    if (inked == 0)
        return testing::AssertionFailure() << "\"" << text << "\" puts down no pixel";
    if (wrong > 0)
        return testing::AssertionFailure()
            << wrong << " of " << inked << " pixels of \"" << text << "\" missing";
    return testing::AssertionSuccess();
}
