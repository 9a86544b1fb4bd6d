// The real game, on SDL's own clock and event queue, played by a script: the start menu, a battle on
// maps/default.txt, pause, save, load, a won battle, the introduction, exit. The script's clicks and
// keys go onto SDL's queue at the start of a pass, as the window would put them there. Each screen
// that should sit idle is left untouched for five seconds, and the processor time it took over that
// wall time is reported, with the peak resident memory of the whole run.
//
// The report goes to standard error; the game's own lines stay on standard output. The run happens in
// a scratch copy of the game folder, so the player's saved games are never touched.
//
//   velkorum_scripted_run [--window WIDTHxHEIGHT | --full-screen] [--first-frame]
// makes the window that size once it has shown, or the full screen before the first frame: the picture
// is scaled then. --first-frame ends the run at its first frame and reports only when that came.

#include "battle/Board.h"
#include "battle/PlayState.h"
#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include <SDL.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The time each measured screen is left alone, after a moment for its first frame and decoding.
constexpr int settleMillis = 250;
constexpr int idleMillis = 5000;
// How long the script waits after a step that is not measured.
constexpr int stepMillis = 300;

struct Step {
    const char* action; // what the step does, for the report and for a script that went wrong
    std::vector<SDL_Event> events;
    const char* screen; // where it leads
    bool measured; // the screen it leads to is left alone and measured
};

SDL_Event key(SDL_Keycode code, Uint32 type) {
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = code;
    return event;
}

SDL_Event button(int x, int y, Uint32 type) {
    SDL_Event event {};
    event.type = type;
    event.button.x = x;
    event.button.y = y;
    event.button.button = SDL_BUTTON_LEFT;
    return event;
}

std::vector<SDL_Event> click(int x, int y) {
    return { button(x, y, SDL_MOUSEBUTTONDOWN), button(x, y, SDL_MOUSEBUTTONUP) };
}

std::vector<SDL_Event> press(SDL_Keycode code) {
    return { key(code, SDL_KEYDOWN), key(code, SDL_KEYUP) };
}

// A name typed into a text field, then Return.
std::vector<SDL_Event> type(const std::string& text) {
    std::vector<SDL_Event> events;
    for (char c : text)
        for (const SDL_Event& event : press(static_cast<SDL_Keycode>(c)))
            events.push_back(event);
    for (const SDL_Event& event : press(SDLK_RETURN))
        events.push_back(event);
    return events;
}

std::vector<SDL_Event> clicks(std::vector<SDL_Event> first, const std::vector<SDL_Event>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const char* screenName(const State* state) {
    if (dynamic_cast<const StartState*>(state) != nullptr)
        return "start menu";
    if (dynamic_cast<const LoadMapState*>(state) != nullptr)
        return "map name";
    if (dynamic_cast<const LoadGameState*>(state) != nullptr)
        return "saved game name";
    if (dynamic_cast<const SaveGameState*>(state) != nullptr)
        return "save name";
    if (dynamic_cast<const PauseState*>(state) != nullptr)
        return "pause menu";
    if (dynamic_cast<const PlayState*>(state) != nullptr)
        return "battle";
    if (dynamic_cast<const EndState*>(state) != nullptr)
        return "victory";
    if (dynamic_cast<const ReadMeState*>(state) != nullptr)
        return "introduction";
    return "unknown";
}

// The middle of a battle cell, in screen coordinates (unzoomed).
int cellX(int column) {
    return column * 40 + 20;
}
int cellY(int row) {
    return (row + 2) * 40 + 20;
}

std::vector<Step> script() {
    const auto newGame = click(650, 285);
    const auto load = click(640, 435);
    const auto introduction = click(650, 585);
    const auto exitButton = click(640, 735);
    const auto pauseSave = click(645, 535);
    const auto pauseExit = click(645, 685);
    return {
        { "start", {}, "start menu", true },
        { "New Game", newGame, "map name", true },
        { "default map", type(""), "battle", true },
        { "P", press(SDLK_p), "pause menu", true },
        { "Save", pauseSave, "save name", true },
        { "save as run.txt", type("run.txt"), "pause menu", false },
        { "Exit", pauseExit, "start menu", false },
        { "Load", load, "saved game name", false },
        { "load run.txt", type("run.txt"), "battle", false },
        { "P", press(SDLK_p), "pause menu", false },
        { "Exit", pauseExit, "start menu", false },
        { "Load", load, "saved game name", false },
        { "load won.txt", type("won.txt"), "battle", false },
        { "tank beats infantry", clicks(click(cellX(10), cellY(5)), click(cellX(11), cellY(5))), "victory",
            true },
        { "Menu", click(645, 535), "start menu", false },
        { "Introduction", introduction, "introduction", true },
        { "Menu", click(650, 635), "start menu", false },
        { "Exit", exitButton, "start menu", false },
    };
}

struct Usage {
    double wallSeconds;
    double cpuSeconds;
};

Usage usageNow() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    const double wall
        = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return { wall, seconds(usage.ru_utime) + seconds(usage.ru_stime) };
}

