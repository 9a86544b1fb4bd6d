#pragma once

#include "engine/DisplayableObject.h"

// A labelled two-coloured rectangle. It only draws itself: screens hit-test their own constants.
class Button final : public DisplayableObject {
public:
    Button(int left, int top, BaseEngine* owner, int buttonWidth, int buttonHeight, const char* text,
        bool topLeft);

    void draw() override;
    // A button looks the same until its screen goes.
    int nextChangeDue(int) override { return noChangeDue; }

    // Whether (px, py) hits the button whose top-left is (left, top): both edges count.
    static constexpr bool hit(int left, int top, int buttonWidth, int buttonHeight, int px, int py) {
        return px >= left && px <= left + buttonWidth && py >= top && py <= top + buttonHeight;
    }

    const char* label; // not owned: always a string literal

    static constexpr unsigned borderColour = 0x0F0054;
    static constexpr unsigned faceColour = 0xF36C21;
};
