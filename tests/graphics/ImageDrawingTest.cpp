/*
 * Draws small made-up pictures through ImageHandle and reads the target back pixel by pixel. Most
 * pictures are coloured by numbered, so a target pixel tells which source position it came from,
 * and expected values are masked to 24 bits before comparing. The plain, turned, patterned and
 * keyed draws go to a TestSurface, while the shrinking and covering tests need a BaseEngine and
 * paint on its background. A filter set on a surface sees a pixel before it is written, which is
 * how plots are counted and how the covering test varies the route a pixel takes.
 */
#include "engine/BaseEngine.h"
#include "engine/FilterPoints.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"
#include "graphics/ImageHandle.h"

#include "TestPictures.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>

namespace {

// Counts how often each surface position is plotted, and lets the pixel through.
class CountingFilter final : public FilterPoints {
public:
    // Leaves x, y and the colour as they came, so counting does not change the drawing. A position
    // not met before starts at zero, so the map's size is the number of distinct positions
    // plotted.
    bool filterPixel(DrawingSurface&, int& x, int& y, unsigned&) override {
        ++plots[{ x, y }];
        return true;
    }
    std::map<std::pair<int, int>, int> plots;
};

// Packs the row above the column: (1279, 799) gives 0xFF31F4FF. Columns and rows must stay below
// 4096, or the column would spill into the row bits and the row into the alpha byte, and two
// positions could share a colour.
std::uint32_t numbered(int x, int y) {
    return static_cast<std::uint32_t>(0xFF000000u | (y << 12) | x);
}

TEST(DrawImage, AWholeWindowPictureWritesEveryPixelOnce) {
    const ImageHandle picture = testPictures::make(1280, 800, numbered);
    TestSurface target(1280, 800);
    CountingFilter counter;
    // The surface keeps a plain pointer to the counter, so the counter has to live until the
    // drawing is done.
    target.surface.filter = &counter;
    picture.drawImage(target.surface, 0, 0, 0, 0, 1280, 800);
    // The size proves that no position was missed but cannot show a repeat; the loop below rules
    // out repeats.
    EXPECT_EQ(counter.plots.size(), 1280u * 800u);
    for (const auto& [where, times] : counter.plots)
        ASSERT_EQ(times, 1) << where.first << "," << where.second;
    EXPECT_EQ(target.at(1279, 799), numbered(1279, 799) & 0xFFFFFF); // the alpha byte is cleared
}

TEST(DrawImage, ALeftOffsetIsClippedToTheSurface) {
    const ImageHandle picture = testPictures::make(1280, 800, numbered);
    TestSurface target(1280, 800, 0xABCDEF);
    // Source column 100 lands in column 0 and source column 1279 in column 1179, which leaves the
    // last 100 columns in the background colour. No picture pixel can be 0xABCDEF, since that
    // would need row 2748, so the count further down is exact.
    picture.drawImage(target.surface, 0, 0, -100, 0, 1280, 800);
    EXPECT_EQ(target.at(0, 0), numbered(100, 0) & 0xFFFFFF);
    EXPECT_EQ(target.at(1179, 799), numbered(1279, 799) & 0xFFFFFF);
    EXPECT_EQ(target.at(1180, 0), 0xABCDEFu);
    EXPECT_EQ(target.count(0xABCDEF), 100 * 800);
}

TEST(DrawImage, ALargerRectangleRepeatsThePicture) {
    const ImageHandle picture = testPictures::make(4, 3, numbered);
    TestSurface target(20, 10);
    // The 8 by 6 area holds two copies of the 4 by 3 picture each way, hence the remainders by 4
    // and 3 in the loop. Column 10 is the first one past the area, 2 + 8.
    picture.drawImage(target.surface, 0, 0, 2, 1, 8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(target.at(2 + x, 1 + y), numbered(x % 4, y % 3) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(target.at(10, 1), 0u);
}

TEST(DrawImage, AnEmptyHandleDrawsNothing) {
    const ImageHandle empty;
    TestSurface target(10, 10, 7);
    empty.drawImage(target.surface, 0, 0, 0, 0, 10, 10);
    // The effects call is tried as well as the plain one. Both must leave the 10 by 10 surface at
    // its fill value 7, and that makes the count of 100.
    empty.drawImageWithEffects(target.surface, 0, 0, 0, 0, 10, 10, 0, 1, 1, 100, -1, -1, -1, -1);
    EXPECT_EQ(target.count(7), 100);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getHeight(), 0);
}

// Draws the whole picture with the colour at (1, 1) as the transparent key, full brightness, and
// -1 for the three pattern colours and the blend colour. Passing -1, -1 instead of 1, 1 draws
// without a key.
void drawPlain(const ImageHandle& picture, DrawingSurface& surface, int x, int y, int turns) {
    picture.drawImageWithEffects(
        surface, 0, 0, x, y, picture.getWidth(), picture.getHeight(), turns, 1, 1, 100, -1, -1, -1, -1);
}

TEST(DrawImageWithEffects, TheColourAtOneOneIsTransparentEverywhere) {
    // White frame and key, a red figure with a white hole in it.
    const ImageHandle picture = testPictures::make(10, 10, [](int x, int y) -> std::uint32_t {
        if (x < 2 || y < 2 || x > 7 || y > 7 || (x == 5 && y == 5))
            return 0xFFFFFF;
        return 0xFF0000;
    });
    TestSurface target(20, 20, 0x00FF00);
    drawPlain(picture, target.surface, 3, 3, 0);
    // The figure spans columns and rows 2 to 7, so 6 * 6 = 36 pixels less the one hole.
    EXPECT_EQ(target.count(0xFF0000), 35);
    // The hole is enclosed by red and still lets the green through: the key goes by colour, not by
    // being connected to the frame.
    EXPECT_EQ(target.at(3 + 5, 3 + 5), 0x00FF00u);
    EXPECT_EQ(target.count(0xFFFFFF), 0);
}

TEST(DrawImageWithEffects, AQuarterTurnPutsTheTopRowIntoTheRightColumn) {
    // Top row blue, left column green, the rest red; the key pixel (1, 1) is red too, so draw without a key.
    const ImageHandle picture = testPictures::make(40, 40, [](int x, int y) -> std::uint32_t {
        // The row is tested before the column, so the corner (0, 0) is blue. That is why the green
        // check below stops at column 139.
        if (y == 0)
            return 0x0000FF;
        if (x == 0)
            return 0x00FF00;
        return 0x800000;
    });
    TestSurface target(300, 300);
    // With one quarter turn, source (j, r) lands at (100 + 40 - r, 200 + j). Row 0 therefore fills
    // column 140, and source column 0 fills row 200 from column 139 down to 101.
    picture.drawImageWithEffects(target.surface, 0, 0, 100, 200, 40, 40, 1, -1, -1, 100, -1, -1, -1, -1);
    for (int row = 200; row < 240; ++row)
        EXPECT_EQ(target.at(140, row), 0x0000FFu) << row;
    for (int column = 101; column < 140; ++column)
        EXPECT_EQ(target.at(column, 200), 0x00FF00u) << column;
    EXPECT_EQ(target.at(100, 220), 0u); // shifted a pixel to the right
    // 1600 is 40 * 40, so the turn neither leaves gaps nor puts two source pixels on one target
    // pixel.
    EXPECT_EQ(target.count(0x800000) + target.count(0x00FF00) + target.count(0x0000FF), 1600);
}

TEST(DrawImageWithEffects, HalfAndThreeQuarterTurnsOfASquare) {
    const ImageHandle picture = testPictures::make(4, 4, numbered);
    struct Case {
        int turns;
        int sourceX;
        int sourceY;
        int destX;
        int destY;
    };
    // With E = F = 4: k = 2 lands (j, r) at (E - j, F - r), k = 3 at (r, F - j).
    const Case cases[]
        = { { 2, 0, 0, 4, 4 }, { 2, 3, 1, 1, 3 }, { 3, 0, 0, 0, 4 }, { 3, 2, 1, 1, 2 }, { 0, 2, 1, 2, 1 } };
    for (const Case& c : cases) {
        // A fresh surface for each case keeps an earlier case's pixels from satisfying a later
        // check. It is larger than the picture because turned pixels reach coordinate 4, one past
        // the unturned range.
        TestSurface target(10, 10, 0xABCDEF);
        picture.drawImageWithEffects(target.surface, 0, 0, 0, 0, 4, 4, c.turns, -1, -1, 100, -1, -1, -1, -1);
        EXPECT_EQ(target.at(c.destX, c.destY), numbered(c.sourceX, c.sourceY) & 0xFFFFFF)
            << "turns " << c.turns;
    }
}

TEST(DrawImageWithEffects, BrightnessScalesAndRoundsEachChannel) {
    const ImageHandle picture = testPictures::make(1, 1, [](int, int) -> std::uint32_t { return 0xFF8001; });
    TestSurface target(4, 4);
    picture.drawImageWithEffects(target.surface, 0, 0, 1, 1, 1, 1, 0, -1, -1, 50, -1, -1, -1, -1);
    // Halves round up: 255 / 2 = 127.5 becomes 0x80, 128 / 2 is 0x40, and 1 / 2 = 0.5 becomes 1.
    EXPECT_EQ(target.at(1, 1), 0x804001u);
    picture.drawImageWithEffects(target.surface, 0, 0, 2, 2, 1, 1, 0, -1, -1, 200, -1, -1, -1, -1);
    EXPECT_EQ(target.at(2, 2), 0xFFFF02u); // capped at 255
    picture.drawImageWithEffects(target.surface, 0, 0, 0, 0, 1, 1, 0, -1, -1, 100, -1, -1, -1, 0x0000FF);
    // Per channel the mean with 0x0000FF is 127.5, 64 and 128, which rounds to 0x80, 0x40 and
    // 0x80.
    EXPECT_EQ(target.at(0, 0), 0x804080u); // blended half way with blue
}

TEST(DrawImageWithEffects, PatternColoursFormDiagonals) {
    const ImageHandle picture = testPictures::make(2, 2, numbered);
    TestSurface target(4, 4);
    picture.drawImageWithEffects(target.surface, 0, 0, 0, 0, 2, 2, 0, -1, -1, 100, 0x112233, -1, -1, -1);
    // The first pattern colour takes the pixels where x + y is 1, and the two on the main diagonal
    // keep the picture's colour.
    EXPECT_EQ(target.at(1, 0), 0x112233u);
    EXPECT_EQ(target.at(0, 1), 0x112233u);
    EXPECT_EQ(target.at(0, 0), numbered(0, 0) & 0xFFFFFF);
    EXPECT_EQ(target.at(1, 1), numbered(1, 1) & 0xFFFFFF);

    const ImageHandle wide = testPictures::make(6, 1, [](int, int) -> std::uint32_t { return 0x010101; });
    TestSurface stripes(6, 1);
    // Later patterns override earlier ones; brightness leaves patterned pixels alone.
    wide.drawImageWithEffects(
        stripes.surface, 0, 0, 0, 0, 6, 1, 0, -1, -1, 0, 0xAA0000, 0x00BB00, 0x0000CC, -1);
    // Positions 0 and 2 belong to no pattern, so brightness 0 turns their 0x010101 black. Position
    // 3 shows the first colour, 4 the second, and 1 and 5 the third; position 1 also belongs to
    // the first pattern, as the 2 by 2 picture showed, and the later one wins.
    const std::uint32_t expected[] = { 0, 0x0000CC, 0, 0xAA0000, 0x00BB00, 0x0000CC };
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(stripes.at(x, 0), expected[x]) << x;
}

TEST(DrawImageWithEffects, PointsOffTheSurfaceAreDropped) {
    const ImageHandle picture = testPictures::make(10, 4, [](int, int) -> std::uint32_t { return 0x336699; });
    TestSurface target(20, 10, 0);
    // Dropping points has to be silent too. The capture must begin before the draws and is ended
    // by GetCapturedStdout.
    testing::internal::CaptureStdout();
    picture.drawImageWithEffects(target.surface, 0, 0, -6, 0, 10, 4, 0, -1, -1, 100, -1, -1, -1, -1);
    picture.drawImageWithEffects(target.surface, 0, 0, 15, 8, 10, 4, 0, -1, -1, 100, -1, -1, -1, -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // At x = -6 four of the ten columns remain over four rows, 16 pixels; at (15, 8) five columns
    // and two rows remain, 10 pixels.
    EXPECT_EQ(target.count(0x336699), 4 * 4 + 5 * 2);
    // In a row-by-row buffer 20 wide, the point (-1, 1) would share its index with (19, 0), and
    // (20, 8) with (0, 9).
    EXPECT_EQ(target.at(19, 0), 0u); // nothing folded onto the opposite edge
    EXPECT_EQ(target.at(0, 9), 0u);
}

TEST(DrawImageWithKeys, ColourAndCornerKeysLeaveTheirColourOut) {
    const ImageHandle picture = testPictures::make(3, 3, [](int x, int y) -> std::uint32_t {
        // Five of the nine pixels are red and four blue. Red is given with an alpha byte while the
        // key below has none, so the key must match on the colour part.
        return (x + y) % 2 == 0 ? 0x00FF0000u | 0xFF000000u : 0x0000FFu;
    });
    TestSurface target(5, 5, 0x777777);
    picture.drawImageWithColourKey(target.surface, 0, 0, 0, 0, 3, 3, 0xFF0000);
    EXPECT_EQ(target.count(0xFF0000), 0);
    EXPECT_EQ(target.count(0x0000FF), 4);
    TestSurface corner(5, 5, 0x777777);
    picture.drawImageWithCornerKey(corner.surface, 0, 0, 0, 0, 3, 3); // corner (2, 2) is red
    EXPECT_EQ(corner.count(0xFF0000), 0);
    EXPECT_EQ(corner.count(0x0000FF), 4);
}

TEST(DrawImageShrunk, ShowsEveryFactorthPixelOnlyWhereTheScreenShows) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 20, 10, "", 0), 0);
    engine.paintBackground(0xABCDEF);
    const ImageHandle picture = testPictures::make(16, 16, numbered);
    picture.drawImageShrunk(engine, engine.background, 3, 2, 0, 0, 16, 16, 2, -1);
    // An 8 by 8 result from (3, 2), cut at the window's bottom edge.
    EXPECT_EQ(engine.background.rawGetPixel(3, 2), numbered(0, 0) & 0xFFFFFF);
    // The last result pixel is (3 + 7, 2 + 7), taken from source (14, 14). Columns 2 and 11 lie
    // just outside the result and keep the background.
    EXPECT_EQ(engine.background.rawGetPixel(10, 9), numbered(14, 14) & 0xFFFFFF);
    EXPECT_EQ(engine.background.rawGetPixel(11, 5), 0xABCDEFu);
    EXPECT_EQ(engine.background.rawGetPixel(2, 5), 0xABCDEFu);

