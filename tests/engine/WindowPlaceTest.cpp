/*
 * Checks where the game window opens for a given desktop area and window frame. Each case asks for
 * the same 1280 by 800 window at 10,40 and expects it unchanged if it fits with its frame, or else
 * shrunk in proportion and centred in the space left.
 */
#include "engine/WindowPlace.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct Case {
    const char* name;
    SDL_Rect desktop;
    WindowPlace::Frame frame;
    SDL_Rect expected;
};

// Lets the test library print a case's name on failure instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class WindowPlaceTest : public testing::TestWithParam<Case> { };

TEST_P(WindowPlaceTest, OpensAsAskedWhenItFitsElseScaledDownAndCentred) {
    const Case& c = GetParam();
    const SDL_Rect place = WindowPlace::choose(c.desktop, c.frame, { 10, 40, 1280, 800 });
    EXPECT_EQ(place.x, c.expected.x);
    EXPECT_EQ(place.y, c.expected.y);
    EXPECT_EQ(place.w, c.expected.w);
    EXPECT_EQ(place.h, c.expected.h);
}

// Frame sizes run top, left, bottom, right. In the laptop case the panel leaves 740 - 28 = 712
// rows, so the scale is 712 / 800 = 0.89, the width 1139, and x (1366 - 1139) / 2 = 113. With no
// room left at all, the size stops at 1 by 1.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlaceTest,
    testing::Values(Case { "large", { 0, 0, 1920, 1080 }, { 30, 2, 2, 2 }, { 10, 40, 1280, 800 } },
        Case {
            "exactly the window and its frame", { 0, 0, 1284, 832 }, { 30, 2, 2, 2 }, { 10, 40, 1280, 800 } },
        Case { "one pixel too short", { 0, 0, 1284, 831 }, { 30, 2, 2, 2 }, { 3, 30, 1278, 799 } },
        Case { "laptop under a panel", { 0, 0, 1366, 740 }, { 28, 0, 0, 0 }, { 113, 28, 1139, 712 } },
        Case { "narrow, on a second screen", { 1920, 32, 1024, 736 }, {}, { 1920, 80, 1024, 640 } },
        Case {
            "the frame counts on every side", { 0, 0, 1280, 800 }, { 20, 5, 5, 5 }, { 20, 20, 1240, 775 } },
        Case { "tiny", { 0, 0, 100, 50 }, {}, { 10, 0, 80, 50 } },
        Case { "smaller than its own frame", { 0, 0, 8, 8 }, { 30, 10, 10, 10 }, { 10, 30, 1, 1 } }),
    [](const testing::TestParamInfo<Case>& param) {
        std::string name = param.param.name;
        // Test names may hold only letters, digits and underscores, so "one pixel too short"
        // becomes "one_pixel_too_short".
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

} // namespace
