// Holds the fast path (screen rows written directly when the chain is the game's own) to the per-pixel
// path: the same drawing on two equal surfaces, one through the game's chain and one through a chain
// that is not recognised, must leave the same pixels and write the same error lines.

#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"
#include "graphics/ImageHandle.h"

#include "TestPictures.h"
#include "TestSurface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Passes every pixel and conversion on to the game's chain; since it is none of the chain's own
// types, a surface that uses it always draws pixel by pixel.
class PerPixelChain final : public FilterPoints {
public:
    explicit PerPixelChain(FilterPoints& chain)
        : next(chain) { }
    // Position and colour are passed on by reference, so whatever the chain changes reaches the
    // surface just as it would without this wrapper.
    bool filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) override {
        return next.filterPixel(surface, x, y, colour);
    }
    int toVirtualX(int x) override { return next.toVirtualX(x); }
    int toVirtualY(int y) override { return next.toVirtualY(y); }
    int toScreenX(int x) override { return next.toScreenX(x); }
    int toScreenY(int y) override { return next.toScreenY(y); }

private:
    // Not owned: the wrapped chain has to outlive this object, which the fixture ensures by
    // declaring it first.
    FilterPoints& next;
};

// One seeded generator feeds every choice of a case, so a seed repeats its case exactly. Adding,
// removing or reordering a call changes all the choices after it. The standard does not fix the
// algorithms of the distributions, so another standard library may build other cases from the same
// seeds.
class Random {
public:
    explicit Random(unsigned seed)
        : engine(seed) { }
    // Both ends are included.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    bool chance(double p) { return std::bernoulli_distribution(p)(engine); }
    unsigned colour() { return static_cast<unsigned>(between(0, 0xFFFFFF)); }

private:
    std::mt19937 engine;
};

// A picture from a few colours, so that keys match often; some pixels carry an alpha byte, which
// every drawing operation must ignore.
ImageHandle randomPicture(Random& random, int width, int height) {
    const unsigned palette[4] = { random.colour(), random.colour(), random.colour(), random.colour() };
    std::vector<std::uint32_t> pixels;
    // About one pixel in five gets the alpha byte, so the same palette colour turns up both with
    // and without it, and a key comparison that forgot to mask it would show.
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(palette[random.between(0, 3)] | (random.chance(0.2) ? 0xFF000000u : 0u));
    // Pixels are stored row by row: in a picture 5 wide, (2, 1) is element 1 * 5 + 2 = 7.
    return testPictures::make(
        width, height, [&](int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; });
}

// A drawing whose choices are all made in advance, so that it can be replayed unchanged on both
// surfaces. The description goes into the failure message.
struct Operation {
    std::string description;
    std::function<void(DrawingSurface&)> draw;
};

// Positions spread from wholly left of or above the window to wholly right of or below it.
int anyX(Random& random, int windowSize) {
    // For 160 this gives -160 to 320.
    return random.between(-windowSize, 2 * windowSize);
}

