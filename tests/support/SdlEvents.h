#pragma once

#include <SDL.h>

// Puts events on SDL's queue, as the window would, for the next main-loop pass.
namespace sdlEvents {

inline void pushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

inline void keyDown(SDL_Keycode key) {
    pushKey(SDL_KEYDOWN, key);
}
inline void keyUp(SDL_Keycode key) {
    pushKey(SDL_KEYUP, key);
}

inline void mouseButton(Uint32 type, int x, int y, Uint8 button) {
    SDL_Event event {};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
    SDL_PushEvent(&event);
}

inline void mouseDown(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    mouseButton(SDL_MOUSEBUTTONDOWN, x, y, button);
}
inline void mouseUp(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    mouseButton(SDL_MOUSEBUTTONUP, x, y, button);
}

// A press at a place in the window, as the pointer would give it: SDL's renderer turns it into the
// picture's own coordinates before the engine sees it.
inline void mouseDownInWindow(SDL_Window* window, int x, int y) {
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.windowID = SDL_GetWindowID(window);
    event.button.x = x;
    event.button.y = y;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
}

// Steps of the wheel, positive away from the player.
inline void mouseWheel(int steps) {
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    SDL_PushEvent(&event);
}

inline void mouseMove(int x, int y) {
    SDL_Event event {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

inline void quit() {
    SDL_Event event {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Drops whatever the window itself queued (shown, exposed, focus), so a test sees only its own events.
inline void drain() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace sdlEvents
