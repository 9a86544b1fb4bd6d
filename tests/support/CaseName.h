#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A parameterised case's name made from the words that describe it: GoogleTest takes only letters,
// digits and underscores, so every other character becomes an underscore.
inline std::string caseName(std::string_view words) {
    std::string name(words);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
