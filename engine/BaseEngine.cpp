#include "engine/BaseEngine.h"

#include "engine/RendererChoice.h"
#include "engine/WindowPlace.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool exitActionsRegistered = false;
bool startFailed = false;

void printEndedNormally() {
    if (startFailed)
        return;
    std::printf("Ended normally\n");
    std::fflush(stdout);
}

void quitSdl() {
    SDL_Quit();
}
void quitTtf() {
    TTF_Quit();
}

// One console line for a library call that failed; the program cannot go on without it.
int reportStartFailure(const char* what) {
    std::printf("Unable to %s: %s\n", what, SDL_GetError());
    std::fflush(stdout);
    startFailed = true;
    return 1;
}

// Video drivers whose queue SDL can wait on; on the others its wait sleeps a millisecond at a time.
bool driverBlocksOnWait() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    for (const char* blocking : { "x11", "wayland", "windows", "cocoa" })
        if (SDL_strcmp(driver, blocking) == 0)
            return true;
    return false;
}

// Where the driver puts no events of its own (dummy, offscreen), every event is pushed through SDL's
// queue, which tells this watch: the wait then blocks on the semaphore until one comes.
SDL_sem* eventArrived = nullptr;
bool waitBlocks = true;

int signalArrival(void*, SDL_Event* event) {
    // SDL puts a mark of its own on the queue each time it is polled, and takes it off again.
    if (event->type != SDL_POLLSENTINEL)
        SDL_SemPost(eventArrived);
    return 0;
}

} // namespace

BaseEngine::BaseEngine()
    : foreground(this)
    , background(this) {
}

BaseEngine::~BaseEngine() = default;

unsigned BaseEngine::sdlTicks() {
    return SDL_GetTicks();
}

int BaseEngine::sdlPollEvent(SDL_Event* event) {
    return SDL_PollEvent(event);
}

int BaseEngine::sdlWaitEvent(SDL_Event* event, int timeoutMillis) {
    if (waitBlocks || eventArrived == nullptr)
        return SDL_WaitEventTimeout(event, timeoutMillis);
    // SDL tells its watchers before it puts the event on the queue, so a signal can come before its
    // event: one taken with the queue still empty means an event on its way from another thread.
    bool signalled = false;
    while (SDL_SemTryWait(eventArrived) == 0)
        signalled = true;
    if (SDL_PollEvent(event) != 0)
        return 1;
    if (!signalled && SDL_SemWaitTimeout(eventArrived, static_cast<Uint32>(timeoutMillis)) != 0)
        return SDL_PollEvent(event);
    for (int tries = 0; tries < 20; ++tries) {
        if (SDL_PollEvent(event) != 0)
            return 1;
        SDL_Delay(1);
    }
    return 0;
}

void BaseEngine::keyUp(int) {
}
void BaseEngine::keyDown(int) {
}
void BaseEngine::mouseMoved(int, int) {
}
void BaseEngine::mouseDown(int, int, int) {
}
void BaseEngine::mouseUp(int, int, int) {
}
void BaseEngine::mouseWheel(int, int, int, unsigned) {
}
void BaseEngine::fingerEvent(int, unsigned, std::int64_t, std::int64_t, float, float, float, float, float) {
}

int BaseEngine::initialiseContent() {
    initialiseObjects();
    setupBackground();
    return 0;
}

void BaseEngine::beforeShutdown() {
}
void BaseEngine::setupBackground() {
    paintBackground(0xFFFF00);
}
void BaseEngine::beforeObjectsDrawn() {
}
void BaseEngine::afterObjectsDrawn() {
}
void BaseEngine::passStart() {
}
void BaseEngine::preUpdate() {
}
void BaseEngine::postUpdate() {
}

bool BaseEngine::updateDue() {
    if (currentTick < nextUpdateTick)
        return false;
    nextUpdateTick = currentTick + updateMillis;
    return true;
}

void BaseEngine::renderFrame() {
    if (!redrawNeeded)
        return;
    foreground.lockSurface();
    if (redrawWholeScreen)
        foreground.copyEntireSurface(background);
    else
        foreground.copyRectangleFrom(background, dirtyScreenMinX, dirtyScreenMinY,
            dirtyScreenMaxX - dirtyScreenMinX, dirtyScreenMaxY - dirtyScreenMinY);
    beforeObjectsDrawn();
    drawObjects();
    afterObjectsDrawn();
    foreground.unlockSurface();

    if (screenTexture)
        presentFrame(redrawWholeScreen);

    redrawNeeded = false;
    redrawWholeScreen = false;
    contentsChangedSinceFrame = false;
    resetDirtyArea();
}

