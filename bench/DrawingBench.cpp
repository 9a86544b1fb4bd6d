/*
 * Times the drawing primitives and whole frames on the one shared engine, next to two floors: a
 * frame without objects and a bare loop of pixel writes. Each benchmark first sets the zoom, and
 * those that call a primitive directly also choose whether a redraw is pending, since that decides
 * how far drawing reaches. The engine outlives each benchmark, so whatever one changes for itself,
 * such as the object list or a zoom of 2, has to be put back before the next. Pictures and strings
 * are made before the timed loops.
 */
#include "BenchEngine.h"

#include "game/BattleEngine.h"
#include "graphics/ImageHandle.h"

#include "TestPictures.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// 32 columns of 40 pixels fill the 1280 of the window's width; 18 rows take 720 of its 800 pixels
// of height.
constexpr int cellSize = 40;
constexpr int gridColumns = 32;
constexpr int gridRows = 18;

// A full-window backdrop with no two neighbouring pixels alike, alpha bytes set as decoders leave them.
const ImageHandle& backdrop() {
    static const ImageHandle picture = testPictures::make(1280, 800, [](int x, int y) -> std::uint32_t {
        // The products wrap as unsigned 32-bit numbers. Shifting right by 8 leaves 24 bits of
        // colour, so the top byte stays 0xFF.
        return 0xFF000000u | static_cast<std::uint32_t>((x * 2654435761u) ^ (y * 40503u)) >> 8;
    });
    return picture;
}

// A troop: a round figure on white, white being the key colour at (1, 1).
const ImageHandle& troop() {
    static const ImageHandle picture
        = testPictures::make(cellSize, cellSize, [](int x, int y) -> std::uint32_t {
              const int dx = x - 20;
              const int dy = y - 20;
              // The figure has radius 16 around (20, 20). At (1, 1) both distances are -19, and
              // 722 exceeds 256, so that pixel is white as the key needs.
              if (dx * dx + dy * dy > 16 * 16)
                  return 0xFFFFFFFF;
              return 0xFF000000u | static_cast<std::uint32_t>(0x203080 + 0x010203 * (x + y));
          });
    return picture;
}

void setZoom(BattleEngine& engine, int magnify) {
    engine.scaling.setScale(magnify, 1, magnify, 1);
    engine.translation.setOffset(0, 0);
}

// Between frames: nothing is pending, so drawing reaches the whole window (a screen painting its
// background).
void betweenFrames(BattleEngine& engine) {
    engine.redrawNeeded = false;
    engine.redrawWholeScreen = false;
}

// Inside a full render pass.
void duringFullRedraw(BattleEngine& engine) {
    engine.requestFullRedraw();
}

// Hides a value's origin from the optimiser without touching memory, so a test on it stays in the loop.
inline void launder(int& value) {
    // The empty instruction claims to read and rewrite the register, so the compiler must assume
    // any value afterwards and cannot drop a range test as already proven.
    asm volatile("" : "+r"(value));
}

void BM_FrameFloor(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    std::vector<DisplayableObject*> screenObjects;
    // Swapping leaves the engine's list empty without destroying the objects; the swap after the
    // loop returns them, which BM_StartMenuFrame relies on.
    screenObjects.swap(engine.objects); // a frame with nothing on it
    for (auto _ : state) {
        engine.requestFullRedraw();
        engine.renderFrame();
    }
    screenObjects.swap(engine.objects);
}
BENCHMARK(BM_FrameFloor);

// The least a checked pixel write can cost: one bounds test and one store for each window pixel,
// with none of the engine's calls in between.
void BM_PixelFloor(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    const SDL_Surface& surface = *engine.foreground.pixelSurface;
    const unsigned width = static_cast<unsigned>(surface.w);
    const unsigned height = static_cast<unsigned>(surface.h);
    // Counted in pixels, not bytes, as it indexes a Uint32 pointer below.
    const int stride = engine.foreground.stride();
    const int columns = engine.windowWidth;
    const int rows = engine.windowHeight;
    Uint32* const pixels = static_cast<Uint32*>(surface.pixels);
    Uint32 colour = 0x123456;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) {
                int x = column;
                int y = row;
                launder(x);
                launder(y);
                // As unsigned, a negative coordinate becomes huge (-1 turns into 4294967295), so a
                // single comparison per axis checks both ends.
                if (static_cast<unsigned>(x) < width && static_cast<unsigned>(y) < height)
                    pixels[y * stride + x] = colour;
            }
        // Makes the compiler treat the pixels as read here; otherwise it could drop stores that
        // the next iteration overwrites.
        benchmark::ClobberMemory();
        ++colour;
    }
}
BENCHMARK(BM_PixelFloor);

