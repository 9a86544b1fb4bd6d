#pragma once

#include <SDL.h>

// Where the window opens. It keeps its own size and place when the desktop has room for it and its
// frame; on a smaller desktop it is scaled down, keeping its shape, to the largest size whose frame
// fits, and centred there.
class WindowPlace final {
public:
    struct Frame {
        int top = 0;
        int left = 0;
        int bottom = 0;
        int right = 0;
    };

    // desktop is the usable area of the screen (without panels); wanted the window's own place and
    // size, inside its frame.
    static SDL_Rect choose(const SDL_Rect& desktop, const Frame& frame, const SDL_Rect& wanted);
};