void BaseEngine::presentFrame(bool whole) {
    SDL_Rect part { 0, 0, windowWidth, windowHeight };
    if (!whole) {
        const SDL_Rect dirty { dirtyScreenMinX, dirtyScreenMinY, dirtyScreenMaxX - dirtyScreenMinX + 1,
            dirtyScreenMaxY - dirtyScreenMinY + 1 };
        whole = SDL_IntersectRect(&dirty, &part, &part) == SDL_FALSE;
    }
    const SDL_Surface* pixels = foreground.pixelSurface;
    if (whole) {
        SDL_UpdateTexture(screenTexture.get(), nullptr, pixels->pixels, pixels->pitch);
    } else {
        // The rest of the texture still holds the same pixels as the foreground.
        const auto* start
            = static_cast<const unsigned char*>(pixels->pixels) + part.y * pixels->pitch + part.x * 4;
        SDL_UpdateTexture(screenTexture.get(), &part, start, pixels->pitch);
    }
    // Shown at its own size, the software renderer's window keeps every pixel outside the part: only
    // the part is copied and sent to the display. Elsewhere the whole picture is drawn again.
    int shownWidth = 0;
    int shownHeight = 0;
    SDL_GetRendererOutputSize(renderer.get(), &shownWidth, &shownHeight);
    if (!whole && softwareRenderer && !letterboxed && shownWidth == windowWidth
        && shownHeight == windowHeight) {
        SDL_RenderCopy(renderer.get(), screenTexture.get(), &part, &part);
        SDL_RenderFlush(renderer.get());
        SDL_UpdateWindowSurfaceRects(window.get(), &part, 1);
        ++partialFrames;
    } else {
        if (letterboxed)
            SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), screenTexture.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
    }
    ++presentedFrames;
}

void BaseEngine::paintBackground(unsigned colour) {
    if (background.pixelSurface == nullptr)
        return;
    SDL_Rect whole { 0, 0, background.pixelSurface->w, background.pixelSurface->h };
    SDL_FillRect(background.pixelSurface, &whole, colour);
}

int BaseEngine::gameTime() {
    return (pausedAtTime >= 0 ? pausedAtTime : currentTick) - timeOffset;
}

int BaseEngine::initialiseObjects() {
    clearObjects(true);
    return 0;
}

void BaseEngine::drawObjects() {
    walkObjects([](DisplayableObject& object) { object.draw(); });
}

void BaseEngine::updateObjects(int time) {
    walkObjects([time](DisplayableObject& object) { object.update(time); });
    // An object gone from the array, or back in it as it was, asks for no frame itself.
    if (contentsChangedSinceFrame)
        requestFullRedraw();
}

int BaseEngine::nextChangeDue() {
    const int time = gameTime();
    std::int64_t due = contentsChangedSinceFrame ? time : noChangeDue;
    for (DisplayableObject* object : objects)
        if (object != nullptr)
            due = std::min<std::int64_t>(due, object->nextChangeDue(time));
    if (due == noChangeDue)
        return noChangeDue;
    std::int64_t tick = nextUpdateTick;
    if (due > time) {
        // A stopped game clock brings no change of its own.
        if (pausedAtTime >= 0)
            return noChangeDue;
        tick = std::max<std::int64_t>(tick, due + timeOffset);
    }
    return static_cast<int>(std::min<std::int64_t>(tick, noChangeDue));
}

