#pragma once

#include "tools/Picture.h"

// The full-window pictures: the start menu's scenes of the war and the battlefield's background.
// Every scene keeps light, calm sky where the menu writes its black title (from (370, 150)) and keeps
// its figures out of the column of buttons (x 535 to 765).
class SceneArt {
public:
    static constexpr int width = 1280;
    static constexpr int height = 800;
    static constexpr int sceneCount = 7;

    // Scene 1 to sceneCount.
    static Picture scene(int number);
    // A light, even meadow: plain cells show it through their red outlines, and the menus over it
    // write black text.
    static Picture battleback();
};
