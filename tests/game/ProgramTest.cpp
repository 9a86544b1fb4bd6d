#include "ChildProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

TEST(Program, ReachesTheStartMenuAndEndsNormallyOnQuit) {
    ChildProgram program({ VELKORUM_PROGRAM });
    ASSERT_GT(program.pid, 0);
    // The title font is asked for when the start menu paints its background, after the window opened.
    ASSERT_TRUE(
        program.readUntil("Loading font: 48 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << program.output;
    EXPECT_NE(program.output.find("+++ Load image: images/pic1.jpg"), std::string::npos);
    // SDL turns the termination signal into its quit event, as it does for the window's close button.
    kill(program.pid, SIGTERM);
    program.readUntil("Ended normally\n", std::chrono::seconds(30));
    EXPECT_EQ(program.wait(), 0);
    const std::string tail
        = "Free font: 24 point Cornerstone Regular.ttf\nFree font: 48 point Cornerstone Regular.ttf\n"
          "Ended normally\n";
    ASSERT_GE(program.output.size(), tail.size());
    EXPECT_EQ(program.output.substr(program.output.size() - tail.size()), tail);
}

TEST(Program, AVideoSystemThatCannotStartEndsWithStatusOne) {
    ChildProgram::Options options;
    options.videoDriver = "no-such-driver";
    ChildProgram program({ VELKORUM_PROGRAM }, options);
    ASSERT_GT(program.pid, 0);
    program.readUntil("never printed", std::chrono::seconds(30));
    EXPECT_EQ(program.wait(), 1);
    EXPECT_NE(program.output.find("Unable to init SDL: "), std::string::npos) << program.output;
    EXPECT_EQ(program.output.find("Ended normally"), std::string::npos) << program.output;
}

} // namespace
