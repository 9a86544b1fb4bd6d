#pragma once

#include <climits>

// One screen of the game. The battle engine forwards its hooks and input to the current screen;
// every operation does nothing unless a screen overrides it.
class State {
public:
    virtual ~State() = default;
    virtual void setupBackground() { }
    virtual void initialiseObjects() { }
    virtual void mouseDown(int /*button*/, int /*x*/, int /*y*/) { }
    virtual void preUpdate() { }
    virtual void postUpdate() { }
    virtual void keyDown(int /*keyCode*/) { }
    // Steps of the mouse wheel, positive away from the player.
    virtual void mouseWheel(int /*steps*/) { }
    // The engine tick at which a hook of the screen next changes the picture by itself, given the
    // tick of the last pass; INT_MAX when only input changes it.
    virtual int nextChangeDue(int /*tick*/) const { return INT_MAX; }
    // After the objects are drawn on a frame: what the screen shows over them.
    virtual void afterObjectsDrawn() { }
};
