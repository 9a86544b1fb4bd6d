#pragma once

#include <string>

// Which of SDL's renderers draws the window. SDL's OpenGL renderer is the fast one on a graphics card,
// but where the OpenGL on offer is a software rasteriser (Mesa's llvmpipe on a machine without a
// card, or under a virtual X server) it spends several cores on threads that rasterise one textured
// quad a frame; SDL's software renderer then copies the same pixels onto the window for a fraction of
// that. The player's own SDL_RENDER_DRIVER always wins.
class RendererChoice final {
public:
    // What the choice depends on, gathered from the environment and the display.
    struct Facts {
        std::string playerRenderer; // SDL_RENDER_DRIVER as the player set it, empty when unset
        std::string videoDriver; // SDL's video driver: x11, wayland, dummy, windows, ...
        bool softwareForced = false; // LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER naming a rasteriser
        bool renderNode = false; // a graphics device for direct rendering (/dev/dri/renderD*)
        bool directRendering = false; // the X server lets clients render on the device (DRI2, DRI3)
        bool vendorGl = false; // the X server carries a vendor's own OpenGL (NV-GLX)
    };

    enum class Renderer {
        SdlDefault, // SDL's own first choice, or the player's
        Software, // SDL's software renderer on the window's own framebuffer
    };

    static Renderer choose(const Facts& facts);
    // The facts of this process, once SDL's video has started.
    static Facts gather();
    // Sets SDL's hints for the choice; SDL_CreateRenderer(window, -1, 0) then makes that renderer.
    static void apply(Renderer renderer);
};
