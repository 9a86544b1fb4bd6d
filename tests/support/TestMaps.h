#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

// Map files made on the spot for battles in tests, in the test folder's own maps/.
namespace testMaps {

constexpr int columns = 32;
constexpr int rows = 18;

struct Layout {
    std::array<int, columns * rows> terrain {};
    std::array<int, columns * rows> troops {};

    Layout& put(int column, int row, int terrainCode, int troopCode) {
        terrain[static_cast<size_t>(row * columns + column)] = terrainCode;
        troops[static_cast<size_t>(row * columns + column)] = troopCode;
        return *this;
    }
    Layout& troop(int column, int row, int troopCode) {
        troops[static_cast<size_t>(row * columns + column)] = troopCode;
        return *this;
    }
};

// The customary layout: 18 lines of 32 words such as [3,0].
inline std::string text(const Layout& layout) {
    std::string out;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto cell = static_cast<size_t>(row * columns + column);
            out += '[';
            out += static_cast<char>('0' + layout.terrain[cell]);
            out += ',';
            out += static_cast<char>('0' + layout.troops[cell]);
            out += column + 1 < columns ? "] " : "]";
        }
        out += '\n';
    }
    return out;
}

// Writes the map into maps/ under a name of this test process, and answers that name.
inline std::string write(const std::string& name, const Layout& layout) {
    const std::string fileName = "test-" + std::to_string(getpid()) + "-" + name;
    std::ofstream("maps/" + fileName, std::ios::binary) << text(layout);
    return fileName;
}

inline void remove(const std::string& fileName) {
    std::filesystem::remove("maps/" + fileName);
}

} // namespace testMaps