// Everything random is settled before the lambda is built, and the lambda copies what it uses.
// Drawing a random number inside it would give the two surfaces different work.
Operation randomImage(Random& random, Font* font) {
    std::ostringstream text;
    // Six equally likely kinds: 5 is text and needs no picture, 0 to 2 are the three simpler
    // picture calls, and 3 and 4 both fall to the default, so drawing with effects comes up twice
    // as often as any other kind.
    const int kind = random.between(0, 5);
    if (kind == 5) {
        static const char* const words[] = { "Velkorum", "New Game", "Load", "i", "Exit", "WWW www" };
        const char* word = words[random.between(0, 5)];
        const int x = anyX(random, 160);
        const int y = anyX(random, 100);
        const unsigned colour = random.chance(0.3) ? 0 : random.colour();
        text << "drawText(" << x << ", " << y << ", \"" << word << "\", " << colour << ")";
        return { text.str(), [=](DrawingSurface& s) { s.drawText(x, y, word, colour, font); } };
    }
    const int pictureWidth = random.between(1, 45);
    const int pictureHeight = random.between(1, 45);
    const ImageHandle picture = randomPicture(random, pictureWidth, pictureHeight);
    // The source corner may lie well past the picture, and the size below runs from -2 to more
    // than twice the picture, so empty, negative and overhanging requests are all covered.
    const int srcX = random.between(0, 2 * pictureWidth);
    const int srcY = random.between(0, 2 * pictureHeight);
    const int destX = anyX(random, 160);
    const int destY = anyX(random, 100);
    const int width = random.between(-2, 2 * pictureWidth + 10);
    const int height = random.between(-2, 2 * pictureHeight + 10);
    text << "picture " << pictureWidth << "x" << pictureHeight << " src (" << srcX << ", " << srcY
         << ") dest (" << destX << ", " << destY << ") size " << width << "x" << height << ": ";
    switch (kind) {
    case 0:
        text << "drawImage";
        return { text.str(),
            [=](DrawingSurface& s) { picture.drawImage(s, srcX, srcY, destX, destY, width, height); } };
    case 1: {
        // The key is mostly taken from near the picture's own corner so that it matches some
        // pixels; a random colour would hardly ever match.
        const unsigned key = random.chance(0.7) ? picture.pixel(random.between(0, 3), random.between(0, 3))
                                                : random.colour();
        text << "drawImageWithColourKey key " << key;
        return { text.str(), [=](DrawingSurface& s) {
                    picture.drawImageWithColourKey(
                        s, srcX, srcY, destX, destY, width, height, static_cast<int>(key));
                } };
    }
    case 2:
        text << "drawImageWithCornerKey";
        return { text.str(), [=](DrawingSurface& s) {
                    picture.drawImageWithCornerKey(s, srcX, srcY, destX, destY, width, height);
                } };
    default: {
        const int turns = random.between(0, 3);
        const bool keyed = random.chance(0.7);
        // Keyed cases favour point (1, 1). The others pass -1 for keyX while keyY still ranges
        // from -1 to 3, so a missing key is also tried with a valid keyY.
        const int keyX = keyed ? (random.chance(0.8) ? 1 : random.between(0, 5)) : -1;
        const int keyY = keyed ? (random.chance(0.8) ? 1 : random.between(0, 5)) : random.between(-1, 3);
        const bool effects = random.chance(0.25);
        // Three cases in four have no effects: brightness stays at 100 and all four colours at -1.
        // The && leaves out the random draw in those cases, so the choices that follow depend on
        // this one.
        const int brightness = effects && random.chance(0.6) ? random.between(0, 250) : 100;
        auto maybeColour
            = [&](double p) { return effects && random.chance(p) ? static_cast<int>(random.colour()) : -1; };
        const int odd = maybeColour(0.3);
        const int third = maybeColour(0.3);
        const int fourth = maybeColour(0.3);
        const int blend = maybeColour(0.3);
        text << "drawImageWithEffects turns " << turns << " key (" << keyX << ", " << keyY << ") brightness "
             << brightness << " colours " << odd << " " << third << " " << fourth << " " << blend;
        return { text.str(), [=](DrawingSurface& s) {
                    picture.drawImageWithEffects(s, srcX, srcY, destX, destY, width, height, turns, keyX,
                        keyY, brightness, odd, third, fourth, blend);
                } };
    }
    }
}

Operation randomShape(Random& random) {
    std::ostringstream text;
    const int x1 = anyX(random, 160);
    const int y1 = anyX(random, 100);
    const bool small = random.chance(0.6);
    // In six cases of ten the second point lies within 40 pixels of the first, on any side of it.
    // This gives small shapes with corners in any order; the rest can span the whole window and
    // more.
    const int x2 = small ? x1 + random.between(-40, 40) : anyX(random, 160);
    const int y2 = small ? y1 + random.between(-40, 40) : anyX(random, 100);
    const unsigned colour = random.colour();
    if (random.chance(0.5)) {
        // Real end points, as the grid and the figures pass them.
        auto real = [&](int v) { return v + random.between(-9, 9) / 10.0; };
        // Each end moves by up to 0.9 in tenths: 37 with a draw of -4 becomes 36.6. This tests
        // that both paths round fractions alike.
        const double fx1 = real(x1), fy1 = real(y1);
        // The grid's lines run straight across or down.
        const int direction = random.between(0, 3);
        // Direction 0 keeps x and gives a line straight down, 1 keeps y and gives one straight
        // across, and 2 and 3 leave the line at a slant, so half of the lines are straight.
        const double fx2 = direction == 0 ? fx1 : real(x2);
        const double fy2 = direction == 1 ? fy1 : real(y2);
        text << "drawLine(" << fx1 << ", " << fy1 << ", " << fx2 << ", " << fy2 << ", " << colour << ")";
        return { text.str(), [=](DrawingSurface& s) { s.drawLine(fx1, fy1, fx2, fy2, colour); } };
    }
    text << "drawRectangle(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ", " << colour << ")";
    return { text.str(), [=](DrawingSurface& s) { s.drawRectangle(x1, y1, x2, y2, colour); } };
}

