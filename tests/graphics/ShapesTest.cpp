/*
 * Pins down which pixels the figures of DrawingSurface touch, in what order, when culling skips
 * them, and which angles getAngle gives. There are two ways to look: recorded installs a Recorder
 * as the surface's filter and returns the plotted positions in order, repeats and off-surface
 * points included, while painted draws without a filter and reads back what stayed in ink. The set
 * forms are for cases where order and repeats do not matter. Plain lines, ovals and triangles are
 * checked against written-out pixels; shortened lines, thin thick lines and arrows are then
 * checked against those simpler figures.
 */
#include "engine/FilterPoints.h"

#include "TestSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;
using Pixels = std::vector<Pixel>;
using PixelSet = std::set<Pixel>;

// Nonzero, so painted pixels stand out from a fresh surface, which starts at zero, and with an
// empty top byte, so a value read back compares equal.
constexpr unsigned ink = 0x00C0FFEE;
constexpr double pi = std::numbers::pi;

// Records what a figure hands to the plotting rule, in order, and writes nothing. It spoils the colour it
// was handed, so a figure that reused one colour variable for all its pixels would show it.
class Recorder final : public FilterPoints {
public:
    // The colour is stored before it is flipped. A figure passing one variable for two pixels
    // would deliver 0xFF3F0011 the second time. Returning false keeps the pixel from being
    // written.
    bool filterPixel(DrawingSurface&, int& x, int& y, unsigned& colour) override {
        points.emplace_back(x, y);
        colours.push_back(colour);
        colour = ~colour;
        return false;
    }

    Pixels points;
    std::vector<unsigned> colours;
};

// The sequence of pixels a drawing hands to the plotting rule.
template <typename Draw> Pixels recorded(Draw draw) {
    // A 4 by 4 surface is enough whatever the figure's size, because nothing is written and the
    // filter also sees positions off the surface, such as (12, 24) or (-1, 0).
    TestSurface target(4, 4);
    Recorder recorder;
    // The surface holds a pointer to the local recorder, so the drawing has to happen inside this
    // function; the caller gets a copy of the points.
    target.surface.filter = &recorder;
    draw(target.surface);
    return recorder.points;
}

// For figures whose parts may overlap or come in another order: only the covered positions are
// kept.
template <typename Draw> PixelSet recordedSet(Draw draw) {
    const Pixels points = recorded(draw);
    return PixelSet(points.begin(), points.end());
}

// The pixels a drawing leaves in ink on a surface without a filter.
template <typename Draw> PixelSet painted(int width, int height, Draw draw) {
    // Pixels beyond width and height are lost here, so the size must hold the whole figure, with
    // some room to spare if stray pixels are to be noticed.
    TestSurface target(width, height);
    draw(target.surface);
    PixelSet result;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (target.at(x, y) == ink)
                result.insert({ x, y });
    return result;
}

// One column with both end rows included; from equal to to is a single pixel.
struct Span {
    int x;
    int from;
    int to;
};

// Columns plotted top to bottom, in the given order.
Pixels columns(std::initializer_list<Span> spans) {
    // The order given is the order expected, and a column listed twice yields its pixels twice,
    // which the split triangle below relies on.
    Pixels result;
    for (const Span& span : spans)
        for (int y = span.from; y <= span.to; ++y)
            result.emplace_back(span.x, y);
    return result;
}

// Both far limits are included, so rectangle(1, 2, 1, 6) is one column of five pixels.
PixelSet rectangle(int left, int top, int right, int bottom) {
    PixelSet result;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            result.insert({ x, y });
    return result;
}

