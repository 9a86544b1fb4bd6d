// The window around the picture may take any size: the picture and what the screens see stay those of
// 1280 by 800.
#include "screens/StartState.h"

#include "BattleFixture.h"
#include "RecordingBattleEngine.h"
#include "SdlEvents.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t sceneColour = 0x3C6E28;

// Where a point of the picture shows in a window of that size: scaled by the tighter side and centred.
SDL_Point windowPlace(int width, int height, int x, int y) {
    const double scale = std::min(width / 1280.0, height / 800.0);
    return { static_cast<int>((width - 1280 * scale) / 2 + (x + 0.5) * scale),
        static_cast<int>((height - 800 * scale) / 2 + (y + 0.5) * scale) };
}

void resize(BaseEngine& engine, int width, int height) {
    SDL_SetWindowSize(engine.getWindow(), width, height);
    engine.runOnePass();
}

std::vector<std::uint32_t> pixelsOf(const DrawingSurface& surface) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.pixelSurface->h; ++y)
        for (int x = 0; x < surface.pixelSurface->w; ++x)
            pixels.push_back(surface.rawGetPixel(x, y));
    return pixels;
}

// What the window shows at one of its own pixels, as the software renderer left it.
std::uint32_t shownAt(SDL_Window* window, int x, int y) {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    const auto* row = static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch;
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b);
    return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
}

class ScaledWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.openWindow(), 0);
        // One flat scene, so that what the window shows can be told apart from the border.
        auto* menu = dynamic_cast<StartState*>(engine.getCurrentState());
        ASSERT_NE(menu, nullptr);
        for (ImageHandle& picture : menu->pictures)
            picture = testPictures::make(1280, 800, [](int, int) { return sceneColour; });
        menu->setupBackground();
        engine.requestFullRedraw();
        engine.runOnePass();
    }

    void TearDown() override { sdlEvents::drain(); }

    // Clicks where the picture's point shows in the window and says which screen change it made.
    std::vector<int> clickAt(int width, int height, int x, int y) {
        const SDL_Point place = windowPlace(width, height, x, y);
        engine.changes.clear();
        sdlEvents::mouseDownInWindow(engine.getWindow(), place.x, place.y);
        engine.runOnePass();
        const std::vector<int> made = engine.changes;
        if (dynamic_cast<StartState*>(engine.getCurrentState()) == nullptr)
            engine.changeState(StartMenu, 0);
        return made;
    }

    RecordingBattleEngine engine;
};

TEST_F(ScaledWindowTest, AClickAtTheScaledPlaceOfAButtonReachesIt) {
    const SDL_Point sizes[] = { { 640, 600 }, { 2560, 800 }, { 1000, 1000 }, { 1366, 740 }, { 1920, 1080 } };
    for (const SDL_Point& size : sizes) {
        resize(engine, size.x, size.y);
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        EXPECT_EQ(clickAt(size.x, size.y, 650, 285), std::vector<int> { ChooseMap });
        EXPECT_EQ(clickAt(size.x, size.y, 577, 402), std::vector<int> { ChooseSave });
        EXPECT_EQ(clickAt(size.x, size.y, 763, 618), std::vector<int> { Introduction });
        EXPECT_TRUE(clickAt(size.x, size.y, 640, 360).empty()); // between two buttons
        EXPECT_EQ(engine.lastMouseDownX, 640);
        EXPECT_EQ(engine.lastMouseDownY, 360);
    }
}

TEST_F(ScaledWindowTest, AClickOnTheBorderReachesNothing) {
    struct Case {
        int width, height, x, y;
    };
    // Black bars above and below a wide picture, or beside it in a wide window; the last two lie
    // level with the buttons, the first two below Exit and above New Game.
    const Case cases[] = {
        { 640, 600, 320, 560 },
        { 640, 600, 300, 5 },
        { 2560, 800, 100, 285 },
        { 2560, 800, 2550, 735 },
    };
    for (const Case& c : cases) {
        resize(engine, c.width, c.height);
        engine.lastMouseDownX = engine.lastMouseDownY = -12345;
        engine.changes.clear();
        sdlEvents::mouseDownInWindow(engine.getWindow(), c.x, c.y);
        engine.runOnePass();
        EXPECT_TRUE(engine.changes.empty()) << c.x << "," << c.y;
        EXPECT_EQ(engine.lastMouseDownX, -12345) << c.x << "," << c.y;
        EXPECT_EQ(engine.lastMouseDownY, -12345) << c.x << "," << c.y;
        EXPECT_EQ(engine.exitCode, -1);
    }
}

// Where a press at a window pixel lands in the picture, as SDL's renderer turns it when it is queued.
SDL_Point pictureSpotOfPress(SDL_Window* window, int x, int y) {
    sdlEvents::mouseDownInWindow(window, x, y);
    SDL_Event queued {};
    if (SDL_PeepEvents(&queued, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) != 1)
        return { -12345, -12345 };
    return { queued.button.x, queued.button.y };
}

