/*
 * Checks how pan and zoom turn the virtual pixels a caller draws into screen pixels, and how
 * positions convert both ways. A pixel enters at the translation, which adds the offset, then
 * reaches the scaling, which turns it into screen pixels and offers each to the end of the chain.
 * The last test ends the chain in a real engine with a window; the others end it in a recorder, so
 * they can check what was offered.
 */
#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"

#include "TestSurface.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The end of a chain in a test: records the screen pixels handed to it and lets them through.
class RecordingFilter final : public FilterPoints {
public:
    bool filterPixel(DrawingSurface&, int& x, int& y, unsigned&) override {
        seen.emplace_back(x, y);
        return accept;
    }
    std::vector<std::pair<int, int>> seen;
    bool accept = true;
};

// Declaration order is construction order: each filter points at the member above it, and pixels
// travel from the bottom member up.
struct Chain {
    RecordingFilter end;
    FilterPointsScaling scaling { &end };
    FilterPointsTranslation translation { &scaling };
};

TEST(Filters, IdentityPassesEverythingUnchanged) {
    Chain chain;
    TestSurface target(64, 64);
    int x = 10;
    int y = 5;
    unsigned colour = 1;
    EXPECT_FALSE(chain.translation.filterPixel(target.surface, x, y, colour)); // scaling plots itself
    EXPECT_EQ(chain.end.seen, (std::vector<std::pair<int, int>> { { 10, 5 } }));
    EXPECT_EQ(target.at(10, 5), 1u);
    EXPECT_EQ(chain.translation.toVirtualX(37), 37);
    EXPECT_EQ(chain.translation.toScreenY(-12), -12);
}

// The recorded pixels are compared in order, with x in the outer loop and y in the inner one. At 2
// by 2, pixel (10, 5) starts at (20, 10) and goes down to (20, 11) before column 21.
TEST(Filters, MagnificationCoversABlockColumnByColumn) {
    struct Case {
        int xMagnify, yMagnify, x, y;
        std::vector<std::pair<int, int>> block;
    };
    const Case cases[] = {
        { 2, 2, 10, 5, { { 20, 10 }, { 20, 11 }, { 21, 10 }, { 21, 11 } } },
        // Each axis with its own factor: three columns by two rows.
        { 3, 2, 5, 3, { { 15, 6 }, { 15, 7 }, { 16, 6 }, { 16, 7 }, { 17, 6 }, { 17, 7 } } },
    };
    for (const Case& c : cases) {
        Chain chain;
        chain.scaling.setScale(c.xMagnify, 1, c.yMagnify, 1);
        TestSurface target(64, 64);
        int x = c.x;
        int y = c.y;
        unsigned colour = 0x00FF00;
        chain.translation.filterPixel(target.surface, x, y, colour);
        EXPECT_EQ(chain.end.seen, c.block) << c.xMagnify << " by " << c.yMagnify;
        // The recorder only shows what was offered; this count shows that the same number of
        // pixels was written.
        EXPECT_EQ(target.count(0x00FF00), static_cast<int>(c.block.size()))
            << c.xMagnify << " by " << c.yMagnify;
    }
}

// The answer from the end decides each write: pixel (3, 3) becomes the block (6, 6) to (7, 7),
// which is refused and must leave no trace.
TEST(Filters, RejectedScreenPixelsAreNotWritten) {
    Chain chain;
    chain.scaling.setScale(2, 1, 2, 1);
    chain.end.accept = false;
    TestSurface target(64, 64);
    int x = 3;
    int y = 3;
    unsigned colour = 0xFFFFFF;
    chain.translation.filterPixel(target.surface, x, y, colour);
    EXPECT_EQ(target.count(0xFFFFFF), 0);
}

