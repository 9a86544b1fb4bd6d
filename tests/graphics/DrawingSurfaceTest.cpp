/*
 * Checks drawing on small in-memory surfaces by counting the pixels of a colour and probing those
 * at the edges. The shape, pixel and copy tests need nothing but the surface, while the text tests
 * share a fixture that opens the fonts first. Standard output is captured around several calls,
 * because a pixel set off the surface shows up there as an error line. A capture therefore has to
 * begin after any set-up whose output does not matter.
 */
#include "engine/BaseEngine.h"
#include "engine/FontManager.h"

#include "TestSurface.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

namespace {

TEST(DrawingSurface, RectanglesIncludeBothCornersInAnyOrder) {
    // The same rectangle is given from its top left corner, from its bottom right corner and from
    // the other diagonal.
    for (auto [x1, y1, x2, y2] :
        { std::array { 10, 20, 15, 22 }, std::array { 15, 22, 10, 20 }, std::array { 10, 22, 15, 20 } }) {
        TestSurface target(40, 40);
        target.surface.drawRectangle(x1, y1, x2, y2, 0xFF0000);
        // Columns 10 to 15 and rows 20 to 22, both ends included, make 6 * 3 = 18 pixels.
        EXPECT_EQ(target.count(0xFF0000), 18);
        EXPECT_EQ(target.at(10, 20), 0xFF0000u);
        EXPECT_EQ(target.at(15, 22), 0xFF0000u);
        EXPECT_EQ(target.at(16, 22), 0u);
        EXPECT_EQ(target.at(10, 23), 0u);
    }
    TestSurface dot(10, 10);
    dot.surface.drawRectangle(4, 4, 4, 4, 5);
    EXPECT_EQ(dot.count(5), 1);
    EXPECT_EQ(dot.at(4, 4), 5u);
}

TEST(DrawingSurface, RectanglesWhollyOutsideTheCullingBoundsAreSkipped) {
    struct Case {
        int x1, y1, x2, y2;
        bool drawn;
    };
    // The right bound is exclusive: a rectangle starting at column 20 is skipped and one starting
    // at 19 is drawn. The last case gives its corners in reverse and covers the whole bounded
    // area, so the corners must be put in order before they are compared with the bounds.
    const Case cases[] = { { 0, 0, 5, 5, false }, { 0, 0, 15, 15, true }, { 20, 12, 25, 14, false },
        { 19, 12, 25, 14, true }, { 12, 20, 14, 30, false }, { 12, 0, 14, 9, false },
        { 25, 25, 0, 0, true } };
    for (const Case& c : cases) {
        TestSurface target(40, 40);
        target.surface.boundsEnabled = true;
        target.surface.boundsLeft = 10;
        target.surface.boundsRight = 20;
        target.surface.boundsTop = 10;
        target.surface.boundsBottom = 20;
        target.surface.drawRectangle(c.x1, c.y1, c.x2, c.y2, 0xFF0000);
        EXPECT_EQ(target.count(0xFF0000) > 0, c.drawn) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(DrawingSurface, PixelsOffTheSurfaceAreReportedAndSkipped) {
    TestSurface target(20, 10);
    // On a surface of 20 by 10 the valid columns are 0 to 19 and the rows 0 to 9; each pair lies
    // just one step outside, on a different side.
    for (auto [x, y] :
        { std::pair { -1, 5 }, std::pair { 20, 5 }, std::pair { 3, -1 }, std::pair { 3, 10 } }) {
        testing::internal::CaptureStdout();
        target.surface.setPixel(x, y, 0xFFFFFF);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error in setting pixel- should never happen!\n");
    }
    EXPECT_EQ(target.count(0xFFFFFF), 0);
    target.surface.setPixel(19, 9, 0xFFFFFF);
    EXPECT_EQ(target.at(19, 9), 0xFFFFFFu);
}

TEST(DrawingSurface, CopyRectangleTakesOnlyThePartOnTheSource) {
    TestSurface source(200, 100, 0x00FF00);
    TestSurface target(200, 100, 0);
    // Columns -10 to 89 are asked for and 0 to 89 exist, so 90 of the 100 are copied. They land
    // from column 0 of the target, not shifted by the 10 that were missing.
    target.surface.copyRectangleFrom(source.surface, -10, 0, 100, 50);
    EXPECT_EQ(target.count(0x00FF00), 90 * 50);
    EXPECT_EQ(target.at(0, 0), 0x00FF00u);
    EXPECT_EQ(target.at(89, 49), 0x00FF00u);
    EXPECT_EQ(target.at(90, 0), 0u);
    EXPECT_EQ(target.at(0, 50), 0u);

    // None of these copies has anything to take: the first has no width, the second starts just
    // past the last column, and the third ends at -30 + 20 = -10, left of the source.
    TestSurface untouched(200, 100, 0);
    untouched.surface.copyRectangleFrom(source.surface, 5, 5, 0, 50);
    untouched.surface.copyRectangleFrom(source.surface, 200, 5, 10, 10);
    untouched.surface.copyRectangleFrom(source.surface, -30, 5, 20, 10);
    EXPECT_EQ(untouched.count(0), 200 * 100);

    TestSurface whole(200, 100, 0);
    whole.surface.copyEntireSurface(source.surface);
    EXPECT_EQ(whole.count(0x00FF00), 200 * 100);
}

TEST(DrawingSurface, LockBracketCountsOnlyForSurfacesThatNeedLocking) {
    // A plain software surface needs no locking, so the bracket leaves its count at 0.
    TestSurface plain(8, 8);
    plain.surface.lockSurface();
    EXPECT_EQ(plain.surface.lockCount, 0);
    plain.surface.unlockSurface();

    TestSurface accelerated(8, 8);
    // The library encodes a keyed surface for run-length blits the first time it is blitted.
    SDL_SetColorKey(accelerated.pixels.get(), SDL_TRUE, 0);
    SDL_SetSurfaceRLE(accelerated.pixels.get(), 1);
    TestSurface scratch(8, 8);
    SDL_BlitSurface(accelerated.pixels.get(), nullptr, scratch.pixels.get(), nullptr);
    // Without this the counts below would stay at 0 and say nothing about nesting.
    ASSERT_TRUE(SDL_MUSTLOCK(accelerated.pixels.get()));
    accelerated.surface.lockSurface();
    accelerated.surface.lockSurface();
    EXPECT_EQ(accelerated.surface.lockCount, 2);
    EXPECT_GT(accelerated.pixels->locked, 0);
    // Two locks need two unlocks: the pixels stay locked after the first and are released by the
    // second.
    accelerated.surface.unlockSurface();
    EXPECT_GT(accelerated.pixels->locked, 0);
    accelerated.surface.unlockSurface();
    EXPECT_EQ(accelerated.surface.lockCount, 0);
    EXPECT_EQ(accelerated.pixels->locked, 0);
}

class TextTest : public testing::Test {
protected:
    void SetUp() override {
        // The font library stays initialised from one test to the next, so only the first test to
        // run has to start it.
        if (TTF_WasInit() == 0)
            TTF_Init();
        fonts.openAll();
        testing::internal::CaptureStdout();
        font = fonts.getFont("Cornerstone Regular.ttf", 24);
        testing::internal::GetCapturedStdout();
        ASSERT_NE(font->handle(), nullptr);
    }
    FontManager fonts;
    Font* font = nullptr;
};

TEST_F(TextTest, TextPlotsOnlyItsLettersInTheCallersColour) {
    TestSurface target(200, 60, 0x00FF00);
    target.surface.drawText(10, 10, "HH", 0, font);
    const int black = target.count(0);
    // The lower limit rules out an empty drawing, which would pass the sum below just as well.
    // That sum also shows that no blended edge colours appear.
    EXPECT_GT(black, 50);
    EXPECT_EQ(black + target.count(0x00FF00), 200 * 60); // nothing but the letters changed
    // Between the two letters and above them the background stays.
    EXPECT_EQ(target.at(10, 9), 0x00FF00u);
    TestSurface shifted(200, 60, 0x00FF00);
    shifted.surface.drawText(30, 20, "HH", 0, font);
    // Moving the text by (20, 10) must not change how many pixels it plots.
    EXPECT_EQ(shifted.count(0), black);
    EXPECT_EQ(target.at(0, 0), 0x00FF00u);
}

TEST_F(TextTest, NoFontDrawsNothing) {
    TestSurface target(100, 40, 0x00FF00);
    FontManager empty;
    testing::internal::CaptureStdout();
    Font* missing = empty.getFont("missing.ttf", 24);
    testing::internal::GetCapturedStdout();
    // A second capture keeps whatever the font lookup printed apart from the output of drawText,
    // which must be empty.
    testing::internal::CaptureStdout();
    target.surface.drawText(0, 0, "Hello", 0, missing);
    target.surface.drawText(0, 0, "Hello", 0, nullptr); // no engine, so no default font either
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(target.count(0x00FF00), 100 * 40);
}

TEST_F(TextTest, TextOffTheWindowIsClippedByTheEngine) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 100, 40, "Cornerstone Regular.ttf", 24), 0);
    engine.paintBackground(0x00FF00);
    // The foreground starts as a copy of the green background, so any black pixel counted later
    // comes from the text.
    engine.foreground.copyEntireSurface(engine.background);
    testing::internal::CaptureStdout();
    // Starting at column 80 of 100, most of the text has no room. The empty output shows that the
    // pixels past the edge were dropped before they could be reported as errors.
    engine.foreground.drawText(80, 20, "A long text that runs off", 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    int black = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            black += engine.foreground.rawGetPixel(x, y) == 0 ? 1 : 0;
    EXPECT_GT(black, 0);
}

TEST_F(TextTest, BlitTextLandsWithoutTheFilter) {
    TestSurface target(200, 60, 0x00FF00);
    target.surface.drawTextBlit(10, 10, "HH", 0x0000FF, font);
    // Counts the pixels that are no longer green rather than those of the exact text colour, so
    // the check does not depend on how the blit treats the edges of the letters.
    EXPECT_LT(target.count(0x00FF00), 200 * 60);
    EXPECT_EQ(target.at(0, 0), 0x00FF00u);
}

} // namespace
