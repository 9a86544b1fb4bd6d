/*
 * Checks how the program picks between software rendering and SDL's own choice. The decision is a
 * function of gathered facts, so a table can describe machines that the test does not run on. Two
 * further tests touch the real process: one reads the facts from environment variables, the other
 * applies a choice and reads back SDL's hints.
 */
#include "engine/RendererChoice.h"

#include "EnvironmentVariable.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using Renderer = RendererChoice::Renderer;

struct Case {
    const char* what;
    RendererChoice::Facts facts;
    Renderer expected;
};

// Builds the facts by position. The last four are all bools, so swapping two of them would compile
// and quietly describe another machine.
RendererChoice::Facts facts(
    const char* player, const char* driver, bool forced, bool node, bool dri, bool vendor) {
    return { player, driver, forced, node, dri, vendor };
}

TEST(RendererChoice, SoftwareWhereTheOpenGlOnOfferIsASoftwareRasteriserAndThePlayerWins) {
    // The rows fix an order of rules. A renderer named by the player wins even over forced
    // software, and forced software wins over a working card. After that, x11 needs a device
    // together with direct rendering, or a vendor's OpenGL, while wayland needs just the device.
    // Other drivers are left to SDL.
    const Case cases[] = {
        { "a virtual X server: no direct rendering", facts("", "x11", false, false, false, false),
            Renderer::Software },
        { "an X server without direct rendering on a machine with a card",
            facts("", "x11", false, true, false, false), Renderer::Software },
        { "direct rendering but no device", facts("", "x11", false, false, true, false), Renderer::Software },
        { "a graphics card with direct rendering", facts("", "x11", false, true, true, false),
            Renderer::SdlDefault },
        { "a card whose vendor brings its own OpenGL", facts("", "x11", false, false, false, true),
            Renderer::SdlDefault },
        { "Mesa told to rasterise in software", facts("", "x11", true, true, true, false),
            Renderer::Software },
        { "Wayland with a device", facts("", "wayland", false, true, false, false), Renderer::SdlDefault },
        { "Wayland without one", facts("", "wayland", false, false, false, false), Renderer::Software },
        { "the dummy driver has only the software renderer", facts("", "dummy", false, false, false, false),
            Renderer::SdlDefault },
        { "another system's own drivers", facts("", "windows", false, false, false, false),
            Renderer::SdlDefault },
        { "the player asks for OpenGL on a virtual X server",
            facts("opengl", "x11", false, false, false, false), Renderer::SdlDefault },
        { "the player asks for software on a card", facts("software", "x11", false, true, true, false),
            Renderer::SdlDefault },
        { "the player asks for anything, even forced",
            facts("opengles2", "wayland", true, false, false, false), Renderer::SdlDefault },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendererChoice::choose(c.facts), c.expected) << c.what;
}

TEST(RendererChoice, ThePlayersRendererIsReadFromTheEnvironmentAndLeftToSdl) {
    EnvironmentVariable player("SDL_RENDER_DRIVER", "opengl");
    EnvironmentVariable forced("LIBGL_ALWAYS_SOFTWARE", "1");
    const RendererChoice::Facts gathered = RendererChoice::gather();
    // Only the facts set above are compared, because the rest depend on the machine running the
    // test. The choice does not depend on them, since the player's renderer decides first.
    EXPECT_EQ(gathered.playerRenderer, "opengl");
    EXPECT_TRUE(gathered.softwareForced);
    EXPECT_EQ(RendererChoice::choose(gathered), Renderer::SdlDefault);
}

TEST(RendererChoice, TheSoftwareChoiceSetsHintsThePlayersOwnVariablesOverride) {
    EnvironmentVariable acceleration("SDL_FRAMEBUFFER_ACCELERATION", "1");
    RendererChoice::apply(Renderer::Software);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "software");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "1") << "the player's variable wins";
    // Hints belong to the whole process, so they are reset to keep the software choice out of
    // later tests.
    SDL_ResetHints();
}

} // namespace
