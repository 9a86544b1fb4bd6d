/*
 * One stateless deleter serves four kinds of SDL handle: the pointer's type picks the matching
 * release call, and unique_ptr skips it for null.
 */
#pragma once

#include <SDL.h>

#include <memory>

// Releases the library's handles; lets std::unique_ptr own them.
struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

template <typename T> using SdlPtr = std::unique_ptr<T, SdlDeleter>;