int BaseEngine::initialise(const char* title, int width, int height, const char* fontFile, int fontSize) {
    windowWidth = width;
    windowHeight = height;

    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        startFailed = true;
        return 1;
    }
    // Registered once per process; they run in reverse order at exit.
    if (!exitActionsRegistered) {
        exitActionsRegistered = true;
        std::atexit(printEndedNormally);
        std::atexit(quitSdl);
        if (TTF_WasInit() == 0)
            TTF_Init();
        std::atexit(quitTtf);
    } else if (TTF_WasInit() == 0) {
        TTF_Init();
    }

    fonts.openAll();
    if (fontFile != nullptr && fontFile[0] != '\0')
        defaultFont = fonts.getFont(fontFile, fontSize);

    window.reset(SDL_CreateWindow(title, windowX, windowY, windowWidth, windowHeight, SDL_WINDOW_RESIZABLE));
    if (!window)
        return reportStartFailure("create the window");
    RendererChoice::apply(RendererChoice::choose(RendererChoice::gather()));
    renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer)
        return reportStartFailure("create the renderer");
    SDL_RendererInfo info {};
    softwareRenderer = SDL_GetRendererInfo(renderer.get(), &info) == 0 && info.name != nullptr
        && SDL_strcmp(info.name, "software") == 0;
    waitBlocks = driverBlocksOnWait();
    if (!waitBlocks) {
        if (eventArrived == nullptr)
            eventArrived = SDL_CreateSemaphore(0);
        // Once per start of SDL: SDL_Quit forgets the watches.
        SDL_DelEventWatch(&signalArrival, nullptr);
        SDL_AddEventWatch(&signalArrival, nullptr);
    }
    // After the renderer, which may make the window anew in its first place.
    fitWindowToDesktop();
    // The picture keeps its size whatever the window's: the renderer scales it to fit, keeping its
    // shape, and gives mouse positions back in the picture's own coordinates.
    SDL_RenderSetLogicalSize(renderer.get(), windowWidth, windowHeight);
    screenTexture.reset(SDL_CreateTexture(
        renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, windowWidth, windowHeight));
    if (!screenTexture)
        return reportStartFailure("create the screen texture");
    // Smooth when scaled; at the picture's own size every pixel is copied as it is.
    SDL_SetTextureScaleMode(screenTexture.get(), SDL_ScaleModeLinear);
    windowChanged();

    foregroundPixels.reset(SDL_CreateRGBSurface(
        0, windowWidth, windowHeight, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    backgroundPixels.reset(SDL_CreateRGBSurface(
        0, windowWidth, windowHeight, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    if (!foregroundPixels || !backgroundPixels)
        return reportStartFailure("create the drawing surfaces");
    foreground.pixelSurface = foregroundPixels.get();
    background.pixelSurface = backgroundPixels.get();

    keyStates = std::make_unique<unsigned char[]>(256);
    initialiseContent();
    return 0;
}

int BaseEngine::millisUntilChange() {
    const std::int64_t left = static_cast<std::int64_t>(nextChangeDue()) - static_cast<int>(tickSource());
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, longestWaitMillis));
}

bool BaseEngine::runOnePass() {
    passStart();
    SDL_Event event;
    int got = 0;
    // After a pass with nothing to do, sleep until an event comes or the next change of the picture is
    // due, so that an untouched screen leaves the processor alone. An event that ends the wait is this pass's
    // first. SDL's own wait counts SDL's milliseconds: against a replaced clock it would only stall the pass.
    const bool mayWait = eventWait != nullptr && (eventWait != &sdlWaitEvent || tickSource == &sdlTicks);
    if (lastPassIdle && mayWait) {
        const int timeout = millisUntilChange();
        if (timeout > 0)
            got = eventWait(&event, timeout);
    }
    if (got == 0)
        got = eventSource(&event);
    const bool handled = got != 0;
    while (got != 0) {
        if (!dispatchEvent(event))
            return false;
        got = eventSource(&event);
    }
    preUpdate();
    currentTick = static_cast<int>(tickSource());
    if (updateDue())
        updateObjects(gameTime());
    postUpdate();
    const bool rendering = redrawNeeded;
    renderFrame();
    lastPassIdle = !handled && !rendering;
    return true;
}

int BaseEngine::runMainLoop() {
    while (exitCode == -1)
        if (!runOnePass())
            return 0;
    return 0;
}

void BaseEngine::shutdown() {
    beforeShutdown();
    keyStates.reset();
}

void BaseEngine::fitWindowToDesktop() {
    // The dummy driver's desktop is made up, with no screen behind it: fitting to it would only
    // scale every frame of the tests.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "dummy") == 0)
        return;
    const int display = SDL_GetWindowDisplayIndex(window.get());
    SDL_Rect desktop;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &desktop) != 0)
        return;
    WindowPlace::Frame frame;
    if (SDL_GetWindowBordersSize(window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = {};
    // A window manager tells the frame only once the window is on screen: then it is fitted again.
    refitWhenShown = frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0;
    const SDL_Rect place
        = WindowPlace::choose(desktop, frame, { windowX, windowY, windowWidth, windowHeight });
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    if (place.w == width && place.h == height)
        return;
    SDL_SetWindowSize(window.get(), place.w, place.h);
    SDL_SetWindowPosition(window.get(), place.x, place.y);
}

void BaseEngine::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // The new size arrives as a window event, like any other.
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void BaseEngine::windowChanged() {
    if (renderer) {
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer.get(), &viewport);
        letterboxed = viewport.x != 0 || viewport.y != 0;
        // An OpenGL driver may take up a window's new size only at the next present: one empty frame
        // makes sure the picture that follows is drawn at the size the window now has.
        SDL_RenderClear(renderer.get());
        SDL_RenderPresent(renderer.get());
    }
    requestFullRedraw();
}

