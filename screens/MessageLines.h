#pragma once

#include <functional>
#include <string>
#include <vector>

class Font;

// A console line made to fit a screen's width in a few lines, its reason kept whole: the player's
// home folder written as ~, a word too wide for the space (a long name or path) shortened in its
// middle with "...", and the words wrapped at spaces onto the next line.
class MessageLines final {
public:
    // The width of a text in pixels.
    using Measure = std::function<int(const std::string& text)>;

    // At most maxLines lines, none wider than width where any text can be. When wrapping alone needs
    // more lines, the widest words are shortened further, so that the short words of the reason stay.
    static std::vector<std::string> fit(
        const std::string& line, int width, int maxLines, const Measure& measure);
    // Measured in that font as the surfaces draw it; a font that did not open measures nothing.
    static std::vector<std::string> fit(const std::string& line, int width, int maxLines, Font* font);

    // Every path in the line, one starting at its start or after a space, as GameFolders::shownPath
    // shows it.
    static std::string withShownPaths(const std::string& line);
    // The word with only its first and last characters around "...", as many as fit in width; at
    // least one at each end.
    static std::string shortened(const std::string& word, int width, const Measure& measure);
};
