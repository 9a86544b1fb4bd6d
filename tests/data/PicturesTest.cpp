// The shipped pictures, decoded as the game decodes them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

namespace {
// A picture as plain colours, row by row without padding. The top byte of each value is 0, so
// colours can be compared directly with constants such as 0xFFFFFF. Width and height 0 mean that
// the file could not be loaded.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;

    // Nothing checks the range, so callers make sure of the size first. The cast makes the index
    // arithmetic size_t rather than int.
    std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Paths are relative to the directory that holds images. A file that does not load is recorded as
// a failure without ending the test, and the empty result comes back; callers that read pixels
// therefore assert a size first.
Decoded decode(const std::string& file) {
    Decoded out;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(
        IMG_Load(("images/" + file).c_str()), SDL_FreeSurface);
    if (!loaded) {
        ADD_FAILURE() << file << ": " << IMG_GetError();
        return out;
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> argb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    out.width = argb->w;
    out.height = argb->h;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are found through the pitch, in bytes, because the surface may pad them. Only the
        // real pixels are copied, which lets at use the width alone.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        // The mask drops alpha, so two pixels of the same colour are equal whatever their
        // transparency.
        for (int x = 0; x < argb->w; ++x)
            out.rgb.push_back(row[x] & 0xFFFFFF);
    }
    return out;
}

// The largest difference in a single channel, not a sum: 0xFFFFFF and 0xFFF0FF are 15 apart. The
// channels become int before the subtraction so that a negative difference survives until abs.
int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift : { 0, 8, 16 })
        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return worst;
}

// Half-open, so { 0, 0, 3, 3 } covers the nine pixels from 0 to 2 both ways, and a rectangle may
// end at the picture's width.
struct Rect {
    int x0, y0, x1, y1; // x1, y1 excluded
};

// What one picture must satisfy. The size limits are inclusive, and equal limits demand one exact
// size. An empty list of rectangles asks for nothing.
struct Expected {
    const char* file;
    int minWidth, maxWidth, minHeight, maxHeight;
    // Whether the picture has a colour key; those without one are checked for size alone by the
    // parameterized tests.
    bool keyed;
    std::vector<Rect> allKey; // must be exactly the key everywhere
    std::vector<Rect> noKey; // the figure: no key pixel at all
};

// Google Test finds this by its name and the argument's type, and prints the file name for a
// parameter instead of its raw bytes.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.file;
}

