#pragma once

#include <climits>

class BaseEngine;

// Everything that is drawn, updated or offered input through the engine's object array.
class DisplayableObject {
public:
    DisplayableObject(
        int xStart, int yStart, BaseEngine* owner, int objectWidth, int objectHeight, bool topLeft);
    DisplayableObject(BaseEngine* owner, int objectWidth, int objectHeight, bool topLeft);
    virtual ~DisplayableObject() = default;

    DisplayableObject(const DisplayableObject&) = delete;
    DisplayableObject& operator=(const DisplayableObject&) = delete;

    virtual void draw();
    virtual void update(int time);
    virtual int notify(int code, int a, int b);
    virtual bool deleteWhenRemoved();
    virtual bool containsPoint(int px, int py);
    virtual void keyUp(int keyCode);
    virtual void keyDown(int keyCode);
    virtual void mouseMoved(int px, int py);
    virtual void mouseDown(int button, int px, int py);
    virtual void mouseUp(int button, int px, int py);
    virtual bool claimMouseDown(int button, int px, int py);
    // The game time of the next update that changes what the object draws, given the time of the last
    // one; a time not after it means the next update, and noChangeDue that only input changes it. An
    // object that does not know says the next update, as every object was updated before.
    virtual int nextChangeDue(int time);

    static constexpr int noChangeDue = INT_MAX;

    void clampToWindow();
    void requestFullRedraw();
    void redrawOwnArea();
    bool overlapsDirtyArea() const;

    BaseEngine* engine; // not owned
    int x;
    int y;
    int drawOffsetX;
    int drawOffsetY;
    int width;
    int height;
    unsigned colour = 0xFF00FF;
    bool visible = true;
    bool handledThisPass = false;
};