// Projects the point onto the line and clamps the projection to the segment. For (5, 3) and the
// segment (0, 0) to (4, 0), t is 20 / 16 = 1.25, cut to 1, so the distance is measured to (4, 0)
// and is about 3.16. The ends must differ, or t would be 0 / 0.
double distanceToSegment(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double t = std::clamp(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

TEST(Lines, PlotTheSampledSequenceWithRepeats) {
    struct Case {
        std::string name;
        double x1, y1, x2, y2;
        Pixels expected;
    };
    // The lists fit samples taken in |dx| + |dy| + 2 equal steps, counted from the rounded ends,
    // with both ends sampled. From 0 to 3 that is 5 steps of 0.6: 0, 0.6, 1.2, 1.8, 2.4 and 3
    // round to 0, 1, 1, 2, 2 and 3. A zero-length line has 2 steps and so plots its point three
    // times.
    const std::vector<Case> cases {
        { "horizontal", 0, 0, 3, 0, { { 0, 0 }, { 1, 0 }, { 1, 0 }, { 2, 0 }, { 2, 0 }, { 3, 0 } } },
        { "reversed starts at the first point", 3, 0, 0, 0,
            { { 3, 0 }, { 2, 0 }, { 2, 0 }, { 1, 0 }, { 1, 0 }, { 0, 0 } } },
        { "diagonal", 0, 0, 2, 2, { { 0, 0 }, { 0, 0 }, { 1, 1 }, { 1, 1 }, { 1, 1 }, { 2, 2 }, { 2, 2 } } },
        { "vertical", 5, 0, 5, 3, { { 5, 0 }, { 5, 1 }, { 5, 1 }, { 5, 2 }, { 5, 2 }, { 5, 3 } } },
        { "zero length", 10, 10, 10, 10, { { 10, 10 }, { 10, 10 }, { 10, 10 } } },
        // Steps come from the unrounded ends: 1.2 / 4, not the rounded 2 / 4.
        { "fractional ends", 0.4, 0, 1.6, 0, { { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 0 }, { 2, 0 } } },
        // trunc(-2 + 0.5) is -1, not -2: rounding truncates towards zero.
        { "negative start", -2, 0, 0, 0, { { -1, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recorded([&](DrawingSurface& s) { s.drawLine(c.x1, c.y1, c.x2, c.y2, ink); }), c.expected);
    }
}

TEST(Lines, WriteTheirColourOnTheSurface) {
    // Drawn upwards from row 6 to row 2, so the end with the smaller row need not come first.
    EXPECT_EQ(painted(8, 8, [](DrawingSurface& s) { s.drawLine(1, 6, 1, 2, ink); }), rectangle(1, 2, 1, 6));
}

TEST(Figures, HandEveryPixelAFreshCopyOfTheColour) {
    struct Case {
        std::string name;
        // A plain function pointer suffices because these lambdas capture nothing; ink is a
        // constant and needs no capture.
        void (*draw)(DrawingSurface&);
    };
    const std::vector<Case> cases {
        { "line", [](DrawingSurface& s) { s.drawLine(0, 0, 9, 4, ink); } },
        { "thick line", [](DrawingSurface& s) { s.drawThickLine(0, 0, 9, 4, ink, 4); } },
        { "shortened line", [](DrawingSurface& s) { s.drawShortenedLine(0, 0, 20, 0, 2, 2, ink, 3); } },
        { "arrow", [](DrawingSurface& s) { s.drawArrow(0, 0, 20, 0, 0, 0, ink, 1, 6); } },
        { "triangle", [](DrawingSurface& s) { s.drawTriangle(0, 0, 8, 2, 3, 7, ink); } },
        { "oval", [](DrawingSurface& s) { s.drawOval(0, 0, 6, 4, ink); } },
        { "ring", [](DrawingSurface& s) { s.drawHollowOval(0, 0, 8, 8, 2, 2, 6, 6, ink); } },
        { "polygon",
            [](DrawingSurface& s) {
                const double xs[] = { 0, 8, 8, 0 };
                const double ys[] = { 0, 0, 8, 8 };
                s.drawPolygon(4, xs, ys, ink);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSurface target(4, 4);
        Recorder recorder;
        target.surface.filter = &recorder;
        c.draw(target.surface);
        // With a single pixel a reused colour variable could not show, so each figure must plot at
        // least two.
        ASSERT_GT(recorder.colours.size(), 1u);
        EXPECT_TRUE(std::all_of(
            recorder.colours.begin(), recorder.colours.end(), [](unsigned colour) { return colour == ink; }));
    }
}

TEST(Ovals, FillTheDiscOfTheirSquareColumnByColumn) {
    // Centre (2, 2), radius 2. In column 1 the half height is sqrt(4 - 1) = 1.73, which keeps rows
    // 1 to 3; columns 0 and 4 keep just the centre row.
    const Pixels disc = columns({ { 0, 2, 2 }, { 1, 1, 3 }, { 2, 0, 4 }, { 3, 1, 3 }, { 4, 2, 2 } });
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawOval(0, 0, 4, 4, ink); }), disc);
    // Exchanged corners must give the same sequence, not merely the same pixels: the columns still
    // run left to right.
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawOval(4, 4, 0, 0, ink); }), disc);
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawOval(0, 4, 4, 0, ink); }), disc);
}

TEST(Ovals, UseEachAxisOwnHalfWidth) {
    // Wide and flat: a swapped axis would give a tall oval instead.
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawOval(0, 0, 6, 2, ink); }),
        columns(
            { { 0, 1, 1 }, { 1, 1, 1 }, { 2, 1, 1 }, { 3, 0, 2 }, { 4, 1, 1 }, { 5, 1, 1 }, { 6, 1, 1 } }));
    // Away from the origin the centre moves with the rectangle.
    EXPECT_EQ(recordedSet([](DrawingSurface& s) { s.drawOval(10, 20, 14, 24, ink); }),
        (PixelSet { { 10, 22 }, { 11, 21 }, { 11, 22 }, { 11, 23 }, { 12, 20 }, { 12, 21 }, { 12, 22 },
            { 12, 23 }, { 12, 24 }, { 13, 21 }, { 13, 22 }, { 13, 23 }, { 14, 22 } }));
}

