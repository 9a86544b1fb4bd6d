// The game's real window on an X server of the test's own.
#include "Program.h"
#include "XServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr const char* title = "My Demonstration Program : Size 1280 x 800";
constexpr const char* startMenuShown = "Loading font: 48 point Cornerstone Regular.ttf\n";
// The name screens' prompt is the first text at 40 points.
constexpr const char* nameScreenShown = "Loading font: 40 point Cornerstone Regular.ttf\n";

TEST(Desktop, OnASmallScreenTheWindowOpensScaledAndResizedItStillTakesClicksAtTheButtons) {
    XServer server("1024x600x24");
    REQUIRE_X_SERVER(server);
    Program game({ VELKORUM_PROGRAM, {}, "", server.environment() });
    ASSERT_TRUE(game.readUntil(startMenuShown, std::chrono::seconds(30))) << game.output;
    const std::string window = server.windowNamed(title);
    ASSERT_FALSE(window.empty());

    // 1280 by 800 scaled to the screen's 600 rows, centred between its sides.
    const std::string place = server.xdotoolOutput({ "getwindowgeometry", "--shell", window });
    EXPECT_NE(place.find("X=32\nY=0\nWIDTH=960\nHEIGHT=600\n"), std::string::npos) << place;

    // Taller than the picture's shape: bars of 100 rows above and below a picture of 800 by 500.
    server.xdotoolOutput({ "windowsize", window, "800", "700" });
    ASSERT_TRUE(server.waitForSize(window, 800, 700));
    // Load, at (577, 402) of the picture.
    server.click(window, 577 * 800 / 1280, 100 + 402 * 500 / 800);
    EXPECT_TRUE(game.readUntil(nameScreenShown, std::chrono::seconds(30))) << game.output;
    EXPECT_EQ(game.quit(), 0) << game.output;
}

} // namespace
