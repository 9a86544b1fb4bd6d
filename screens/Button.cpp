/*
 * Paints the border colour over the whole area first, then the face inset by 15 pixels at the
 * sides and 10 above and below, then the label.
 */
#include "screens/Button.h"

#include "engine/BaseEngine.h"

Button::Button(
    int left, int top, BaseEngine* owner, int buttonWidth, int buttonHeight, const char* text, bool topLeft)
    : DisplayableObject(left, top, owner, buttonWidth, buttonHeight, topLeft)
    , label(text) {
}

void Button::draw() {
    DrawingSurface& surface = engine->foreground;
    surface.drawRectangle(x, y, x + width, y + height, borderColour);
    surface.drawRectangle(x + 15, y + 10, x + width - 15, y + height - 10, faceColour);
    surface.drawText(x + 30, y + 25, label, 0, nullptr);
}
