#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // No display here: the dummy driver still gives a working software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