// An oval with no width or no height does not shrink to a line; it plots nothing at all.
TEST(Ovals, OfZeroWidthDrawNothing) {
    EXPECT_TRUE(recorded([](DrawingSurface& s) { s.drawOval(3, 0, 3, 6, ink); }).empty());
    EXPECT_TRUE(recorded([](DrawingSurface& s) { s.drawOval(0, 2, 6, 2, ink); }).empty());
}

TEST(Ovals, RingsLeaveOutOnlyWhatIsStrictlyInsideTheInnerOval) {
    const Pixels ring = recorded([](DrawingSurface& s) { s.drawHollowOval(0, 0, 10, 10, 3, 3, 7, 7, ink); });
    // Pairs compare by x first and then y, so sorted order means columns left to right, each from
    // the top. Equal pixels would then be neighbours, which is what the next check depends on.
    EXPECT_TRUE(std::is_sorted(ring.begin(), ring.end())) << "column by column, each top to bottom";
    EXPECT_EQ(std::adjacent_find(ring.begin(), ring.end()), ring.end()) << "each pixel once";

    // (x - 5)^2 + (y - 5)^2 < 4: the pixels strictly inside the inner circle.
    const PixelSet hole { { 4, 4 }, { 4, 5 }, { 4, 6 }, { 5, 4 }, { 5, 5 }, { 5, 6 }, { 6, 4 }, { 6, 5 },
        { 6, 6 } };
    // The expected ring is the full outer oval less the hole. Erasing must remove exactly one
    // pixel each time, which proves that the hole lies within the outer oval.
    PixelSet expected = recordedSet([](DrawingSurface& s) { s.drawOval(0, 0, 10, 10, ink); });
    for (const Pixel& p : hole)
        ASSERT_EQ(expected.erase(p), 1u);
    EXPECT_EQ(PixelSet(ring.begin(), ring.end()), expected);
    // On the inner circle itself the ring is drawn.
    EXPECT_TRUE(expected.contains({ 3, 5 }));
    // (5, 7) gives 0 + 4, which is not below 4, so it belongs to the ring and not to the hole.
    EXPECT_TRUE(expected.contains({ 5, 7 }));

    // The corners may come in any order for either oval.
    const PixelSet swapped
        = recordedSet([](DrawingSurface& s) { s.drawHollowOval(10, 10, 0, 0, 7, 3, 3, 7, ink); });
    EXPECT_EQ(swapped, expected);
}

TEST(Triangles, WithAVerticalLeftEdgeCoverTheRightAngledHalfSquare) {
    // Column x runs from row 0 to row 8 - x, so the pixels on the slanted edge count as part of
    // the triangle.
    PixelSet half;
    for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8 - x; ++y)
            half.insert({ x, y });
    EXPECT_EQ(painted(12, 12, [](DrawingSurface& s) { s.drawTriangle(0, 0, 8, 0, 0, 8, ink); }), half);
}

TEST(Triangles, WithAVerticalRightEdgeSpreadFromTheLeftCorner) {
    // The edges are 4 - x / 2 and 4 + x / 2, and halves round up: column 1 has 3.5 and 4.5, giving
    // rows 4 to 5, and column 3 has 2.5 and 5.5, giving rows 3 to 6.
    const Pixels expected = columns({ { 0, 4, 4 }, { 1, 4, 5 }, { 2, 3, 5 }, { 3, 3, 6 }, { 4, 2, 6 },
        { 5, 2, 7 }, { 6, 1, 7 }, { 7, 1, 8 }, { 8, 0, 8 } });
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawTriangle(0, 4, 8, 0, 8, 8, ink); }), expected);
}

TEST(Triangles, SplitAtTheMiddleCornerInAnyVertexOrder) {
    // The long edge (0,0)-(8,2) crosses x = 4 at y = 1; both halves fill column 4.
    const Pixels expected = columns({ { 0, 0, 0 }, { 1, 0, 2 }, { 2, 1, 4 }, { 3, 1, 6 }, { 4, 1, 8 },
        { 4, 1, 8 }, { 5, 1, 7 }, { 6, 2, 5 }, { 7, 2, 4 }, { 8, 2, 2 } });
    std::array<std::array<double, 2>, 3> corners { { { 0, 0 }, { 4, 8 }, { 8, 2 } } };
    // next_permutation visits all six orders only when it starts from the sorted one.
    std::sort(corners.begin(), corners.end());
    do {
        SCOPED_TRACE(::testing::Message() << "first corner (" << corners[0][0] << ", " << corners[0][1]
                                          << "), second (" << corners[1][0] << ", " << corners[1][1] << ")");
        // The whole sequence must match for each order of the corners, including the doubled
        // middle column.
        EXPECT_EQ(recorded([&](DrawingSurface& s) {
            s.drawTriangle(corners[0][0], corners[0][1], corners[1][0], corners[1][1], corners[2][0],
                corners[2][1], ink);
        }),
            expected);
    } while (std::next_permutation(corners.begin(), corners.end()));
}