void BaseEngine::convertPosition(int& x, int& y) const {
    if (foreground.filter != nullptr) {
        x = foreground.filter->toVirtualX(x);
        y = foreground.filter->toVirtualY(y);
    }
}

// Offers an event to the entries present when the loop starts, reading each afresh, and stops early
// if the array has become shorter: a handler may change the array.
template <typename Call> void BaseEngine::offerToObjects(Call call) {
    const size_t size = objects.size();
    for (size_t i = 0; i < size && i < objects.size(); ++i)
        if (DisplayableObject* object = objects[i])
            call(*object);
}

bool BaseEngine::dispatchEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_KEYDOWN: {
        const int sym = event.key.keysym.sym;
        // F11 belongs to the window, not to the game; a held key switches once.
        if (sym == SDLK_F11) {
            if (event.key.repeat == 0 && window)
                toggleFullScreen();
            break;
        }
        if (keyStates)
            keyStates[static_cast<size_t>(keyIndex(sym))] = 1;
        keyDown(sym);
        if (keysToObjects)
            offerToObjects([sym](DisplayableObject& object) { object.keyDown(sym); });
        break;
    }
    case SDL_KEYUP: {
        const int sym = event.key.keysym.sym;
        if (sym == SDLK_F11)
            break;
        if (keyStates)
            keyStates[static_cast<size_t>(keyIndex(sym))] = 0;
        keyUp(sym);
        if (keysToObjects)
            offerToObjects([sym](DisplayableObject& object) { object.keyUp(sym); });
        break;
    }
    case SDL_MOUSEMOTION: {
        int x = event.motion.x;
        int y = event.motion.y;
        convertPosition(x, y);
        lastMouseMoveX = x;
        lastMouseMoveY = y;
        mouseMoved(x, y);
        if (mouseToObjects)
            offerToObjects([x, y](DisplayableObject& object) { object.mouseMoved(x, y); });
        break;
    }
    case SDL_MOUSEBUTTONDOWN: {
        int x = event.button.x;
        int y = event.button.y;
        const int button = event.button.button;
        // A click on the black border around a scaled picture is on nothing.
        if (x < 0 || x >= windowWidth || y < 0 || y >= windowHeight)
            break;
        convertPosition(x, y);
        lastMouseDownX = x;
        lastMouseDownY = y;
        mouseDown(button, x, y);
        if (mouseToObjects)
            offerToObjects([=](DisplayableObject& object) { object.mouseDown(button, x, y); });
        if (mouseDownClaimForward) {
            for (size_t i = 0; i < objects.size(); ++i)
                if (objects[i] != nullptr && objects[i]->claimMouseDown(button, x, y))
                    break;
        }
        if (mouseDownClaimBackward) {
            for (size_t i = objects.size(); i-- > 0;) {
                if (i >= objects.size())
                    continue;
                if (objects[i] != nullptr && objects[i]->claimMouseDown(button, x, y))
                    break;
            }
        }
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        int x = event.button.x;
        int y = event.button.y;
        const int button = event.button.button;
        convertPosition(x, y);
        lastMouseUpX = x;
        lastMouseUpY = y;
        mouseUp(button, x, y);
        if (mouseToObjects)
            offerToObjects([=](DisplayableObject& object) { object.mouseUp(button, x, y); });
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SHOWN && refitWhenShown && window)
            fitWindowToDesktop(); // only at the first showing: later sizes are the player's
        refitWhenShown = false;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            windowChanged();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            requestFullRedraw(); // uncovered: the window's contents may be gone
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture may have lost its pixels; the next frame uploads them all again.
        requestFullRedraw();
        break;
    case SDL_MOUSEWHEEL:
        mouseWheel(event.wheel.x, event.wheel.y, static_cast<int>(event.wheel.which), event.wheel.timestamp);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        fingerEvent(static_cast<int>(event.tfinger.type), event.tfinger.timestamp, event.tfinger.touchId,
            event.tfinger.fingerId, event.tfinger.x, event.tfinger.y, event.tfinger.dx, event.tfinger.dy,
            event.tfinger.pressure);
        break;
    default:
        break;
    }
    return true;
}

