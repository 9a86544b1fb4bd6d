#pragma once

#include "engine/DisplayableObject.h"

#include <string>

class Font;

// The one-line text field of the name screens: collects key codes into text and draws it in the box.
class EnterStringObject final : public DisplayableObject {
public:
    explicit EnterStringObject(BaseEngine* owner);

    void draw() override;
    void update(int time) override;
    void keyDown(int keyCode) override;
    int nextChangeDue(int time) override { return changed ? time : noChangeDue; }

    static constexpr int textX = 450;
    static constexpr int textY = 300;

    std::string text;
    Font* font; // owned by the engine's font list
    bool changed = true; // since the last update: the first update shows the field
};