TEST(Triangles, FillBetweenEdgesInOneColumnRunsDownEdgeAOnly) {
    struct Case {
        std::string name;
        // As the cases use them, the two values after the x pair are edge A's rows at the first
        // and second x, and the last two are edge B's.
        double xLeft, xRight, yA1, yB1, yA2, yB2;
        Pixels expected;
    };
    // Both x values round to the same column here. The pixels then run from edge A's first row
    // down to its second, and edge B's rows 9 and 0 play no part. When the ends come right to left
    // they are swapped first, so 4 to 1 becomes 1 to 4 and is drawn; without that swap an upward
    // run stays empty.
    const std::vector<Case> cases {
        { "down edge A", 2.2, 2.4, 1, 4, 9, 9, columns({ { 2, 1, 4 } }) },
        { "upwards stays empty", 2.2, 2.4, 4, 1, 0, 9, {} },
        { "ends swapped first", 2.4, 2.2, 4, 1, 9, 9, columns({ { 2, 1, 4 } }) },
        { "one point", 3, 3, 5, 5, 5, 5, columns({ { 3, 5, 5 } }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recorded([&](DrawingSurface& s) {
            s.fillBetweenEdges(c.xLeft, c.xRight, c.yA1, c.yB1, c.yA2, c.yB2, ink);
        }),
            c.expected);
    }
}

TEST(Triangles, FillBetweenEdgesSwapsEndsGivenRightToLeft) {
    // Edge A from (0,0) to (4,8), edge B from (0,6) to (4,2); column 2 is where they cross.
    const Pixels expected = columns({ { 0, 0, 6 }, { 1, 2, 5 }, { 2, 4, 4 }, { 3, 3, 6 }, { 4, 2, 8 } });
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.fillBetweenEdges(0, 4, 0, 8, 6, 2, ink); }), expected);
    // The same two edges written from the right, with the x values and both row pairs exchanged
    // together.
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.fillBetweenEdges(4, 0, 8, 0, 2, 6, ink); }), expected);
}

TEST(ThickLines, ThinOnesAreOrdinaryLines) {
    // Fractional ends are used so that any rounding before the call is passed on to the plain line
    // would change the sequence.
    const Pixels line = recorded([](DrawingSurface& s) { s.drawLine(1.5, 2, 9, 7.25, ink); });
    for (int thickness : { -3, 0, 1 }) {
        SCOPED_TRACE(thickness);
        EXPECT_EQ(
            recorded([&](DrawingSurface& s) { s.drawThickLine(1.5, 2, 9, 7.25, ink, thickness); }), line);
    }
}

TEST(ThickLines, HorizontalOnesFillTheBandBetweenTheirCorners) {
    // Thickness 6: corners 3 away at 45 degrees, so x from 7.88 to 32.12 and y from 17.88 to 22.12.
    EXPECT_EQ(painted(40, 40, [](DrawingSurface& s) { s.drawThickLine(10, 20, 30, 20, ink, 6); }),
        rectangle(8, 18, 32, 22));
    // The same band with the ends exchanged: the direction of the line must not change its area.
    EXPECT_EQ(painted(40, 40, [](DrawingSurface& s) { s.drawThickLine(30, 20, 10, 20, ink, 6); }),
        rectangle(8, 18, 32, 22));
}

TEST(ThickLines, SlopedOnesCoverTheirCentreLineAndStayNearIt) {
    struct Case {
        double x1, y1, x2, y2;
    };
    // Shallow, steep and nearly vertical lines, running in different directions, placed so that
    // the bands fit within 50 by 50.
    for (const Case& c : { Case { 10, 10, 40, 30 }, Case { 40, 5, 12, 33 }, Case { 20, 40, 22, 4 } }) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        // Pixels may thus lie up to 8 / 2 + 1.5 = 5.5 from the segment, while the band is about
        // 5.66 wide across it.
        const int thickness = 8;
        const PixelSet band = painted(
            50, 50, [&](DrawingSurface& s) { s.drawThickLine(c.x1, c.y1, c.x2, c.y2, ink, thickness); });
        const PixelSet centre
            = painted(50, 50, [&](DrawingSurface& s) { s.drawLine(c.x1, c.y1, c.x2, c.y2, ink); });
        // std::includes needs both ranges sorted, which a set guarantees.
        EXPECT_TRUE(std::includes(band.begin(), band.end(), centre.begin(), centre.end()));
        // Corners lie thickness / 2 from the ends; rounding adds up to a pixel diagonal.
        for (const Pixel& p : band)
            EXPECT_LE(distanceToSegment(p.first, p.second, c.x1, c.y1, c.x2, c.y2), thickness / 2.0 + 1.5)
                << p.first << "," << p.second;
        // Wider than a line: the corners are thickness / sqrt(2) apart across it.
        EXPECT_GT(band.size(), centre.size() * 4);
    }
}

