#pragma once

#include <memory>
#include <span>
#include <vector>

class BaseEngine;
class DisplayableObject;
class ImageHandle;
struct ButtonPlace;

// What the screens around the battle build alike: their background and their object array.
class ScreenSetUp final {
public:
    static constexpr const char* fontFile = "Cornerstone Regular.ttf";
    static constexpr unsigned lightGreen = 0xC1FFC1;

    // Light green under the battle picture, drawn whole at (0, 0).
    static void paintBattleBackground(BaseEngine& engine);
    // The same with a picture the caller keeps.
    static void paintBattleBackground(BaseEngine& engine, const ImageHandle& picture);
    // Text on the background surface in the menus' font at that size.
    static void writeText(BaseEngine& engine, int x, int y, const char* text, unsigned colour, int points);
    // The array made exactly as long as objects and holding them in order, each visible; it owns them.
    static void storeObjects(BaseEngine& engine, std::vector<std::unique_ptr<DisplayableObject>> objects);
    // The same for a screen that shows only buttons.
    static void storeButtons(BaseEngine& engine, std::span<const ButtonPlace> places);
};
