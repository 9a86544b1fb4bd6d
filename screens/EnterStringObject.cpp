#include "screens/EnterStringObject.h"

#include "engine/BaseEngine.h"
#include "screens/ScreenSetUp.h"

namespace {

constexpr int firstTypedKey = 32; // the space bar
constexpr int lastTypedKey = 122; // z
constexpr int backspaceKey = 8;

} // namespace

EnterStringObject::EnterStringObject(BaseEngine* owner)
    : DisplayableObject(owner, 0, 0, true)
    , font(owner->fonts.getFont(ScreenSetUp::fontFile, 24)) {
}

void EnterStringObject::draw() {
    if (text.empty())
        return;
    engine->foreground.drawText(textX, textY, text.c_str(), 0, font);
}

void EnterStringObject::update(int) {
    // Only a changed text needs a new frame: an untouched name screen then leaves the processor alone.
    if (!changed)
        return;
    changed = false;
    requestFullRedraw();
}

void EnterStringObject::keyDown(int keyCode) {
    if (keyCode >= firstTypedKey && keyCode <= lastTypedKey) {
        text.push_back(static_cast<char>(keyCode));
        changed = true;
    } else if (keyCode == backspaceKey && !text.empty()) {
        text.pop_back();
        changed = true;
    }
}
