// The drawing benchmarks, then one line per benchmark with its time as a multiple of its floor, so that
// the figures can be compared across machines and runs.

#include "BenchEngine.h"

#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's time per iteration in seconds, the median when runs are repeated.
class RatioCollector final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(single || median))
                continue;
            const std::string& name = run.run_name.function_name;
            if (median || !haveMedian[name])
                seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            haveMedian[name] = haveMedian[name] || median;
        }
    }

    std::map<std::string, double> seconds;

private:
    std::map<std::string, bool> haveMedian;
};

// A benchmark's time over the sum of one or more floors' times.
struct Ratio {
    const char* benchmark;
    std::vector<const char*> floors;
    double target; // at most; 0 when there is none
};

const Ratio ratios[] = {
    { "BM_DrawImageFull", { "BM_PixelFloor" }, 1.5 },
    { "BM_DrawImageFullZoomed", { "BM_PixelFloor" }, 2.5 },
    { "BM_FillRect", { "BM_PixelFloor" }, 1.0 },
    { "BM_GridLines", { "BM_PixelFloor" }, 0.5 },
    { "BM_Text", { "BM_PixelFloor" }, 0.0 },
    { "BM_Sprites", { "BM_FrameFloor" }, 0.15 },
    { "BM_StartMenuFrame", { "BM_FrameFloor" }, 1.2 },
    { "BM_IntroFrame", { "BM_FrameFloor" }, 1.2 },
    { "BM_BattleFrame", { "BM_FrameFloor" }, 1.2 },
    { "BM_BattleFrameZoomed", { "BM_FrameFloor" }, 1.4 },
    { "BM_BattleBackground", { "BM_PixelFloor" }, 1.5 },
    { "BM_BattleBackgroundZoomed", { "BM_PixelFloor" }, 2.0 },
    { "BM_FirstFrame", { "BM_DecodeFloor", "BM_FrameFloor" }, 1.3 },
    // What the start-up also cannot do without: the memory it holds, touched for the first time.
    { "BM_FirstFrame", { "BM_DecodeFloor", "BM_FrameFloor", "BM_FreshMemoryFloor" }, 0.0 },
    { "BM_SaveLoad", { "BM_FrameFloor" }, 0.0 },
    { "BM_BattleCopy", { "BM_ModelCopyFloor" }, 2.0 },
    { "BM_RandomPlayout", { "BM_FrameFloor" }, 2.0 },
    // Opening a name screen on 1000 saved games: well within a frame at 60 Hz.
    { "BM_SaveListing", { "BM_FrameFloor" }, 3.0 },
};

void printRatios(const std::map<std::string, double>& seconds) {
    std::printf("\nRatios to the floors:\n");
    const auto secondsOf = [&](const char* name) {
        const auto found = seconds.find(name);
        return found != seconds.end() ? found->second : 0.0;
    };
    for (const Ratio& ratio : ratios) {
        const double measured = secondsOf(ratio.benchmark);
        double floor = 0.0;
        bool complete = measured > 0;
        std::string floorName;
        for (const char* name : ratio.floors) {
            complete = complete && secondsOf(name) > 0;
            floor += secondsOf(name);
            floorName += (floorName.empty() ? "" : " + ") + std::string(name);
        }
        if (!complete)
            continue;
        if (ratio.floors.size() > 1)
            floorName = "(" + floorName + ")";
        const double value = measured / floor;
        if (ratio.target > 0)
            std::printf("%-26s %6.3f x %s (target at most %.2f: %s)\n", ratio.benchmark, value,
                floorName.c_str(), ratio.target, value <= ratio.target ? "met" : "missed");
        else
            std::printf("%-26s %6.3f x %s\n", ratio.benchmark, value, floorName.c_str());
    }
}

} // namespace

namespace {
BattleEngine* engineInUse = nullptr; // owned by main
}

BattleEngine& benchEngine() {
    return *engineInUse;
}

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The fonts and the start menu's pictures are found by relative paths, as the game finds them.
    if (chdir(VELKORUM_GAME_DIR) != 0) {
        std::fprintf(stderr, "Cannot enter the game folder %s\n", VELKORUM_GAME_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    auto engine = std::make_unique<BattleEngine>();
    // Battles started here are measured, not played: no autosave in the game folder, no disk flush.
    engine->autosaving = false;
    if (engine->initialise("Velkorum benchmarks", 1280, 800, "Cornerstone Regular.ttf", 24) != 0)
        return 1;
    engineInUse = engine.get();
    RatioCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printRatios(reporter.seconds);
    engine->shutdown();
    engine.reset();
    ImageManager::releaseInstance();
    return 0;
}