TEST(ShortenedLines, AreLinesBetweenTheGappedEnds) {
    // The gaps are taken off along the line: 10 + 3 = 13 at the start and 30 - 5 = 25 at the end.
    // Thickness 1 then gives exactly the plain line's sequence.
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawShortenedLine(10, 10, 30, 10, 3, 5, ink, 1); }),
        recorded([](DrawingSurface& s) { s.drawLine(13, 10, 25, 10, ink); }));
    // Running upwards, the first gap lowers the row, 40 - 5 = 35, and the second raises it, 10 + 8
    // = 18.
    EXPECT_EQ(recorded([](DrawingSurface& s) { s.drawShortenedLine(10, 40, 10, 10, 5, 8, ink, 0); }),
        recorded([](DrawingSurface& s) { s.drawLine(10, 35, 10, 18, ink); }));
    EXPECT_EQ(recordedSet([](DrawingSurface& s) { s.drawShortenedLine(10, 10, 30, 10, 3, 5, ink, 4); }),
        recordedSet([](DrawingSurface& s) { s.drawThickLine(13, 10, 25, 10, ink, 4); }));
}

TEST(Arrows, EndAtTheTipWhicheverWayTheyPoint) {
    struct Case {
        std::string name;
        int x1, y1, x2, y2;
        Pixel tip;
        int dx, dy; // the direction the arrow points in
    };
    // The end gap is 4, so each tip lies 4 short of the second point: 50 - 4 = 46 going right, 10
    // + 4 = 14 going left.
    const std::vector<Case> cases {
        { "right", 10, 30, 50, 30, { 46, 30 }, 1, 0 },
        { "left", 50, 30, 10, 30, { 14, 30 }, -1, 0 },
        { "down", 30, 10, 30, 50, { 30, 46 }, 0, 1 },
        { "up", 30, 50, 30, 10, { 30, 14 }, 0, -1 },
    };
    for (const int thickness : { 1, 3 }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " thickness " + std::to_string(thickness));
            const PixelSet arrow = painted(60, 60,
                [&](DrawingSurface& s) { s.drawArrow(c.x1, c.y1, c.x2, c.y2, 2, 4, ink, thickness, 10); });
            ASSERT_TRUE(arrow.contains(c.tip));
            // Measures how far a pixel lies in the arrow's direction, so one comparison serves all
            // four. Pointing left, the tip (14, 30) gives -14, and a pixel in column 13 would give
            // -13 and fail.
            const auto along = [&](const Pixel& p) { return p.first * c.dx + p.second * c.dy; };
            const int tipDistance = along(c.tip);
            for (const Pixel& p : arrow)
                EXPECT_LE(along(p), tipDistance) << "beyond the tip: " << p.first << "," << p.second;
            // The shaft starts 2 in from the first point.
            const Pixel start { c.x1 + 2 * c.dx, c.y1 + 2 * c.dy };
            EXPECT_TRUE(arrow.contains(start));
            // The start gap keeps the first point blank even at thickness 3: the shaft's corners
            // reach back 1.5 at 45 degrees, about 1.06, to 10.94, which rounds to 11.
            EXPECT_FALSE(arrow.contains({ c.x1, c.y1 }));
        }
    }
}

TEST(Arrows, HaveAHeadOfThirtyDegreesEachSide) {
    // Tip (46, 30); the head's back corners lie 10 back at 30 degrees: (37.34, 25) and (37.34, 35).
    const PixelSet arrow
        = painted(60, 60, [](DrawingSurface& s) { s.drawArrow(10, 30, 50, 30, 0, 4, ink, 1, 10); });
    // 37.34 rounds to column 37, so the back edge stands there from row 25 to row 35 and the rows
    // just beyond it stay blank.
    EXPECT_TRUE(arrow.contains({ 37, 25 }));
    EXPECT_TRUE(arrow.contains({ 37, 35 }));
    EXPECT_FALSE(arrow.contains({ 37, 24 }));
    EXPECT_FALSE(arrow.contains({ 37, 36 }));
    EXPECT_FALSE(arrow.contains({ 36, 29 })) << "nothing behind the head but the shaft";
    EXPECT_FALSE(arrow.contains({ 46, 29 })) << "the tip is one pixel";
    EXPECT_FALSE(arrow.contains({ 46, 31 }));
    // The smallest pair in the set has the smallest x. With a start gap of 0 this is the first
    // point itself, and nothing sticks out to its left.
    EXPECT_EQ(*arrow.begin(), Pixel(10, 30));
}