// Seconds since the script started the program (VELKORUM_STARTED_AT, seconds of the calendar clock,
// as `date +%s.%N` gives them), or since main() began when it was not given.
double secondsSinceStart() {
    static const auto enteredMain = std::chrono::system_clock::now();
    const double now
        = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (const char* started = std::getenv("VELKORUM_STARTED_AT"))
        return now - std::atof(started);
    return now - std::chrono::duration<double>(enteredMain.time_since_epoch()).count();
}

long peakKilobytes() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A saved game a move away from victory: player 1's tank beside player 2's last infantry, at life 1.
std::string wonGame() {
    std::string text = "1\r\n";
    for (int row = 0; row < board::rows; ++row) {
        for (int column = 0; column < board::columns; ++column) {
            if (row == 5 && column == 10)
                text += "[0,2,100] ";
            else if (row == 5 && column == 11)
                text += "[0,3,1] ";
            else
                text += "[0,0,0] ";
        }
        text += "\r\n";
    }
    return text;
}

// The game as a player would drive it, the script's next step due at a time on SDL's clock.
class ScriptedRun final : public BattleEngine {
public:
    ScriptedRun()
        : steps(script()) { }

    void passStart() override {
        const Uint32 now = SDL_GetTicks();
        // After the window's first showing, where the engine fits it to the desktop once.
        if (resizeTo.w > 0 && framesPresented() > 0 && now >= firstFrameTick + resizeAfterMillis) {
            SDL_SetWindowSize(getWindow(), resizeTo.w, resizeTo.h);
            resizeTo = {};
        }
        if (next == 0 && dueAt == 0)
            dueAt = now;
        if (measuring && !startTaken && now >= measureStart) {
            start = usageNow();
            startTaken = true;
        }
        if (measuring && now >= measureEnd) {
            finishPhase();
            measuring = false;
        }
        if (measuring || now < dueAt)
            return;
        if (next > 0 && screenName(getCurrentState()) != std::string(steps[next - 1].screen)) {
            std::fprintf(stderr, "The script went wrong: after \"%s\" the game shows the %s, not the %s\n",
                steps[next - 1].action, screenName(getCurrentState()), steps[next - 1].screen);
            failed = true;
            setExitCode(1);
            return;
        }
        if (next == steps.size()) {
            setExitCode(0); // the Exit click of the last step has done it already
            return;
        }
        const Step& step = steps[next++];
        for (SDL_Event event : step.events)
            SDL_PushEvent(&event);
        if (step.measured) {
            measuring = true;
            measureStart = now + settleMillis;
            measureEnd = measureStart + idleMillis;
            startTaken = false;
            dueAt = measureEnd;
        } else {
            dueAt = now + stepMillis;
        }
        current = &step;
    }

    // The script's next moment is a change like any other: the loop must not sleep through it.
    int nextChangeDue() override {
        Uint32 moment = measuring ? (startTaken ? measureEnd : measureStart) : dueAt;
        if (resizeTo.w > 0 && framesPresented() > 0)
            moment = std::min(moment, firstFrameTick + resizeAfterMillis);
        return std::min(BattleEngine::nextChangeDue(), static_cast<int>(moment));
    }

    void renderFrame() override {
        BattleEngine::renderFrame();
        if (firstFrameSeconds < 0 && framesPresented() > 0) {
            firstFrameSeconds = secondsSinceStart();
            firstFrameTick = SDL_GetTicks();
            if (firstFrameOnly)
                setExitCode(0);
        }
    }