// With true, returns the pictures that have a key; with false, the whole table, not just those
// without one. Keyed pictures thus run in both suites.
std::vector<Expected> pictures(bool keyed) {
    static const std::vector<Expected> table {
        { "city.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 15, 10, 24, 30 } } },
        { "town.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 7, 24, 16, 33 } } },
        { "mountain.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 12, 20, 22, 34 } } },
        { "river.jpg", 40, 40, 40, 40, true,
            { { 0, 0, 40, 2 }, { 0, 38, 40, 40 }, { 0, 0, 2, 40 }, { 38, 0, 40, 40 } },
            { { 2, 2, 38, 38 } } },
        { "infantry1.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 13, 15, 20, 25 } } },
        { "tank1.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 8, 22, 32, 33 } } },
        { "infantry2.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 20, 15, 27, 25 } } },
        { "tank2.png", 40, 40, 40, 40, true, { { 0, 0, 3, 3 } }, { { 8, 22, 32, 33 } } },
        { "fight.jpg", 80, 80, 40, 40, true, { { 0, 0, 4, 4 }, { 76, 36, 80, 40 } }, { { 34, 15, 46, 25 } } },
        { "ground.jpg", 1280, 1280, 38, 200, true, { { 0, 0, 4, 4 } }, { { 0, 22, 1280, 38 } } },
        { "ani-soldier.jpg", 40, 120, 20, 120, true, { { 0, 0, 2, 2 } }, {} },
        { "ani-tank.jpg", 40, 120, 20, 120, true, { { 0, 0, 2, 2 } }, {} },
        { "ani-jeep.jpg", 40, 120, 20, 120, true, { { 0, 0, 2, 2 } }, {} },
        { "battleback.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic1.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic2.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic3.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic4.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic5.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic6.jpg", 1280, 1280, 800, 800, false, {}, {} },
        { "pic7.jpg", 1280, 1280, 800, 800, false, {}, {} },
    };
    std::vector<Expected> chosen;
    for (const Expected& e : table)
        if (e.keyed || !keyed)
            chosen.push_back(e);
    return chosen;
}

// Two empty fixtures, because each suite is instantiated with its own list of pictures.
class PictureTest : public ::testing::TestWithParam<Expected> { };
class KeyedPictureTest : public ::testing::TestWithParam<Expected> { };

TEST_P(PictureTest, HasItsSize) {
    const Expected& e = GetParam();
    Decoded p = decode(e.file);
    EXPECT_GE(p.width, e.minWidth) << e.file;
    EXPECT_LE(p.width, e.maxWidth) << e.file;
    EXPECT_GE(p.height, e.minHeight) << e.file;
    EXPECT_LE(p.height, e.maxHeight) << e.file;
}

// The key is the colour of pixel (1, 1). Everywhere it is meant to be it must be exact, and the
// figure must neither take it nor come close to it: a near-key pixel is the speckled halo of a lossy
// encoding.
TEST_P(KeyedPictureTest, KeyIsExactAndOnlyOutsideTheFigure) {
    const Expected& e = GetParam();
    Decoded p = decode(e.file);
    // Guards the read of pixel (1, 1), and ends the test here if decode came back empty.
    ASSERT_GT(p.width, 2);
    const std::uint32_t key = p.at(1, 1);
    // PNG is lossless and may use any key colour. JPEG is not, so its key must be pure white or
    // pure black.
    if (std::string(e.file).ends_with(".jpg")) {
        EXPECT_TRUE(key == 0xFFFFFF || key == 0x000000) << e.file << ": a JPEG key must survive decoding";
    }

    for (const Rect& r : e.allKey) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                ASSERT_EQ(p.at(x, y), key) << e.file << " at " << x << "," << y;
            }
        }
    }
    for (const Rect& r : e.noKey) {
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x) {
                ASSERT_NE(p.at(x, y), key) << e.file << " at " << x << "," << y;
            }
        }
    }

    // Counts the pixels that differ from the key. A 40 by 40 picture needs more than 200 of them,
    // which catches one that is nearly blank.
    int figure = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t c = p.at(x, y);
            if (c == key)
                continue;
            ++figure;
            // With a white key, 0xF5F5F5 is 10 away and fails, while 0xF3F3F3 is 12 away and
            // passes.
            ASSERT_GE(channelDistance(c, key), 12)
                << e.file << ": near-key pixel " << std::hex << c << " at " << std::dec << x << "," << y;
        }
    }
    EXPECT_GT(figure, p.width * p.height / 8) << e.file << ": hardly any figure";

    // Key pixels inside the figure would punch holes in it: all of them must reach the picture's edge
    // through other key pixels.
    std::vector<bool> reached(p.rgb.size(), false);
    // Flood fill from the border inwards through key pixels; whatever key pixel it misses is
    // enclosed by the figure.
    std::queue<std::pair<int, int>> open;
    // Ignores positions outside the picture, figure pixels and pixels already reached, so the
    // loops below can pass any neighbour unchecked. Marking before the push puts a pixel in the
    // queue at most once.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= p.width || y >= p.height)
            return;
        size_t i = static_cast<size_t>(y) * p.width + x;
        if (reached[i] || p.rgb[i] != key)
            return;
        reached[i] = true;
        open.push({ x, y });
    };
    // Seeds the fill from all four edges, not just a corner, since the figure may cut the
    // background into separate parts. The corners are offered twice, and visit drops the repeat.
    for (int x = 0; x < p.width; ++x) {
        visit(x, 0);
        visit(x, p.height - 1);
    }
    for (int y = 0; y < p.height; ++y) {
        visit(0, y);
        visit(p.width - 1, y);
    }
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        // Side neighbours only: a key pixel joined to the background just by a corner counts as a
        // hole.
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    // The index turns back into a position by remainder and quotient: in a picture 40 wide, 85 is
    // column 5 of row 2.
    for (size_t i = 0; i < p.rgb.size(); ++i) {
        ASSERT_FALSE(p.rgb[i] == key && !reached[i])
            << e.file << ": key pixel inside the figure at " << i % p.width << "," << i / p.width;
    }
}

