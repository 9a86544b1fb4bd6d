#pragma once

#include <string>

// One page with every picture of the catalogue at its own size, for review. Key pixels show as a
// grey checkerboard so the transparent parts stand out.
class ContactSheet {
public:
    static void write(const std::string& path);
};