int BaseEngine::keyIndex(int keyCode) {
    if (keyCode >= 0 && keyCode <= 127)
        return keyCode;
    switch (keyCode) {
    case SDLK_UP:
        return 128;
    case SDLK_DOWN:
        return 129;
    case SDLK_LEFT:
        return 130;
    case SDLK_RIGHT:
        return 131;
    case SDLK_F1:
        return 132;
    case SDLK_F2:
        return 133;
    case SDLK_F3:
        return 134;
    case SDLK_F4:
        return 135;
    case SDLK_F5:
        return 136;
    case SDLK_F6:
        return 137;
    case SDLK_F7:
        return 138;
    case SDLK_F8:
        return 139;
    case SDLK_F9:
        return 140;
    case SDLK_F10:
        return 141;
    case SDLK_F11:
        return 142;
    case SDLK_F12:
        return 143;
    case SDLK_PRINTSCREEN:
        return 144;
    case SDLK_SCROLLLOCK:
        return 145;
    case SDLK_PAUSE:
        return 146;
    case SDLK_INSERT:
        return 147;
    case SDLK_HOME:
        return 148;
    case SDLK_PAGEUP:
        return 149;
    case SDLK_END:
        return 151;
    case SDLK_PAGEDOWN:
        return 152;
    case SDLK_CAPSLOCK:
        return 158;
    case SDLK_NUMLOCKCLEAR:
        return 159;
    case SDLK_KP_DIVIDE:
        return 160;
    case SDLK_KP_MULTIPLY:
        return 161;
    case SDLK_KP_MINUS:
        return 162;
    case SDLK_KP_PLUS:
        return 163;
    case SDLK_KP_ENTER:
        return 164;
    case SDLK_LCTRL:
        return 165;
    case SDLK_LSHIFT:
        return 166;
    case SDLK_LALT:
        return 167;
    case SDLK_LGUI:
        return 168;
    case SDLK_RCTRL:
        return 169;
    case SDLK_RSHIFT:
        return 170;
    case SDLK_RALT:
        return 171;
    case SDLK_RGUI:
        return 172;
    default:
        return 0;
    }
}

bool BaseEngine::isKeyDown(int keyCode) const {
    return keyStates && keyStates[static_cast<size_t>(keyIndex(keyCode))] != 0;
}

void BaseEngine::requestFullRedraw() {
    redrawWholeScreen = true;
    redrawNeeded = true;
}

void BaseEngine::requestRedrawArea(int x, int y, int width, int height) {
    FilterPoints* f = foreground.filter;
    const int sx = f != nullptr ? f->toScreenX(1) - f->toScreenX(0) : 1;
    const int sy = f != nullptr ? f->toScreenY(1) - f->toScreenY(0) : 1;
    auto toScreenX = [f](int v) { return f != nullptr ? f->toScreenX(v) : v; };
    auto toScreenY = [f](int v) { return f != nullptr ? f->toScreenY(v) : v; };
    if (x < dirtyMinX) {
        dirtyMinX = x - sx - 1;
        dirtyScreenMinX = toScreenX(dirtyMinX);
    }
    if (y < dirtyMinY) {
        dirtyMinY = y - sy - 1;
        dirtyScreenMinY = toScreenY(dirtyMinY);
    }
    if (x + width > dirtyMaxX) {
        dirtyMaxX = x + width + sx + 1;
        dirtyScreenMaxX = toScreenX(dirtyMaxX);
    }
    if (y + height > dirtyMaxY) {
        dirtyMaxY = y + height + sy + 1;
        dirtyScreenMaxY = toScreenY(dirtyMaxY);
    }
    redrawNeeded = true;
}

void BaseEngine::setExitCode(int code) {
    exitCode = code;
}

bool BaseEngine::filterPixel(DrawingSurface&, int& x, int& y, unsigned&) {
    if (x < 0 || x >= windowWidth || y < 0 || y >= windowHeight)
        return false;
    if (!redrawNeeded || redrawWholeScreen)
        return true;
    return x >= dirtyScreenMinX && x <= dirtyScreenMaxX && y >= dirtyScreenMinY && y <= dirtyScreenMaxY;
}

void BaseEngine::resetDirtyArea() {
    dirtyMinX = dirtyMinY = dirtyScreenMinX = dirtyScreenMinY = emptyMin;
    dirtyMaxX = dirtyMaxY = dirtyScreenMaxX = dirtyScreenMaxY = emptyMax;
}
