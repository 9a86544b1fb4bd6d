#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A decoded picture: its size and its pixels, row by row from the top, as 0xAARRGGBB values.
class RawImageData final {
public:
    explicit RawImageData(std::string picturePath);

    // Decodes the file, turned by quarterTurns and cropped by the four margins. False when the file
    // cannot be decoded or the pixels cannot be held.
    bool loadFromFile(const std::string& file, int quarterTurns, int top, int bottom, int left, int right);

    std::uint32_t pixelAt(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    const std::uint32_t* row(int y) const {
        return pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(width);
    }

    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint32_t[]> pixels;
    const std::string path;

private:
    // Sets the size and allocates the pixels, or false when they cannot be held.
    bool allocate(int newWidth, int newHeight);
};
