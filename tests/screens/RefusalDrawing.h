#pragma once

#include "ScreenTest.h"

#include "graphics/ImageManager.h"
#include "screens/MessageLines.h"
#include "screens/TextEntryState.h"

#include <string>
#include <vector>

// What a name screen drew for its refusal: the lines MessageLines makes of the console line, each at
// its place under the box in the refusal's colour; the end of the console line after its last ": ",
// the reason, whole on the last line; and the battle picture untouched along the window's right edge,
// where a line too long would have run off.
inline void expectRefusalDrawn(BaseEngine& engine, const std::string& message) {
    Font* font = engine.fonts.getFont("Cornerstone Regular.ttf", TextEntryState::messagePoints);
    const std::vector<std::string> lines = MessageLines::fit(message,
        engine.windowWidth - 360 - TextEntryState::messageMargin, TextEntryState::messageLines, font);
    ASSERT_GE(lines.size(), 1u);
    ASSERT_LE(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(
            textAt(engine.background, 360, 360 + static_cast<int>(i) * TextEntryState::messageLineHeight,
                lines[i].c_str(), font, TextEntryState::messageColour))
            << "line " << i;
    const std::string reason = message.substr(message.rfind(": ") + 2);
    ASSERT_GE(lines.back().size(), reason.size());
    EXPECT_EQ(lines.back().substr(lines.back().size() - reason.size()), reason) << lines.back();
    const ImageHandle picture = ImageManager::loadImage("images/battleback.jpg", false);
    int touched = 0;
    for (int y = 360; y < 360 + 2 * TextEntryState::messageLineHeight; ++y)
        for (int x = engine.windowWidth - TextEntryState::messageMargin; x < engine.windowWidth; ++x)
            if ((engine.background.rawGetPixel(x, y) & 0xFFFFFF) != picture.pixel(x, y))
                ++touched;
    EXPECT_EQ(touched, 0) << "pixels drawn at the window's right edge";
}
