#pragma once

#include "engine/DisplayableObjectContainer.h"
#include "engine/FilterPoints.h"
#include "engine/FontManager.h"
#include "engine/SdlDeleter.h"
#include "graphics/DrawingSurface.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

// The window, the main loop, event routing, timing and redraw bookkeeping. A game subclasses it and
// overrides the hooks it needs. The engine is also the last filter of every chain: it clips to the
// window and, during a partial redraw, to the dirty area.
class BaseEngine : public DisplayableObjectContainer, public FilterPoints {
public:
    // Where the millisecond tick and the window events come from; tests may replace both. A wait
    // takes the next event as soon as one comes, or returns 0 when the timeout (ms) runs out first.
    using TickSource = unsigned (*)();
    using EventSource = int (*)(SDL_Event*);
    using EventWait = int (*)(SDL_Event*, int timeoutMillis);

    static constexpr int emptyMin = 1073741823;
    static constexpr int emptyMax = -1073741823;
    static constexpr int updateMillis = 10;
    static constexpr int noChangeDue = DisplayableObject::noChangeDue;
    // An idle pass waits no longer than this even when nothing is due.
    static constexpr int longestWaitMillis = 1000;

    BaseEngine();
    ~BaseEngine() override;

    virtual void keyUp(int keyCode);
    virtual void keyDown(int keyCode);
    virtual void mouseMoved(int x, int y);
    virtual void mouseDown(int button, int x, int y);
    virtual void mouseUp(int button, int x, int y);
    virtual void mouseWheel(int x, int y, int which, unsigned timestamp);
    virtual void fingerEvent(int type, unsigned timestamp, std::int64_t touchId, std::int64_t fingerId,
        float x, float y, float dx, float dy, float pressure);
    virtual int initialiseContent();
    virtual void beforeShutdown();
    virtual void setupBackground();
    virtual void beforeObjectsDrawn();
    virtual void afterObjectsDrawn();
    virtual void passStart();
    virtual void preUpdate();
    virtual void postUpdate();
    virtual bool updateDue();
    virtual void renderFrame();
    virtual void paintBackground(unsigned colour);
    virtual int gameTime();
    virtual int initialiseObjects();
    virtual void drawObjects();
    virtual void updateObjects(int time);
    // The tick by which the next pass must start so that no change of the picture comes late: the
    // earliest change the objects say is due (never before the update gate opens), or noChangeDue.
    // A subclass whose hooks change the picture on time adds its own.
    virtual int nextChangeDue();

    int initialise(const char* title, int width, int height, const char* fontFile, int fontSize);
    int runMainLoop();
    // One pass of the main loop; false when a quit event ended it.
    bool runOnePass();
    void shutdown();
    bool dispatchEvent(const SDL_Event& event);
    static int keyIndex(int keyCode);
    bool isKeyDown(int keyCode) const;
    void requestFullRedraw();
    void requestRedrawArea(int x, int y, int width, int height);
    void setExitCode(int code);

    bool filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) final;

    void setTickSource(TickSource source) { tickSource = source; }
    // A source given without a wait is only ever polled, so the loop never blocks on it.
    void setEventSource(EventSource source, EventWait wait = nullptr) {
        eventSource = source;
        eventWait = wait;
    }
    SDL_Renderer* getRenderer() const { return renderer.get(); }
    SDL_Window* getWindow() const { return window.get(); }
    int framesPresented() const { return presentedFrames; }
    // Frames that uploaded and showed only their dirty area.
    int partialFramesPresented() const { return partialFrames; }

    bool keysToObjects = false;
    bool mouseToObjects = false;
    bool mouseDownClaimBackward = false;
    bool mouseDownClaimForward = false;
    bool redrawWholeScreen = true;
    int dirtyMinX = emptyMin;
    int dirtyMinY = emptyMin;
    int dirtyMaxX = emptyMax;
    int dirtyMaxY = emptyMax;
    int dirtyScreenMinX = emptyMin;
    int dirtyScreenMinY = emptyMin;
    int dirtyScreenMaxX = emptyMax;
    int dirtyScreenMaxY = emptyMax;
    int currentTick = 0;
    int timeOffset = 0;
    int nextUpdateTick = 0;
    int pausedAtTime = -1;
    int exitCode = -1;
    std::unique_ptr<unsigned char[]> keyStates;
    int windowWidth = 0;
    int windowHeight = 0;
    bool redrawNeeded = true;
    int lastMouseDownX = 0;
    int lastMouseDownY = 0;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    int lastMouseMoveX = 0;
    int lastMouseMoveY = 0;
    FontManager fonts;
    Font* defaultFont = nullptr; // owned by fonts
    DrawingSurface foreground;
    DrawingSurface background;

private:
    void resetDirtyArea();
    void convertPosition(int& x, int& y) const;
    // Scales a window too large for the desktop down to fit it.
    void fitWindowToDesktop();
    void toggleFullScreen();
    // The window has a new size: the whole picture is shown again.
    void windowChanged();
    template <typename Call> void offerToObjects(Call call);

    // How long a pass may wait for an event: until the next change is due, by the engine's clock.
    int millisUntilChange();
    // Uploads and shows the foreground: whole, or only the dirty area where the window shows the
    // picture at its own size.
    void presentFrame(bool whole);

    static unsigned sdlTicks();
    static int sdlPollEvent(SDL_Event* event);
    static int sdlWaitEvent(SDL_Event* event, int timeoutMillis);

    TickSource tickSource = &sdlTicks;
    EventSource eventSource = &sdlPollEvent;
    EventWait eventWait = &sdlWaitEvent;
    bool lastPassIdle = false; // it handled no event and rendered nothing
    int presentedFrames = 0;
    int partialFrames = 0;
    // SDL's software renderer draws straight onto the window's framebuffer, which can be shown in part.
    bool softwareRenderer = false;
    // The window's shape differs from the picture's: black borders are cleared on each frame.
    bool letterboxed = false;
    bool refitWhenShown = false;
    // Where the window opens when the desktop has room for it.
    static constexpr int windowX = 10;
    static constexpr int windowY = 40;

    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> screenTexture;
    SdlPtr<SDL_Surface> foregroundPixels;
    SdlPtr<SDL_Surface> backgroundPixels;
};
