#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv) {
    // No display here: the dummy driver still gives a working software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // Pictures the tests wrote for themselves.
    std::error_code ignored;
    std::filesystem::remove_all("test-pictures/" + std::to_string(getpid()), ignored);
    return result;
}