TEST(Arrows, AreAShaftAndAHead) {
    // Tip (46, 30); the head's back corners lie 10 back at 30 degrees either side.
    const double backX = 46 - 10 * std::cos(pi / 6);
    // The back corners are 10 * cos 30 = 8.66 behind the tip, at x = 37.34, and 10 * sin 30 = 5 to
    // either side, at rows 25 and 35.
    const PixelSet head
        = recordedSet([&](DrawingSurface& s) { s.drawTriangle(46, 30, backX, 35, backX, 25, ink); });
    struct Case {
        int thickness;
        double shaftEnd; // a thick shaft stops 1.5 * thickness + endGap short of the end point
    };
    // The end point less its gap is 46. Thickness 4 takes off another 6, giving 40, and thickness
    // 6 another 9, giving 37; a thin shaft runs right up to the tip.
    for (const Case& c : { Case { 1, 46 }, Case { 4, 40 }, Case { 6, 37 } }) {
        SCOPED_TRACE(c.thickness);
        PixelSet expected = recordedSet(
            [&](DrawingSurface& s) { s.drawThickLine(10, 30, c.shaftEnd, 30, ink, c.thickness); });
        // Shaft and head overlap, so the comparison is between sets and not between sequences.
        expected.insert(head.begin(), head.end());
        EXPECT_EQ(
            recordedSet([&](DrawingSurface& s) { s.drawArrow(10, 30, 50, 30, 0, 4, ink, c.thickness, 10); }),
            expected);
    }
}

// An L wound clockwise on the screen, with its inner corner at (4, 4) and the notch to its lower right.
constexpr std::array<double, 6> lXs { 0, 10, 10, 4, 4, 0 };
// Read together with the x values by index: (0, 0), (10, 0), (10, 4), (4, 4), (4, 10), (0, 10).
constexpr std::array<double, 6> lYs { 0, 0, 4, 4, 10, 10 };

TEST(Polygons, ConcaveOnesFillTheirShapeAndNotTheNotch) {
    // The upper bar is 11 by 5 pixels and the foot merged in below it 5 by 6, which makes 85 in
    // all.
    PixelSet shape = rectangle(0, 0, 10, 4);
    shape.merge(rectangle(0, 5, 4, 10));
    // Starting at every corner in turn; from (10, 4) or (4, 10) a plain fan would cover the notch.
    for (size_t first = 0; first < lXs.size(); ++first) {
        SCOPED_TRACE(::testing::Message() << "starting at corner " << first);
        std::array<double, 6> xs = lXs;
        std::array<double, 6> ys = lYs;
        // Both arrays turn by the same amount, so each x keeps its y and the winding stays
        // clockwise; just the starting corner changes.
        std::rotate(xs.begin(), xs.begin() + static_cast<long>(first), xs.end());
        std::rotate(ys.begin(), ys.begin() + static_cast<long>(first), ys.end());
        // drawPolygon works from pointers to the caller's arrays. These copies show afterwards
        // that cutting the shape up left the arrays as they were.
        const std::array<double, 6> callerXs = xs;
        const std::array<double, 6> callerYs = ys;
        EXPECT_EQ(
            painted(16, 16, [&](DrawingSurface& s) { s.drawPolygon(6, xs.data(), ys.data(), ink); }), shape);
        EXPECT_EQ(xs, callerXs);
        EXPECT_EQ(ys, callerYs);
    }
}

TEST(Polygons, CutAnArrowShapeIntoEars) {
    // A chevron pointing right, its notch at (6, 8) on the left.
    const double xs[] = { 0, 10, 20, 10, 0, 6 };
    const double ys[] = { 0, 0, 8, 16, 16, 8 };
    const PixelSet chevron = painted(24, 20, [&](DrawingSurface& s) { s.drawPolygon(6, xs, ys, ink); });
    // (1, 1) is a close one: the left edge from (0, 0) to (6, 8) passes x = 0.75 in row 1.
    for (const Pixel& inside :
        { Pixel { 1, 1 }, Pixel { 9, 8 }, Pixel { 18, 8 }, Pixel { 1, 15 }, Pixel { 10, 3 } })
        EXPECT_TRUE(chevron.contains(inside)) << inside.first << "," << inside.second;
    // In row 5 the same left edge is at x = 3.75, so (1, 5) lies in the notch. (19, 2) lies beyond
    // the right side, which is at x = 12.5 in that row.
    for (const Pixel& notch :
        { Pixel { 0, 8 }, Pixel { 3, 8 }, Pixel { 1, 5 }, Pixel { 1, 11 }, Pixel { 19, 2 } })
        EXPECT_FALSE(chevron.contains(notch)) << notch.first << "," << notch.second;
}