TEST(Filters, ConversionsFollowOffsetAndScale) {
    struct Case {
        int magnify;
        int shrink;
        int offsetX;
        int screenX;
        int expectVirtualX;
        int virtualX;
        int expectScreenX;
    };
    // Towards the screen the offset is added before scaling; towards virtual positions it is taken
    // off after dividing. In the first row 101 / 2 is 50, less 20 gives 30, and back again (30 +
    // 20) * 2 gives 100, the left column of the block that holds 101.
    const Case cases[] = {
        { 2, 1, 20, 101, 30, 30, 100 },
        { 2, 1, -20, 7, 23, 5, -30 },
        { 1, 2, 0, 7, 14, 9, 4 },
        { 2, 1, 0, -3, -1, -3, -6 }, // truncation toward zero
        { 1, 1, 0, 55, 55, 55, 55 },
    };
    for (const Case& c : cases) {
        Chain chain;
        chain.scaling.setScale(c.magnify, c.shrink, c.magnify, c.shrink);
        chain.translation.setOffset(c.offsetX, 0);
        EXPECT_EQ(chain.translation.toVirtualX(c.screenX), c.expectVirtualX) << c.magnify << "/" << c.shrink;
        EXPECT_EQ(chain.translation.toScreenX(c.virtualX), c.expectScreenX) << c.magnify << "/" << c.shrink;
    }
    Chain chain;
    chain.scaling.setScale(2, 1, 2, 1);
    chain.translation.setOffset(20, 0);
    // The x offset of 20 must not leak into y: 51 / 2 gives 25 with nothing taken off.
    EXPECT_EQ(chain.translation.toVirtualY(51), 25);
}

// Each axis converts with its own factors: equal ones on both would hide a y that follows x's.
TEST(Filters, EachAxisConvertsWithItsOwnScale) {
    struct Case {
        int xMagnify, xShrink, yMagnify, yShrink;
        int offsetX, offsetY;
        int screen; // one screen position for both axes, to virtual ones
        int expectVirtualX, expectVirtualY;
        int virtualPosition; // one virtual position for both axes, to screen ones
        int expectScreenX, expectScreenY;
    };
    // In the first row x gives 100 / 3 - 10 = 23 and (7 + 10) * 3 = 51, while y gives 100 / 2 + 5
    // = 55 and (7 - 5) * 2 = 4.
    const Case cases[] = {
        { 3, 1, 2, 1, 10, -5, 100, 23, 55, 7, 51, 4 },
        { 2, 1, 1, 3, 0, 0, 100, 50, 300, 7, 14, 2 },
        { 1, 2, 4, 1, 0, 0, 100, 200, 25, 9, 4, 36 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << "x " << c.xMagnify << "/" << c.xShrink << ", y " << c.yMagnify << "/" << c.yShrink);
        Chain chain;
        chain.scaling.setScale(c.xMagnify, c.xShrink, c.yMagnify, c.yShrink);
        chain.translation.setOffset(c.offsetX, c.offsetY);
        EXPECT_EQ(chain.translation.toVirtualX(c.screen), c.expectVirtualX);
        EXPECT_EQ(chain.translation.toVirtualY(c.screen), c.expectVirtualY);
        EXPECT_EQ(chain.translation.toScreenX(c.virtualPosition), c.expectScreenX);
        EXPECT_EQ(chain.translation.toScreenY(c.virtualPosition), c.expectScreenY);
    }
}

TEST(Filters, ShrinkMergesVirtualPixels) {
    Chain chain;
    chain.scaling.setScale(1, 2, 1, 2);
    TestSurface target(64, 64);
    for (int vx : { 10, 11 }) {
        int x = vx;
        int y = 5;
        unsigned colour = 7;
        chain.translation.filterPixel(target.surface, x, y, colour);
    }
    // Columns 10 and 11 both halve to 5, and row 5 to 2. Duplicates are not filtered out: the end
    // is offered the same screen pixel twice.
    EXPECT_EQ(chain.end.seen, (std::vector<std::pair<int, int>> { { 5, 2 }, { 5, 2 } }));
}

TEST(Filters, PanWithZoomMovesPixelsOffTheWindow) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 1280, 800, "", 0), 0);
    FilterPointsScaling scaling(&engine);
    FilterPointsTranslation translation(&scaling);
    scaling.setScale(2, 1, 2, 1);
    translation.setOffset(-20, 0);
    engine.foreground.filter = &translation;
    // Makes both surfaces equal, so that a foreground pixel nobody drew on can be recognised below
    // by comparing the two.
    engine.foreground.copyEntireSurface(engine.background);
    testing::internal::CaptureStdout();
    engine.foreground.setPixel(5, 0, 0x123456); // lands on screen columns -30 and -29
    engine.foreground.setPixel(25, 0, 0x123456); // lands on screen columns 10 and 11
    // The pixel that fell left of the window must be dropped without any message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(engine.foreground.rawGetPixel(10, 0), 0x123456u);
    EXPECT_EQ(engine.foreground.rawGetPixel(11, 1), 0x123456u);
    EXPECT_EQ(engine.foreground.rawGetPixel(0, 0), engine.background.rawGetPixel(0, 0));
    // The two filters are destroyed before the engine, which was declared first, so the foreground
    // must stop pointing at them here.
    engine.foreground.filter = &engine;
}

} // namespace
