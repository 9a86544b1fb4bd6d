/*
 * Checks how a picture that moves right across a 1280-wide window is placed, stepped, wrapped,
 * drawn and reported for redraw. All but the missing-picture test build it through mover(), which
 * writes a small PNG whose pixels come from moverPixel(). Time is simply the number handed to
 * update(), so the tests choose each moment themselves and wait for nothing. Drawing tests first
 * fill the engine's foreground with a colour the picture lacks, then read single pixels back.
 */
#include "screens/animatedObject.h"

#include "ScreenTest.h"
#include "TestPictures.h"

#include <memory>

namespace {

constexpr std::uint32_t keyColour = 0x00FF00;
constexpr std::uint32_t bodyColour = 0x804020;

// 30 by 20: the corner pixels, (1, 1) among them, carry the key colour; a column carries it with a
// different highest byte, which the comparison ignores.
std::uint32_t moverPixel(int x, int y) {
    if ((x < 3 && y < 3) || x == 10)
        return x == 10 ? 0xAB000000 | keyColour : keyColour;
    return bodyColour;
}

class AnimatedObjectTest : public ScreenTest {
protected:
    // The constructor takes the bottom-right corner, so a right of 600 puts the left edge at 600 -
    // 30 = 570 and the top at 780 - 20 = 760.
    std::unique_ptr<animatedObject> mover(int right, int speed) {
        const std::string path = testPictures::writePng("mover.png", 30, 20, moverPixel);
        return std::make_unique<animatedObject>(&engine, right, 780, speed, path.c_str());
    }
};

TEST_F(AnimatedObjectTest, StandsOnItsBottomRightCornerEvenOutOfView) {
    auto object = mover(0, 1);
    EXPECT_EQ(object->width, 30);
    EXPECT_EQ(object->height, 20);
    EXPECT_EQ(object->x, -30); // not clamped into the window
    EXPECT_EQ(object->y, 760);
    EXPECT_EQ(object->lastStepTime, 0);
}

TEST_F(AnimatedObjectTest, StepsAtMostOncePerFortyMillisecondsAndNeverCatchesUp) {
    auto object = mover(600, 3);
    const int start = object->x;
    struct Update {
        int time;
        int stepsSoFar;
    };
    // The 40 ms count from the last step taken: 79 is 39 after the step at 40 and does nothing, 80
    // steps. After the step at 5000 the next one comes at 5040.
    const Update updates[] = {
        { 40, 1 }, // the first update steps: lastStepTime starts at 0
        { 50, 1 },
        { 79, 1 },
        { 80, 2 },
        { 5000, 3 }, // after a stall: one step, not the missed ones
        { 5039, 3 },
        { 5040, 4 },
    };
    for (const Update& update : updates) {
        object->update(update.time);
        EXPECT_EQ(object->x, start + 3 * update.stepsSoFar) << "at " << update.time;
    }
    EXPECT_EQ(object->lastStepTime, 5040);
}

TEST_F(AnimatedObjectTest, AStepToTheRightEdgeOrBeyondWrapsInTheSameUpdate) {
    struct Case {
        int x;
        int speed;
        int after;
    };
    // The last column is 1279. 1276 + 3 = 1279 still stays, while 1277 + 3 = 1280 and 1278 + 3 =
    // 1281 both restart at exactly -30, the picture's width out of view, with no overshoot carried
    // over.
    const Case cases[] = {
        { 1278, 1, 1279 },
        { 1279, 1, -30 },
        { 1278, 3, -30 },
        { 1277, 3, -30 },
        { 1276, 3, 1279 },
    };
    for (const Case& c : cases) {
        auto object = mover(600, c.speed);
        object->x = c.x;
        object->update(1000);
        EXPECT_EQ(object->x, c.after) << c.x << " + " << c.speed;
    }
}

TEST_F(AnimatedObjectTest, AfterWrappingEntersAgainWithItsNextStep) {
    auto object = mover(600, 2);
    object->x = 1279;
    object->update(1000);
    ASSERT_EQ(object->x, -30);
    object->update(1040);
    EXPECT_EQ(object->x, -28);
}

TEST_F(AnimatedObjectTest, AStepAsksForItsOldAndNewPlaceAndNothingElseDoes) {
    auto object = mover(600, 1); // left edge at 570
    object->update(1000); // steps to 571
    // Drawing first gives the object a drawn place, at 571, for the next step to report as its old
    // one.
    object->draw();
    struct Case {
        int time;
        bool steps;
    };
    for (const Case& c : { Case { 1010, false }, Case { 1039, false }, Case { 1040, true } }) {
        // Cleared in every round, so that a request seen below comes from this round's update
        // alone.
        engine.redrawNeeded = false;
        engine.redrawWholeScreen = false;
        const int before = object->x;
        object->update(c.time);
        EXPECT_EQ(engine.redrawNeeded, c.steps) << c.time;
        EXPECT_FALSE(engine.redrawWholeScreen) << c.time;
        if (c.steps) {
            // The dirty area holds the picture where it was drawn and where it is now.
            EXPECT_LE(engine.dirtyMinX, before);
            EXPECT_GE(engine.dirtyMaxX, object->x + 30);
            EXPECT_LE(engine.dirtyMinY, 760);
            EXPECT_GE(engine.dirtyMaxY, 780);
        }
    }
}

TEST_F(AnimatedObjectTest, TellsWhenItsNextStepIsDue) {
    auto object = mover(600, 2);
    object->update(1000);
    EXPECT_EQ(object->nextChangeDue(1000), 1000) << "a step not yet drawn is due at once";
    object->draw();
    EXPECT_EQ(object->nextChangeDue(1000), 1040);
    // Only 30 ms after the step, so nothing moves and the due time stays 1000 + 40.
    object->update(1030);
    EXPECT_EQ(object->nextChangeDue(1030), 1040);
}

TEST_F(AnimatedObjectTest, KeyColouredPixelsLetTheSurfaceShow) {
    constexpr unsigned surfaceColour = 0x123456;
    auto object = mover(130, 1); // top-left at (100, 760)
    SDL_FillRect(engine.foreground.pixelSurface, nullptr, surfaceColour);
    object->draw();
    // Takes picture coordinates and masks off the highest byte, leaving just the colour to
    // compare.
    auto at = [this](int x, int y) { return engine.foreground.rawGetPixel(100 + x, 760 + y) & 0xFFFFFF; };
    EXPECT_EQ(at(1, 1), surfaceColour);
    EXPECT_EQ(at(0, 0), surfaceColour);
    EXPECT_EQ(at(10, 15), surfaceColour); // same colour under another highest byte
    EXPECT_EQ(at(3, 3), bodyColour);
    EXPECT_EQ(at(29, 19), bodyColour);
    EXPECT_EQ(engine.foreground.rawGetPixel(130, 780) & 0xFFFFFF, surfaceColour); // just past the corner
}

TEST_F(AnimatedObjectTest, DrawsOnlyTheVisiblePartAtTheLeftEdge) {
    constexpr unsigned surfaceColour = 0x123456;
    // Window column n shows picture column n + 10: column 1 shows 11, column 19 shows 29, the
    // last, and column 20 lies past the picture.
    auto object = mover(20, 1); // x = -10
    SDL_FillRect(engine.foreground.pixelSurface, nullptr, surfaceColour);
    object->draw();
    EXPECT_EQ(engine.foreground.rawGetPixel(0, 770) & 0xFFFFFF, surfaceColour); // picture column 10
    EXPECT_EQ(engine.foreground.rawGetPixel(1, 770) & 0xFFFFFF, bodyColour);
    EXPECT_EQ(engine.foreground.rawGetPixel(19, 779) & 0xFFFFFF, bodyColour);
    EXPECT_EQ(engine.foreground.rawGetPixel(20, 770) & 0xFFFFFF, surfaceColour);
    EXPECT_EQ(engine.foreground.rawGetPixel(1279, 770) & 0xFFFFFF, surfaceColour); // nothing folded over
}

TEST_F(AnimatedObjectTest, AMissingPictureHasNoSizeDrawsNothingAndStillMoves) {
    // Capturing starts before construction because the constructor itself prints the path it could
    // not load.
    testing::internal::CaptureStdout();
    animatedObject object(&engine, 100, 780, 2, "images/no-such-picture.jpg");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("images/no-such-picture.jpg"), std::string::npos);
    EXPECT_EQ(object.width, 0);
    EXPECT_EQ(object.height, 0);
    // With no width or height to subtract, the top-left corner equals the given bottom-right one.
    EXPECT_EQ(object.x, 100);
    EXPECT_EQ(object.y, 780);
    object.draw();
    object.update(1000);
    EXPECT_EQ(object.x, 102);
}

} // namespace