    // The key colour is left out.
    engine.paintBackground(0xABCDEF);
    picture.drawImageShrunk(
        engine, engine.background, 0, 0, 0, 0, 16, 16, 2, static_cast<int>(numbered(2, 2) & 0xFFFFFF));
    // With factor 2, source (2, 2) would land on (1, 1), so that pixel keeps the background, while
    // its neighbour from source (2, 0) is still drawn.
    EXPECT_EQ(engine.background.rawGetPixel(1, 1), 0xABCDEFu);
    EXPECT_EQ(engine.background.rawGetPixel(1, 0), numbered(2, 0) & 0xFFFFFF);
}

TEST(CoversSurface, SaysSoExactlyWhenNothingPaintedUnderThePictureCanShow) {
    BaseEngine engine;
    ASSERT_EQ(engine.initialise("test", 64, 48, "", 0), 0);
    FilterPointsScaling scaling(&engine);
    // Translation hands on to scaling and scaling to the engine, so pointing the background's
    // filter at a different link shortens the chain.
    FilterPointsTranslation translation(&scaling);
    constexpr unsigned under = 0x00FF77; // never a colour of the picture
    std::mt19937 random(7);
    const auto between
        = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Counts the yes answers; the limits at the end are a tenth and nine tenths of the 600 rounds.
    int covering = 0;
    for (int round = 0; round < 600; ++round) {
        const int magnify = between(1, 2);
        scaling.setScale(magnify, 1, magnify, 1);
        translation.setOffset(between(-40, 4), between(-30, 4));
        // Mostly the game's chain; now and then one the fast path does not know, or the engine alone.
        const int chain = between(0, 9);
        // The casts give the three unrelated pointer types a common one, which the conditional
        // operator needs. Eight of the ten values pick the full chain.
        engine.background.filter = chain == 0 ? static_cast<FilterPoints*>(&scaling)
            : chain == 1                      ? static_cast<FilterPoints*>(&engine)
                                              : static_cast<FilterPoints*>(&translation);
        // A partial redraw pending, whose dirty area may leave out a strip at any edge of the window.
        engine.redrawNeeded = between(0, 1) == 0;
        engine.redrawWholeScreen = between(0, 2) == 0;
        const auto edge = [&](int window) {
            return between(0, 1) == 0 ? window + between(0, 3) : window - between(1, 3);
        };
        // The minus sign mirrors the helper for the near edges: 2 becomes -2, beyond the window,
        // and -2 becomes 2, which leaves columns 0 and 1 out of the dirty area.
        engine.dirtyScreenMinX = -edge(0);
        engine.dirtyScreenMinY = -edge(0);
        engine.dirtyScreenMaxX = edge(63);
        engine.dirtyScreenMaxY = edge(47);
        const ImageHandle picture = testPictures::make(between(30, 140), between(20, 100), numbered);
        const int destX = between(-20, 2);
        const int destY = between(-20, 2);

        engine.paintBackground(under);
        // Asked before drawing, under the same filter and dirty area the draw then uses, so the
        // answer can be held against the pixels that still show the under colour.
        const bool said = picture.coversSurface(engine.background, destX, destY);
        picture.drawImage(engine.background, 0, 0, destX, destY, picture.getWidth(), picture.getHeight());
        int showing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                showing += engine.background.rawGetPixel(x, y) == under ? 1 : 0;
        const std::string context = "round " + std::to_string(round);
        if (chain > 1)
            EXPECT_EQ(said, showing == 0) << context;
        else
            EXPECT_TRUE(!said || showing == 0) << context; // any chain: never a wrong yes
        covering += said ? 1 : 0;
    }
    // Scaling and translation are destroyed before the engine, so its background must not be left
    // pointing at either of them.
    engine.background.filter = &engine;
    // Both answers must come up often, or the rounds prove little.
    EXPECT_GT(covering, 60);
    EXPECT_LT(covering, 540);
}

} // namespace