// Twice the picture's size with bars beside it, then below it: the picture's last column and row
// reach the screen, the first ones past them (1280 and 800) are border.
TEST_F(ScaledWindowTest, TheFirstColumnAndRowPastThePictureAreBorder) {
    struct Case {
        int width, height, x, y;
        SDL_Point spot; // where the press lands in the picture's coordinates
        bool reaches;
    };
    const Case cases[] = {
        { 3000, 1600, 2779, 800, { 1279, 400 }, true },
        { 3000, 1600, 2780, 800, { 1280, 400 }, false },
        { 2560, 2000, 1280, 1799, { 640, 799 }, true },
        { 2560, 2000, 1280, 1800, { 640, 800 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.x << "," << c.y);
        resize(engine, c.width, c.height);
        sdlEvents::drain();
        engine.lastMouseDownX = engine.lastMouseDownY = -12345;
        engine.changes.clear();
        const SDL_Point spot = pictureSpotOfPress(engine.getWindow(), c.x, c.y);
        ASSERT_EQ(spot.x, c.spot.x);
        ASSERT_EQ(spot.y, c.spot.y);
        engine.runOnePass();
        EXPECT_TRUE(engine.changes.empty());
        EXPECT_EQ(engine.lastMouseDownX, c.reaches ? c.spot.x : -12345);
        EXPECT_EQ(engine.lastMouseDownY, c.reaches ? c.spot.y : -12345);
    }
}

TEST_F(ScaledWindowTest, TheForegroundStaysAsAt1280By800AndTheWindowShowsItScaledBetweenBlackBars) {
    const std::vector<std::uint32_t> atOwnSize = pixelsOf(engine.foreground);
    struct Case {
        int width, height;
        SDL_Point border; // a window pixel on a black bar
    };
    const Case cases[]
        = { { 640, 600, { 320, 20 } }, { 2560, 800, { 40, 400 } }, { 1600, 1100, { 800, 10 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const int frames = engine.framesPresented();
        resize(engine, c.width, c.height);
        EXPECT_EQ(engine.framesPresented(), frames + 1); // a new size shows the picture again
        EXPECT_TRUE(pixelsOf(engine.foreground) == atOwnSize);
        // Whatever the window held before must not stay on the bars of later frames.
        SDL_Surface* shown = SDL_GetWindowSurface(engine.getWindow());
        SDL_Rect whole { 0, 0, shown->w, shown->h };
        SDL_SetClipRect(shown, &whole);
        SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 255, 255, 255));
        engine.requestFullRedraw();
        engine.runOnePass();
        EXPECT_EQ(shownAt(engine.getWindow(), c.border.x, c.border.y), 0u);
        // A corner of the scene, away from the title and the buttons.
        const SDL_Point scene = windowPlace(c.width, c.height, 100, 700);
        EXPECT_EQ(shownAt(engine.getWindow(), scene.x, scene.y), sceneColour);
    }
}

TEST_F(ScaledWindowTest, F11SwitchesToTheDesktopsFullScreenAndBackWithoutReachingTheGame) {
    SDL_Window* window = engine.getWindow();
    const auto fullScreen
        = [window] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
    ASSERT_FALSE(fullScreen());
    sdlEvents::keyDown(SDLK_F11);
    engine.runOnePass();
    EXPECT_TRUE(fullScreen());
    EXPECT_FALSE(engine.isKeyDown(SDLK_F11));

    // The dummy driver's desktop is 1024 by 768, so the picture has bars above and below it.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(clickAt(width, height, 577, 402), std::vector<int> { ChooseSave });

    // A held key repeats: that switches nothing.
    SDL_Event held {};
    held.type = SDL_KEYDOWN;
    held.key.keysym.sym = SDLK_F11;
    held.key.repeat = 1;
    engine.changes.clear();
    SDL_PushEvent(&held);
    sdlEvents::keyUp(SDLK_F11);
    engine.runOnePass();
    EXPECT_TRUE(fullScreen());

    sdlEvents::keyDown(SDLK_F11);
    engine.runOnePass();
    EXPECT_FALSE(fullScreen());
    EXPECT_TRUE(engine.changes.empty());
}

using ScaledBattleTest = BattleFixture;

TEST_F(ScaledBattleTest, AClickOnTheBorderUsesNoStep) {
    testMaps::Layout layout;
    layout.troop(0, 0, 1).troop(20, 10, 3);
    ASSERT_NE(start(layout), nullptr);
    resize(engine, 2560, 800);
    click(0, 0);
    ASSERT_EQ(battle->selectedTroop(), troopIn(0, 0));
    const int steps = battle->model.stepsLeft;
    // Left of the picture, level with the selected troop: a click there would otherwise use a step.
    sdlEvents::mouseDownInWindow(engine.getWindow(), 300, cellY(0));
    pass();
    EXPECT_EQ(battle->model.stepsLeft, steps);
    // The same row inside the picture ends the troop's move early, as any click does.
    const SDL_Point inside = windowPlace(2560, 800, cellX(5), cellY(0));
    sdlEvents::mouseDownInWindow(engine.getWindow(), inside.x, inside.y);
    pass();
    EXPECT_NE(battle->model.stepsLeft, steps);
    sdlEvents::drain();
}

} // namespace
