#include "screens/MessageLines.h"

#include "engine/Font.h"
#include "game/GameFolders.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace {

constexpr const char* ellipsis = "...";

std::vector<std::string> wordsOf(const std::string& line) {
    std::vector<std::string> words;
    std::string::size_type start = 0;
    while (start <= line.size()) {
        const std::string::size_type space = std::min(line.find(' ', start), line.size());
        if (space > start)
            words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

// The word with its first and last characters around "...", keep of them in all.
std::string keepEnds(const std::string& word, std::size_t keep) {
    const std::size_t tail = keep / 2;
    return word.substr(0, keep - tail) + ellipsis + word.substr(word.size() - tail);
}

// The words in lines of at most width, each line as full as the next word allows.
std::vector<std::string> wrapped(
    const std::vector<std::string>& words, int width, const MessageLines::Measure& measure) {
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (!lines.empty() && measure(lines.back() + " " + word) <= width)
            lines.back() += " " + word;
        else
            lines.push_back(word);
    }
    return lines;
}

} // namespace

std::string MessageLines::withShownPaths(const std::string& line) {
    for (std::string::size_type at = 0; at < line.size(); ++at) {
        if (line[at] != '/' || (at > 0 && line[at - 1] != ' '))
            continue;
        // shownPath changes only the start of what it is given, so the rest of the line may follow.
        const std::string rest = line.substr(at);
        const std::string path = GameFolders::shownPath(rest);
        if (path != rest)
            return line.substr(0, at) + withShownPaths(path);
    }
    return line;
}

std::string MessageLines::shortened(const std::string& word, int width, const Measure& measure) {
    if (word.size() <= 2 || measure(word) <= width)
        return word;
    // The most characters kept that still fit; fewer always fit at least as well.
    std::size_t fits = 2;
    std::size_t tooMany = word.size();
    while (tooMany - fits > 1) {
        const std::size_t keep = (fits + tooMany) / 2;
        if (measure(keepEnds(word, keep)) <= width)
            fits = keep;
        else
            tooMany = keep;
    }
    return keepEnds(word, fits);
}

std::vector<std::string> MessageLines::fit(
    const std::string& line, int width, int maxLines, const Measure& measure) {
    std::vector<std::string> whole = wordsOf(withShownPaths(line));
    // The reason, after the last word that ends in ":", stays on one line when it fits in one.
    std::size_t reason = whole.size();
    for (std::size_t i = whole.size(); i-- > 0 && reason == whole.size();)
        if (whole[i].back() == ':' && i + 1 < whole.size())
            reason = i + 1;
    if (reason < whole.size()) {
        std::string joined = whole[reason];
        for (std::size_t i = reason + 1; i < whole.size(); ++i)
            joined += " " + whole[i];
        if (measure(joined) <= width) {
            whole.resize(reason + 1);
            whole[reason] = joined;
        } else {
            reason = whole.size();
        }
    }
    std::vector<std::string> words;
    std::vector<std::size_t> kept; // characters a word keeps; 0 for the reason, which keeps all
    for (std::size_t i = 0; i < whole.size(); ++i) {
        words.push_back(i == reason ? whole[i] : shortened(whole[i], width, measure));
        kept.push_back(i == reason         ? 0
                : words.back() == whole[i] ? whole[i].size()
                                           : words.back().size() - 3);
    }
    std::vector<std::string> lines = wrapped(words, width, measure);
    while (static_cast<int>(lines.size()) > maxLines) {
        // The widest word that can still give up characters gives up a quarter of those it keeps.
        std::size_t widest = words.size();
        for (std::size_t i = 0; i < words.size(); ++i)
            if (kept[i] > 16 && (widest == words.size() || measure(words[i]) > measure(words[widest])))
                widest = i;
        if (widest == words.size())
            break;
        kept[widest] = kept[widest] * 3 / 4;
        words[widest] = keepEnds(whole[widest], kept[widest]);
        lines = wrapped(words, width, measure);
    }
    if (maxLines < 1)
        return {};
    if (static_cast<int>(lines.size()) > maxLines) {
        // Only many short words are left: the last line that fits ends with "...".
        lines.resize(static_cast<std::size_t>(maxLines));
        std::string& last = lines.back();
        while (!last.empty() && measure(last + ellipsis) > width)
            last.pop_back();
        last += ellipsis;
    }
    return lines;
}

std::vector<std::string> MessageLines::fit(const std::string& line, int width, int maxLines, Font* font) {
    return fit(line, width, maxLines, [font](const std::string& text) {
        int textWidth = 0;
        int textHeight = 0;
        if (font == nullptr || font->handle() == nullptr
            || TTF_SizeText(font->handle(), text.c_str(), &textWidth, &textHeight) != 0)
            return 0;
        return textWidth;
    });
}