// Google Test accepts only letters, digits and underscores in these names, so "ani-tank.jpg"
// becomes "ani_tank_jpg". Names must also stay unique within a suite: two files that differ only
// in punctuation would clash.
std::string testName(const ::testing::TestParamInfo<Expected>& info) {
    std::string name = info.param.file;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, PictureTest, ::testing::ValuesIn(pictures(false)), testName);
INSTANTIATE_TEST_SUITE_P(Shipped, KeyedPictureTest, ::testing::ValuesIn(pictures(true)), testName);

// Black text and red cell outlines sit on the battlefield's background and on the menu pictures:
// where they go, the picture must be light.
TEST(PictureLightness, TextAndOutlinesHaveLightGround) {
    struct Area {
        const char* file;
        Rect where;
    };
    // The battlefield background is checked whole, the menu pictures only in the 250 by 55 pixels
    // where text goes.
    const Area areas[] = {
        { "battleback.jpg", { 0, 0, 1280, 800 } },
        { "pic1.jpg", { 370, 150, 620, 205 } },
        { "pic2.jpg", { 370, 150, 620, 205 } },
        { "pic3.jpg", { 370, 150, 620, 205 } },
        { "pic4.jpg", { 370, 150, 620, 205 } },
        { "pic5.jpg", { 370, 150, 620, 205 } },
        { "pic6.jpg", { 370, 150, 620, 205 } },
        { "pic7.jpg", { 370, 150, 620, 205 } },
    };
    for (const Area& a : areas) {
        Decoded p = decode(a.file);
        // Ends the test before at could read from a picture that did not load.
        ASSERT_EQ(p.width, 1280) << a.file;
        // Begins at the highest possible luma and keeps the minimum, so a single dark pixel is
        // enough to fail.
        double darkest = 255;
        for (int y = a.where.y0; y < a.where.y1; ++y) {
            for (int x = a.where.x0; x < a.where.x1; ++x) {
                std::uint32_t c = p.at(x, y);
                // The weights add up to 1, so luma runs from 0 to 255. Pure red comes to about 76
                // and pure green to just under 150, so neither would pass.
                double luma = 0.299 * (c >> 16 & 0xFF) + 0.587 * (c >> 8 & 0xFF) + 0.114 * (c & 0xFF);
                darkest = std::min(darkest, luma);
            }
        }
        EXPECT_GT(darkest, 150) << a.file << " is too dark where black text goes";
    }
}

// The two armies must differ at a glance: compare the mean colour of each player's figures.
TEST(PictureLightness, PlayersDifferInHueAndLightness) {
    for (const char* kind : { "infantry", "tank" }) {
        // Indexed by player, then red, green and blue. It holds sums during the pixel loop and
        // means after the division.
        double mean[2][3] = {};
        for (int player = 0; player < 2; ++player) {
            Decoded p = decode(std::string(kind) + std::to_string(player + 1) + ".png");
            ASSERT_EQ(p.width, 40);
            // Key pixels are left out, or the shared background would pull both means together.
            const std::uint32_t key = p.at(1, 1);
            int n = 0;
            for (std::uint32_t c : p.rgb) {
                if (c == key)
                    continue;
                ++n;
                mean[player][0] += c >> 16 & 0xFF;
                mean[player][1] += c >> 8 & 0xFF;
                mean[player][2] += c & 0xFF;
            }
            // Without a single figure pixel this divides 0 by 0, and the resulting NaN fails the
            // comparisons below.
            for (double& m : mean[player])
                m /= n;
        }
        // Player 1 leans blue, player 2 leans red-orange, and they differ in lightness too (the
        // outlines, skin and tracks they share pull the two means together).
        EXPECT_GT(mean[0][2], mean[0][0] + 30) << kind;
        EXPECT_GT(mean[1][0], mean[1][2] + 30) << kind;
        double luma1 = 0.299 * mean[0][0] + 0.587 * mean[0][1] + 0.114 * mean[0][2];
        double luma2 = 0.299 * mean[1][0] + 0.587 * mean[1][1] + 0.114 * mean[1][2];
        // The difference is signed: player 2 must be the lighter one, not merely different.
        EXPECT_GT(luma2 - luma1, 20) << kind;
    }
}
} // namespace