// The start menu's background, drawn at the given zoom.
void drawBackdrop(benchmark::State& state, int magnify) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, magnify);
    betweenFrames(engine);
    const ImageHandle& picture = backdrop();
    for (auto _ : state) {
        picture.drawImage(engine.background, 0, 0, 0, 0, picture.getWidth(), picture.getHeight());
        benchmark::ClobberMemory();
    }
    // Back to 1, so that no magnification leaks into whatever uses the engine next.
    setZoom(engine, 1);
}

void BM_DrawImageFull(benchmark::State& state) {
    drawBackdrop(state, 1);
}
BENCHMARK(BM_DrawImageFull);

void BM_DrawImageFullZoomed(benchmark::State& state) {
    drawBackdrop(state, 2);
}
BENCHMARK(BM_DrawImageFullZoomed);

void BM_FillRect(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    betweenFrames(engine);
    unsigned colour = 0x204060;
    for (auto _ : state) {
        // The corners are inclusive, hence the -1: 0 to 1279 across and 0 to 799 down. The colour
        // changes each time, so no fill repeats the one before.
        engine.background.drawRectangle(0, 0, engine.windowWidth - 1, engine.windowHeight - 1, colour++);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillRect);

void BM_Sprites(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    duringFullRedraw(engine);
    // A battle's worth of troops, spread over the grid's cells.
    std::array<std::pair<int, int>, 60> places {};
    // Steps of 7 columns and 5 rows repeat only after 288 troops, so all 60 get different cells.
    // Troop 10, for example, lands in column 70 % 32 = 6 and row 50 % 18 = 14, at (240, 560).
    for (int i = 0; i < 60; ++i)
        places[static_cast<size_t>(i)] = { (i * 7) % gridColumns * cellSize, (i * 5) % gridRows * cellSize };
    const ImageHandle& picture = troop();
    for (auto _ : state) {
        for (const auto& [x, y] : places)
            picture.drawImageWithEffects(
                engine.foreground, 0, 0, x, y, cellSize, cellSize, 0, 1, 1, 100, -1, -1, -1, -1);
        benchmark::ClobberMemory();
    }
    // The full redraw was requested but no frame rendered here, so the pending flags are cleared
    // by hand.
    betweenFrames(engine);
}
BENCHMARK(BM_Sprites);

void BM_GridLines(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    betweenFrames(engine);
    constexpr unsigned red = 0xFF0000;
    for (auto _ : state) {
        for (int row = 0; row < gridRows; ++row)
            for (int column = 0; column < gridColumns; ++column) {
                const int x = column * cellSize;
                const int y = row * cellSize;
                const int w = cellSize;
                const int h = cellSize;
                DrawingSurface& surface = engine.background;
                // Four lines per cell, inset by 2, make 2304 short lines a pass. The first cell's
                // run from 2 to 38 and its neighbour's start at 42, so adjoining outlines never
                // share pixels.
                surface.drawLine(x + 2, y + 2, x + w - 2, y + 2, red);
                surface.drawLine(x + 2, y + h - 2, x + w - 2, y + h - 2, red);
                surface.drawLine(x + 2, y + 2, x + 2, y + h - 2, red);
                surface.drawLine(x + w - 2, y + 2, x + w - 2, y + h - 2, red);
            }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GridLines);

void BM_Text(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    duringFullRedraw(engine);
    std::array<std::string, 20> lines;
    // Built ahead of the loop so that only drawing is timed. At 38 pixels apart the 20 lines start
    // from y = 20 down to y = 742, inside the window.
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = "Line " + std::to_string(i + 1) + ": infantry steps two cells, a tank three.";
    for (auto _ : state) {
        for (size_t i = 0; i < lines.size(); ++i)
            engine.foreground.drawText(40, 20 + 38 * static_cast<int>(i), lines[i].c_str(), 0, nullptr);
        benchmark::ClobberMemory();
    }
    betweenFrames(engine);
}
BENCHMARK(BM_Text);

// The same loop as BM_FrameFloor but with the screen's objects in place, so the difference between
// the two is what those objects cost.
void BM_StartMenuFrame(benchmark::State& state) {
    BattleEngine& engine = benchEngine();
    setZoom(engine, 1);
    for (auto _ : state) {
        engine.requestFullRedraw();
        engine.renderFrame();
    }
}
BENCHMARK(BM_StartMenuFrame);

} // namespace
