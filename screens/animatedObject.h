#pragma once

#include "engine/DisplayableObject.h"
#include "graphics/ImageHandle.h"

// A picture that drives to the right across the bottom of the introduction and wraps at the edge.
class animatedObject final : public DisplayableObject {
public:
    // Placed so that the picture's bottom-right pixel is (right - 1, bottom - 1); x may be negative.
    animatedObject(BaseEngine* owner, int right, int bottom, int stepPixels, const char* picturePath);

    void draw() override;
    void update(int time) override;
    int nextChangeDue(int time) override;

    static constexpr int stepMillis = 40;
    static constexpr int windowWidth = 1280;

    int speed;
    int lastStepTime = 0;
    ImageHandle picture;

private:
    static constexpr int notDrawn = -2147483647 - 1;
    int drawnX = notDrawn; // where the last frame showed the picture
};
