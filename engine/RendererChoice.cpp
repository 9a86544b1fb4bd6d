#include "engine/RendererChoice.h"

#include <SDL.h>

#include <dlfcn.h>

#include <filesystem>

namespace {

std::string variable(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr ? value : "";
}

bool anyRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    return false;
}

// The X server's extensions, asked through the X library SDL has already loaded, on a connection of
// our own to the same display.
struct XExtensions {
    bool directRendering = false;
    bool vendorGl = false;
};

XExtensions askXServer() {
    XExtensions found;
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        library = dlopen("libX11.so.6", RTLD_LAZY);
    if (library == nullptr)
        return found;
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Query = int (*)(void*, const char*, int*, int*, int*);
    auto open = reinterpret_cast<Open>(dlsym(library, "XOpenDisplay"));
    auto close = reinterpret_cast<Close>(dlsym(library, "XCloseDisplay"));
    auto query = reinterpret_cast<Query>(dlsym(library, "XQueryExtension"));
    if (open != nullptr && close != nullptr && query != nullptr) {
        if (void* display = open(nullptr)) {
            int opcode = 0;
            int event = 0;
            int error = 0;
            found.directRendering = query(display, "DRI3", &opcode, &event, &error) != 0
                || query(display, "DRI2", &opcode, &event, &error) != 0;
            found.vendorGl = query(display, "NV-GLX", &opcode, &event, &error) != 0;
            close(display);
        }
    }
    dlclose(library);
    return found;
}

} // namespace

RendererChoice::Renderer RendererChoice::choose(const Facts& facts) {
    if (!facts.playerRenderer.empty())
        return Renderer::SdlDefault;
    // Without a desktop behind it SDL has only its software renderer anyway; elsewhere (Windows,
    // macOS) the OpenGL or Direct3D on offer is the system's own.
    if (facts.videoDriver == "x11") {
        if (facts.softwareForced)
            return Renderer::Software;
        if (facts.vendorGl)
            return Renderer::SdlDefault;
        return facts.directRendering && facts.renderNode ? Renderer::SdlDefault : Renderer::Software;
    }
    if (facts.videoDriver == "wayland" || facts.videoDriver == "kmsdrm")
        return facts.softwareForced || !facts.renderNode ? Renderer::Software : Renderer::SdlDefault;
    return Renderer::SdlDefault;
}

RendererChoice::Facts RendererChoice::gather() {
    Facts facts;
    facts.playerRenderer = variable("SDL_RENDER_DRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    facts.videoDriver = driver != nullptr ? driver : "";
    const std::string always = variable("LIBGL_ALWAYS_SOFTWARE");
    const std::string gallium = variable("GALLIUM_DRIVER");
    facts.softwareForced = (!always.empty() && always != "0" && always != "false") || gallium == "llvmpipe"
        || gallium == "softpipe" || gallium == "swr";
    facts.renderNode = anyRenderNode();
    if (facts.playerRenderer.empty() && facts.videoDriver == "x11" && !facts.softwareForced) {
        const XExtensions extensions = askXServer();
        facts.directRendering = extensions.directRendering;
        facts.vendorGl = extensions.vendorGl;
    }
    return facts;
}

void RendererChoice::apply(Renderer renderer) {
    if (renderer != Renderer::Software)
        return;
    // Normal priority: the player's own SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Otherwise SDL backs the window's framebuffer with an OpenGL texture all the same.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}