    void report() const {
        if (firstFrameOnly) {
            std::fprintf(stderr, "first frame presented %.3f s after the start\n", firstFrameSeconds);
            return;
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(getWindow(), &width, &height);
        std::fprintf(stderr, "window at the end: %d x %d\n", width, height);
        std::fprintf(stderr, "first frame presented %.3f s after the start\n", firstFrameSeconds);
        std::fprintf(stderr, "\n%-14s %-20s %8s %8s %7s %12s\n", "screen", "reached by", "wall s", "cpu s",
            "cpu %", "peak MB yet");
        for (const Phase& phase : phases)
            std::fprintf(stderr, "%-14s %-20s %8.2f %8.3f %7.2f %12.1f\n", phase.screen, phase.action,
                phase.wallSeconds, phase.cpuSeconds, 100.0 * phase.cpuSeconds / phase.wallSeconds,
                phase.peakKilobytes / 1024.0);
        std::fprintf(stderr, "peak resident memory of the run: %.1f MB\n", peakKilobytes() / 1024.0);
    }

    bool failed = false;
    double firstFrameSeconds = -1;
    Uint32 firstFrameTick = 0;
    bool firstFrameOnly = false; // the run ends at its first frame
    SDL_Rect resizeTo {}; // a window size to take once the window has shown
    static constexpr Uint32 resizeAfterMillis = 100;

private:
    struct Phase {
        const char* screen;
        const char* action;
        double wallSeconds;
        double cpuSeconds;
        long peakKilobytes;
    };

    void finishPhase() {
        const Usage end = usageNow();
        phases.push_back({ current->screen, current->action, end.wallSeconds - start.wallSeconds,
            end.cpuSeconds - start.cpuSeconds, peakKilobytes() });
    }

    std::vector<Step> steps;
    size_t next = 0;
    Uint32 dueAt = 0;
    const Step* current = nullptr;
    bool measuring = false;
    bool startTaken = false;
    Uint32 measureStart = 0;
    Uint32 measureEnd = 0;
    Usage start {};
    std::vector<Phase> phases;
};

// A scratch game folder: the pictures, maps and fonts of the real one, and saves of its own.
std::filesystem::path scratchGameFolder() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/velkorum-run-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr)
        return {};
    const fs::path folder(made);
    for (const char* entry : { "images", "maps", "Cornerstone Regular.ttf", "Bembo.ttf" })
        fs::create_symlink(fs::path(VELKORUM_GAME_DIR) / entry, folder / entry);
    fs::create_directory(folder / "saves");
    std::ofstream(folder / "saves" / "won.txt", std::ios::binary) << wonGame();
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    secondsSinceStart();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullScreen = false;
    bool firstFrameOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--full-screen")
            fullScreen = true;
        else if (option == "--first-frame")
            firstFrameOnly = true;
        else if (option == "--window" && i + 1 < argc
            && std::sscanf(argv[++i], "%dx%d", &windowWidth, &windowHeight) == 2)
            continue;
        else {
            std::fprintf(
                stderr, "Usage: %s [--window WIDTHxHEIGHT | --full-screen] [--first-frame]\n", argv[0]);
            return 2;
        }
    }
    const std::filesystem::path folder = scratchGameFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fprintf(stderr, "Cannot make a scratch game folder\n");
        return 1;
    }
    int result = 0;
    {
        ScriptedRun engine;
        engine.firstFrameOnly = firstFrameOnly;
        char title[1024];
        std::snprintf(title, sizeof title, "My Demonstration Program : Size %d x %d", 1280, 800);
        if (engine.initialise(title, 1280, 800, "Cornerstone Regular.ttf", 24) != 0)
            return 1;
        SDL_RendererInfo info {};
        SDL_GetRendererInfo(engine.getRenderer(), &info);
        if (!firstFrameOnly)
            std::fprintf(stderr, "video driver: %s, renderer: %s\n", SDL_GetCurrentVideoDriver(),
                info.name != nullptr ? info.name : "none");
        if (fullScreen)
            SDL_SetWindowFullscreen(engine.getWindow(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        else if (windowWidth > 0 && windowHeight > 0)
            engine.resizeTo = { 0, 0, windowWidth, windowHeight };
        engine.runMainLoop();
        engine.shutdown();
        engine.report();
        result = engine.failed ? 1 : 0;
    }
    ImageManager::releaseInstance();
    std::filesystem::remove_all(folder);
    return result;
}