TEST(Polygons, OfFewPointsAreDotsLinesOrTriangles) {
    // Rounding these would give (4, 3), so the expected (3, 2) shows the truncation.
    const double x = 3.7;
    const double y = 2.9;
    // One point is truncated, not rounded.
    EXPECT_EQ(recorded([&](DrawingSurface& s) { s.drawPolygon(1, &x, &y, ink); }), (Pixels { { 3, 2 } }));

    const double lineXs[] = { 1.5, 9 };
    const double lineYs[] = { 2, 7.25 };
    // Two points give the plain line's exact sequence, repeats included.
    EXPECT_EQ(recorded([&](DrawingSurface& s) { s.drawPolygon(2, lineXs, lineYs, ink); }),
        recorded([](DrawingSurface& s) { s.drawLine(1.5, 2, 9, 7.25, ink); }));

    const double triangleXs[] = { 0, 8, 4 };
    const double triangleYs[] = { 0, 2, 8 };
    // These corners run clockwise on the screen, the winding that drawPolygon cuts; the reversed
    // list below holds the same three corners.
    EXPECT_EQ(recorded([&](DrawingSurface& s) { s.drawPolygon(3, triangleXs, triangleYs, ink); }),
        recorded([](DrawingSurface& s) { s.drawTriangle(0, 0, 8, 2, 4, 8, ink); }));
    // Wound the other way no corner counts as convex, so nothing is cut.
    const double reversedXs[] = { 4, 8, 0 };
    const double reversedYs[] = { 8, 2, 0 };
    EXPECT_TRUE(recorded([&](DrawingSurface& s) { s.drawPolygon(3, reversedXs, reversedYs, ink); }).empty());

    // A count of 0 plots nothing, even though the pointers lead to a valid point.
    EXPECT_TRUE(recorded([&](DrawingSurface& s) { s.drawPolygon(0, &x, &y, ink); }).empty());
}

// x from 10 up to 20 and y from 10 up to 20, the far limits exclusive.
void cullOutsideTenToTwenty(DrawingSurface& s) {
    // The four limits count only while this flag is set; a surface fresh from TestSurface has it
    // off.
    s.boundsEnabled = true;
    s.boundsLeft = 10;
    s.boundsRight = 20;
    s.boundsTop = 10;
    s.boundsBottom = 20;
}

