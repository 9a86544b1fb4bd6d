#pragma once

#include "RecordingBattleEngine.h"
#include "SdlEvents.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A real engine under the dummy driver, whose surfaces the battle's objects draw on.
class BattleObjectTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(engine.openWindow(), 0); }

    static void fill(DrawingSurface& surface, unsigned colour) {
        surface.drawRectangle(0, 0, surface.getWidth() - 1, surface.getHeight() - 1, colour);
    }

    // Whether every pixel of the surface is expected(x, y); names the first one that is not.
    template <typename Expected>
    static testing::AssertionResult surfaceIs(const DrawingSurface& surface, Expected expected) {
        for (int y = 0; y < surface.getHeight(); ++y)
            for (int x = 0; x < surface.getWidth(); ++x) {
                const std::uint32_t want = expected(x, y);
                if (surface.rawGetPixel(x, y) != want)
                    return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                       << surface.rawGetPixel(x, y) << ", not " << want;
            }
        return testing::AssertionSuccess();
    }

    // Asks for no redraw, so that a test sees whether an update asks for one.
    void forgetRedraw() {
        engine.redrawNeeded = false;
        engine.redrawWholeScreen = false;
    }

    // The blinking rule through the object's update, from given cycles: shown up to 800 ms after the
    // cycle's start, hidden until 1600 ms, shown at 1600 ms exactly, then a new cycle that keeps the
    // phase the previous update set. The object, whose blinking shows, is drawn after every update as
    // a frame would draw it: it asks for a redraw only when it turns, the whole screen when it was
    // never drawn and its own part after that; and it tells when its next turn is due, never later.
    template <typename Blinking> void expectBlinkingByTheRule(Blinking& object) {
        struct Step {
            int time;
            bool shown;
            int cycleStart;
        };
        struct Run {
            int start;
            bool on;
            std::vector<Step> steps;
        };
        const Run runs[] = {
            { 1000, false,
                { { 1000, true, 1000 }, { 1800, true, 1000 }, { 1801, false, 1000 }, { 2599, false, 1000 },
                    { 2600, true, 1000 }, { 2601, true, 2601 }, { 3401, true, 2601 },
                    { 3402, false, 2601 } } },
            { 1000, false, { { 2599, false, 1000 }, { 2601, false, 2601 }, { 2700, true, 2601 } } },
            { 0, false, { { 5000, false, 5000 }, { 5010, true, 5000 } } }, // a new object's first update
        };
        bool drawnYet = false;
        bool drawnShown = false;
        for (const Run& run : runs) {
            object.blinkStart = run.start;
            object.blinkOn = run.on;
            int last = run.start;
            for (const Step& step : run.steps) {
                const int due = object.nextChangeDue(last);
                forgetRedraw();
                object.update(step.time);
                EXPECT_EQ(object.blinkOn, step.shown) << run.start << ": " << step.time;
                EXPECT_EQ(object.blinkStart, step.cycleStart) << run.start << ": " << step.time;
                const bool turned = !drawnYet || drawnShown != step.shown;
                EXPECT_EQ(engine.redrawNeeded, turned) << run.start << ": " << step.time;
                EXPECT_EQ(engine.redrawWholeScreen, !drawnYet) << run.start << ": " << step.time;
                if (turned) {
                    EXPECT_LE(due, step.time) << "the turn at " << step.time << " was told for " << due;
                }
                object.draw();
                drawnYet = true;
                drawnShown = step.shown;
                last = step.time;
            }
        }
    }

    RecordingBattleEngine engine;
};

// A picture that shows nothing: every pixel has the colour of its key pixel (1, 1).
inline ImageHandle invisiblePicture(int width, int height) {
    return testPictures::make(width, height, [](int, int) { return 0x123456u; });
}

// Whether (x, y) lies on the black frame of the cell whose top-left corner is (left, top): four bars
// three pixels thick, reaching one pixel beyond the cell on the right and at the bottom.
inline bool onFrame(int left, int top, int width, int height, int x, int y) {
    const bool inside = x >= left && x <= left + width && y >= top && y <= top + height;
    return inside && (x <= left + 2 || x >= left + width - 2 || y <= top + 2 || y >= top + height - 2);
}
