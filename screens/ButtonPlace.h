#pragma once

#include "screens/Button.h"

#include <memory>

// Where a screen puts one of its buttons: the same constants build the button and hit-test clicks.
struct ButtonPlace {
    const char* label;
    int left;
    int top;
    int width;
    int height;

    constexpr bool hits(int px, int py) const { return Button::hit(left, top, width, height, px, py); }
    std::unique_ptr<Button> make(BaseEngine* owner) const {
        return std::make_unique<Button>(left, top, owner, width, height, label, true);
    }
};