struct Case {
    std::string description;
    std::vector<Operation> operations;
};

class FastPathTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(engine.initialise("t", 1280, 800, "Cornerstone Regular.ttf", 24), 0);
        engine.foreground.filter = &translation;
        engine.background.filter = &translation;
        // Text without a usable font draws nothing, and two untouched surfaces would agree without
        // testing anything.
        ASSERT_NE(engine.defaultFont, nullptr);
        ASSERT_NE(engine.defaultFont->handle(), nullptr);
    }

    // Sets the window size, zoom, pan and redraw state of one case, and says what it chose.
    std::string randomState(Random& random, int& surfaceWidth, int& surfaceHeight) {
        std::ostringstream text;
        // One engine serves all the seeds, so each case must set every field that drawing depends
        // on; a value left over would make a failure impossible to repeat from its seed alone.
        engine.windowWidth = random.between(40, 240);
        engine.windowHeight = random.between(30, 160);
        surfaceWidth = engine.windowWidth;
        surfaceHeight = engine.windowHeight;
        // A surface smaller than the window makes the per-pixel path report pixels; a larger one
        // leaves its margin to the engine's clip.
        if (random.chance(0.15)) {
            surfaceWidth = random.between(10, engine.windowWidth);
            surfaceHeight = random.between(10, engine.windowHeight);
        } else if (random.chance(0.15)) {
            surfaceWidth += random.between(0, 40);
            surfaceHeight += random.between(0, 40);
        }
        translation.setOffset(random.between(-60, 60), random.between(-60, 60));
        auto axis = [&](int& magnify, int& shrink) {
            // Of ten picks, 0 to 4 leave the axis at its plain size, 5 to 8 double it and 9 halves
            // it.
            const int pick = random.between(0, 9);
            magnify = pick < 5 ? 1 : pick < 9 ? 2 : 1;
            shrink = pick == 9 ? 2 : 1;
        };
        int xMagnify = 1, xShrink = 1, yMagnify = 1, yShrink = 1;
        axis(xMagnify, xShrink);
        // Usually both axes share a scale; otherwise y gets its own pick, which may still turn out
        // the same.
        if (random.chance(0.7)) {
            yMagnify = xMagnify;
            yShrink = xShrink;
        } else {
            axis(yMagnify, yShrink);
        }
        scaling.setScale(xMagnify, xShrink, yMagnify, yShrink);

        engine.redrawNeeded = random.chance(0.7);
        engine.redrawWholeScreen = random.chance(0.4);
        // The dirty area starts out empty, so the areas of an earlier seed do not carry over into
        // this one.
        engine.dirtyMinX = engine.dirtyMinY = engine.dirtyScreenMinX = engine.dirtyScreenMinY
            = BaseEngine::emptyMin;
        engine.dirtyMaxX = engine.dirtyMaxY = engine.dirtyScreenMaxX = engine.dirtyScreenMaxY
            = BaseEngine::emptyMax;
        // Kept aside so that a case can have dirty areas while no redraw is needed, a combination
        // that would otherwise be lost as soon as an area is requested.
        const bool keepNeeded = engine.redrawNeeded;
        text << "window " << engine.windowWidth << "x" << engine.windowHeight << ", surface " << surfaceWidth
             << "x" << surfaceHeight << ", offset (" << translation.xOffset << ", " << translation.yOffset
             << "), magnify/shrink x " << xMagnify << "/" << xShrink << " y " << yMagnify << "/" << yShrink;
        for (int areas = random.between(0, 2); areas > 0; --areas) {
            const int x = random.between(-20, engine.windowWidth);
            const int y = random.between(-20, engine.windowHeight);
            const int w = random.between(0, engine.windowWidth);
            const int h = random.between(0, engine.windowHeight);
            engine.requestRedrawArea(x, y, w, h);
            text << ", dirty area (" << x << ", " << y << ", " << w << ", " << h << ")";
        }
        engine.redrawNeeded = keepNeeded; // the areas set it; the case decides it
        text << ", redraw needed " << engine.redrawNeeded << " whole " << engine.redrawWholeScreen
             << ", screen dirty [" << engine.dirtyScreenMinX << ".." << engine.dirtyScreenMaxX << "] x ["
             << engine.dirtyScreenMinY << ".." << engine.dirtyScreenMaxY << "]";
        return text.str();
    }

    // The order of these members matters: each of the three filters is built from the member
    // declared just before it, and they are destroyed in reverse. The surfaces drawn on use either
    // translation or perPixel, and both lead through the same offset and scale.
    BaseEngine engine;
    FilterPointsScaling scaling { &engine };
    FilterPointsTranslation translation { &scaling };
    PerPixelChain perPixel { translation };
};

