// The game's own screens and start-up, measured the way the drawing benchmarks measure the
// primitives: each against a floor of the same run.

#include "BenchEngine.h"

#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"
#include "game/SaveFile.h"
#include "graphics/ImageManager.h"
#include "screens/FileListObject.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The bench engine at zoom 1 and unpanned, on the screen that a change leads to.
BattleEngine& enterScreen(StateChange code) {
    BattleEngine& engine = benchEngine();
    engine.scaling.setScale(1, 1, 1, 1);
    engine.translation.setOffset(0, 0);
    engine.changeState(code, 0);
    return engine;
}

// The start menu again, as the drawing benchmarks expect to find the engine.
void backToStartMenu() {
    enterScreen(StartMenu);
}

// A battle on the default map as its first pass leaves it, player 1 to move, every frame blinking on.
PlayState& startBattle() {
    BattleEngine& engine = benchEngine();
    engine.mapFileName = "default.txt";
    enterScreen(NewGame);
    auto& battle = *static_cast<PlayState*>(engine.getCurrentState());
    engine.preUpdate();
    for (int i = 1; i < PlayState::fightIndex; ++i)
        if (auto* troop = dynamic_cast<Troop*>(engine.objectAt(i)))
            troop->blinkOn = true;
    return battle;
}

// Magnification 2, the view on the middle of the field, as Q and the arrow keys leave it.
void zoomToMiddle(BattleEngine& engine) {
    engine.keyDown('q');
    engine.translation.setOffset(-engine.windowWidth / 4, -engine.windowHeight / 4);
    engine.setupBackground();
}

void fullFrames(benchmark::State& state, BattleEngine& engine) {
    for (auto _ : state) {
        engine.requestFullRedraw();
        engine.renderFrame();
    }
}

void battleFrames(benchmark::State& state, bool zoomed) {
    BattleEngine& engine = benchEngine();
    startBattle();
    if (zoomed)
        zoomToMiddle(engine);
    fullFrames(state, engine);
    backToStartMenu();
}

void BM_BattleFrame(benchmark::State& state) {
    battleFrames(state, false);
}
BENCHMARK(BM_BattleFrame);

void BM_BattleFrameZoomed(benchmark::State& state) {
    battleFrames(state, true);
}
BENCHMARK(BM_BattleFrameZoomed);

// The battle's background between frames, where its drawing reaches the whole window.
void battleBackgrounds(benchmark::State& state, bool zoomed) {
    BattleEngine& engine = benchEngine();
    startBattle();
    if (zoomed)
        zoomToMiddle(engine);
    engine.renderFrame();
    for (auto _ : state) {
        engine.setupBackground();
        benchmark::ClobberMemory();
    }
    backToStartMenu();
}

void BM_BattleBackground(benchmark::State& state) {
    battleBackgrounds(state, false);
}
BENCHMARK(BM_BattleBackground);

void BM_BattleBackgroundZoomed(benchmark::State& state) {
    battleBackgrounds(state, true);
}
BENCHMARK(BM_BattleBackgroundZoomed);

void BM_IntroFrame(benchmark::State& state) {
    BattleEngine& engine = enterScreen(Introduction);
    fullFrames(state, engine);
    backToStartMenu();
}
BENCHMARK(BM_IntroFrame);

std::string startPicture(int index) {
    return "images/pic" + std::to_string(index) + ".jpg";
}

void BM_DecodeFloor(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 1; i <= 7; ++i) {
            SDL_Surface* decoded = IMG_Load(startPicture(i).c_str());
            if (decoded == nullptr) {
                state.SkipWithError("a start menu picture does not decode");
                return;
            }
            SDL_FreeSurface(decoded);
        }
}
BENCHMARK(BM_DecodeFloor);

// The program's start: the engine built, the window, fonts and pictures opened, the first frame shown.
// The cache is emptied first, so that every picture is decoded as at a real start.
void BM_FirstFrame(benchmark::State& state) {
    enterScreen(Introduction);
    for (auto _ : state) {
        ImageManager::releaseInstance();
        auto engine = std::make_unique<BattleEngine>();
        if (engine->initialise("Velkorum first frame", 1280, 800, "Cornerstone Regular.ttf", 24) != 0) {
            state.SkipWithError("the engine does not start");
            break;
        }
        while (engine->framesPresented() == 0)
            engine->runOnePass();
        state.PauseTiming();
        engine->shutdown();
        engine.reset();
        state.ResumeTiming();
    }
    backToStartMenu();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// As much memory as the start holds anew, each byte written for the first time: the seven decoded
// pictures, the two drawing surfaces, the screen texture and the window's own buffer, 4 000 KiB each.
void BM_FreshMemoryFloor(benchmark::State& state) {
    constexpr size_t bytes = 11 * size_t { 1280 * 800 * 4 };
    for (auto _ : state) {
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("no memory");
            break;
        }
        std::memset(memory, 0, bytes);
        benchmark::ClobberMemory();
        state.PauseTiming();
        munmap(memory, bytes);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FreshMemoryFloor)->Unit(benchmark::kMillisecond);

// Saving a whole battle as the pause menu does, through the safe write, and loading it back.
void BM_SaveLoad(benchmark::State& state) {
    PlayState& battle = startBattle();
    char pattern[] = "/tmp/velkorum-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        state.SkipWithError("no scratch folder");
        backToStartMenu();
        return;
    }
    const std::string path = std::string(folder) + "/bench.txt";
    std::string error;
    for (auto _ : state) {
        battle.serialise();
        if (!SaveFile::write(folder, "bench.txt", battle.savedText(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        battle.readSavedGame(path);
    }
    std::filesystem::remove_all(folder);
    backToStartMenu();
}
BENCHMARK(BM_SaveLoad);

} // namespace

// What the load screen does on opening with 1000 saved games: the folder listed and sorted newest first,
// the first lines of the rows in view read and the rows drawn. Every iteration starts afresh, so no
// row has been read yet. The whole files of the rows in view are read later, one a pass.
void BM_SaveListing(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    char pattern[] = "/tmp/velkorum-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    PlayState& battle = startBattle();
    battle.serialise();
    const std::string text = battle.savedText();
    for (int i = 0; i < 1000; ++i)
        std::ofstream(std::string(folder) + "/save" + std::to_string(i) + ".txt", std::ios::binary) << text;
    backToStartMenu();
    int rows = 0;
    for (auto _ : state) {
        FileListObject list(&engine, folder, FileListing::Kind::savedGames);
        list.draw();
        rows += list.listing.count();
    }
    if (rows != 1000 * static_cast<int>(state.iterations()))
        state.SkipWithError("the list does not hold the 1000 saves");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveListing);