TEST(Culling, SkipsFiguresWhollyOutsideTheBounds) {
    struct Case {
        std::string name;
        void (*draw)(DrawingSurface&);
        bool drawn;
    };
    // The figure's extent is compared, unrounded, with the bounds: a line ending at 9.9 is skipped
    // although 9.9 rounds to 10, and one starting at 19.9 is drawn although it rounds to 20. An
    // overlap in both x and y is needed, and a figure that surrounds the bounds counts as
    // overlapping with no corner inside.
    const std::vector<Case> cases {
        { "line inside", [](DrawingSurface& s) { s.drawLine(12, 12, 15, 15, ink); }, true },
        { "line crossing the left bound", [](DrawingSurface& s) { s.drawLine(0, 12, 10, 12, ink); }, true },
        { "line left of the bounds", [](DrawingSurface& s) { s.drawLine(0, 12, 9.9, 12, ink); }, false },
        { "line on the right limit", [](DrawingSurface& s) { s.drawLine(20, 12, 25, 12, ink); }, false },
        { "line just inside the right limit", [](DrawingSurface& s) { s.drawLine(19.9, 12, 25, 12, ink); },
            true },
        { "line above", [](DrawingSurface& s) { s.drawLine(12, 0, 15, 9, ink); }, false },
        { "line on the bottom limit", [](DrawingSurface& s) { s.drawLine(12, 20, 15, 30, ink); }, false },
        { "line across in x only", [](DrawingSurface& s) { s.drawLine(0, 30, 30, 30, ink); }, false },
        { "thick line below", [](DrawingSurface& s) { s.drawThickLine(12, 25, 15, 25, ink, 6); }, false },
        { "shortened line left", [](DrawingSurface& s) { s.drawShortenedLine(0, 12, 8, 12, 1, 1, ink, 1); },
            false },
        { "arrow right", [](DrawingSurface& s) { s.drawArrow(20, 12, 30, 12, 0, 0, ink, 1, 4); }, false },
        { "arrow reaching in", [](DrawingSurface& s) { s.drawArrow(20, 12, 12, 12, 0, 0, ink, 1, 4); },
            true },
        { "triangle with one corner inside",
            [](DrawingSurface& s) { s.drawTriangle(0, 0, 0, 5, 12, 12, ink); }, true },
        { "triangle above", [](DrawingSurface& s) { s.drawTriangle(0, 0, 30, 5, 12, 9.5, ink); }, false },
        { "oval right", [](DrawingSurface& s) { s.drawOval(20, 12, 26, 16, ink); }, false },
        { "oval around the bounds", [](DrawingSurface& s) { s.drawOval(0, 0, 30, 30, ink); }, true },
        { "ring below", [](DrawingSurface& s) { s.drawHollowOval(12, 22, 18, 28, 14, 24, 16, 26, ink); },
            false },
        { "ring around the bounds",
            [](DrawingSurface& s) { s.drawHollowOval(0, 0, 30, 30, 5, 5, 25, 25, ink); }, true },
        // fillBetweenEdges alone keeps values lying exactly on the far limits.
        { "fill on the right limit",
            [](DrawingSurface& s) { s.fillBetweenEdges(20, 22, 12, 12, 14, 14, ink); }, true },
        { "fill beyond the right limit",
            [](DrawingSurface& s) { s.fillBetweenEdges(20.5, 22, 12, 12, 14, 14, ink); }, false },
        { "fill on the bottom limit",
            [](DrawingSurface& s) { s.fillBetweenEdges(12, 14, 20, 21, 20, 22, ink); }, true },
        { "fill left of the bounds",
            [](DrawingSurface& s) { s.fillBetweenEdges(2, 9.5, 12, 12, 14, 14, ink); }, false },
        { "fill above", [](DrawingSurface& s) { s.fillBetweenEdges(12, 14, 2, 3, 9, 9.9, ink); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bounds are set on the same surface just before the figure is drawn, since each
        // recording starts from a new one.
        const Pixels pixels = recorded([&](DrawingSurface& s) {
            cullOutsideTenToTwenty(s);
            c.draw(s);
        });
        EXPECT_EQ(!pixels.empty(), c.drawn);
        // Culling skips whole figures; it never clips one.
        if (c.drawn) {
            // A figure that is kept gives the same sequence as without bounds, pixels outside them
            // included.
            EXPECT_EQ(pixels, recorded(c.draw));
        }
    }
}

TEST(Culling, TestsEachPartOfAFigureOnItsOwn) {
    // The head lies wholly left of the bounds, so only the shaft is drawn.
    const auto arrow = [](DrawingSurface& s) { s.drawArrow(20, 12, 5, 12, 0, 0, ink, 1, 4); };
    // The shaft covers x from 5 to 20 and so reaches into the bounds. The head reaches back from 5
    // to 5 + 4 * cos 30 = 8.46, short of the left bound at 10.
    const auto shaft = [](DrawingSurface& s) { s.drawLine(20, 12, 5, 12, ink); };
    EXPECT_EQ(recorded([&](DrawingSurface& s) {
        cullOutsideTenToTwenty(s);
        arrow(s);
    }),
        recorded(shaft));
    // Without bounds the arrow plots more than its shaft, which proves that there was a head for
    // the culling to skip.
    EXPECT_GT(recorded(arrow).size(), recorded(shaft).size());
}

TEST(Culling, IsOffUnlessEnabled) {
    // Bounds of all zeros would skip everything at x >= 0 if they were in force.
    EXPECT_FALSE(recorded([](DrawingSurface& s) { s.drawLine(5, 5, 8, 8, ink); }).empty());
    EXPECT_FALSE(recorded([](DrawingSurface& s) { s.drawOval(1, 1, 4, 4, ink); }).empty());
}

TEST(Angles, PointDownTheScreenAtHalfPi) {
    struct Case {
        std::string name;
        double x1, y1, x2, y2;
        double angle;
    };
    // Rows grow downwards, so positive angles turn clockwise on the screen. Leftward directions
    // are atan(dy / dx) plus pi: (-1, 1) gives -pi / 4 + pi = 3 * pi / 4. With equal x values
    // there is no quotient, so up gives 3 * pi / 2 and down gives pi / 2, as does a point paired
    // with itself. The results therefore lie between -pi / 2 and 3 * pi / 2.
    const std::vector<Case> cases {
        { "right", 0, 0, 5, 0, 0 },
        { "right and down", 0, 0, 1, 1, pi / 4 },
        { "left and down", 0, 0, -1, 1, 3 * pi / 4 },
        { "left", 2, 3, -4, 3, pi },
        { "left and up", 0, 0, -1, -1, 5 * pi / 4 },
        // Right and up comes out negative: only leftward directions get pi added.
        { "right and up", 0, 0, 1, -1, -pi / 4 },
        { "right and steeply down", 1, 1, 2, 3, std::atan(2.0) },
        { "straight down", 4, 1, 4, 9, pi / 2 },
        { "straight up", 4, 9, 4, 1, 3 * pi / 2 },
        { "same point", 4, 4, 4, 4, pi / 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // getAngle is static and needs no surface. The small tolerance allows for rounding in the
        // arc tangent and in the sums with pi.
        EXPECT_NEAR(DrawingSurface::getAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-12);
    }
}

} // namespace