// Draws the operations and returns what they wrote on standard output.
std::string drawAll(DrawingSurface& surface, const std::vector<Operation>& operations) {
    // A single capture spans the whole list, so the error lines are compared in order and number
    // as well as in wording.
    testing::internal::CaptureStdout();
    for (const Operation& operation : operations)
        operation.draw(surface);
    return testing::internal::GetCapturedStdout();
}

// Empty when the surfaces agree. The counter rises with every differing pixel, but only the first
// one, going row by row from the top, is written out. Both surfaces must have the same size.
std::string firstDifference(const TestSurface& fast, const TestSurface& reference) {
    int differing = 0;
    std::ostringstream text;
    for (int y = 0; y < fast.surface.getHeight(); ++y)
        for (int x = 0; x < fast.surface.getWidth(); ++x)
            if (fast.at(x, y) != reference.at(x, y) && differing++ == 0)
                text << "first at (" << x << ", " << y << "): fast " << fast.at(x, y) << ", per pixel "
                     << reference.at(x, y);
    if (differing == 0)
        return "";
    text << "; " << differing << " pixels differ";
    return text.str();
}

TEST_F(FastPathTest, BothPathsLeaveTheSamePixelsAndTheSameErrorLines) {
    int direct = 0;
    int reported = 0;
    // The seeds are fixed, so every run covers the same cases, and the seed named in a failure can
    // be run on its own.
    for (unsigned seed = 1; seed <= 600; ++seed) {
        Random random(seed);
        int surfaceWidth = 0;
        int surfaceHeight = 0;
        const std::string state = randomState(random, surfaceWidth, surfaceHeight);
        std::vector<Operation> operations;
        std::string listing;
        // Up to four operations are drawn on top of each other, so an error in one may be hidden
        // by the next, but a failure lists them all.
        for (int count = random.between(1, 4); count > 0; --count) {
            operations.push_back(
                random.chance(0.75) ? randomImage(random, engine.defaultFont) : randomShape(random));
            listing += "\n  " + operations.back().description;
        }

        TestSurface fast(surfaceWidth, surfaceHeight);
        TestSurface reference(surfaceWidth, surfaceHeight);
        // Both surfaces start with the same noise, one random colour per pixel shared by the two.
        // On a plain background a pixel wrongly skipped or wrongly drawn in the background colour
        // would go unseen.
        for (int y = 0; y < surfaceHeight; ++y)
            for (int x = 0; x < surfaceWidth; ++x)
                fast.surface.pixelRow(y)[x] = reference.surface.pixelRow(y)[x] = random.colour();
        fast.surface.filter = &translation;
        reference.surface.filter = &perPixel;
        // The chain's engine may or may not be the surface's own.
        const bool owned = random.chance(0.5);
        fast.surface.engine = reference.surface.engine = owned ? &engine : nullptr;
        // If the reference took the direct path too, the test would compare that path with itself.
        // The filter and the engine have to be set before this is asked.
        ASSERT_FALSE(reference.surface.screenMapping().direct);
        direct += fast.surface.screenMapping().direct ? 1 : 0;

        const std::string fastOutput = drawAll(fast.surface, operations);
        const std::string referenceOutput = drawAll(reference.surface, operations);
        const std::string context = "seed " + std::to_string(seed) + ": " + state
            + (owned ? ", engine's own surface" : "") + listing;
        ASSERT_EQ(firstDifference(fast, reference), "") << context;
        ASSERT_EQ(fastOutput, referenceOutput) << context;
        // Counts seeds rather than lines. A surface smaller than the window is chosen for about 15
        // in 100, or some 90 of the 600, which leaves ample room above the 10 required below.
        reported += referenceOutput.empty() ? 0 : 1;
    }
    // The cases must reach both the direct path and the reported pixels, or they prove little.
    EXPECT_GT(direct, 300);
    EXPECT_GT(reported, 10);
}

} // namespace
