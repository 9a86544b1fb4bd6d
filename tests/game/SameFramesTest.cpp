// Frames only when the picture changes: a battle and the introduction, played by the same script on
// the hand-set clock, show the same picture after every pass whether every update asks for the whole
// picture (as the troops, the option marks and the moving pictures once did) or objects ask only when
// what they draw changed, in part where only a part changed.
#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"

#include "SdlEvents.h"
#include "TestClock.h"
#include "TestMaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class FramesEngine final : public BattleEngine {
public:
    explicit FramesEngine(bool everyUpdate)
        : redrawEveryUpdate(everyUpdate) {
        setTickSource(&TestClock::tick);
    }

    void updateObjects(int time) override {
        BattleEngine::updateObjects(time);
        if (redrawEveryUpdate)
            requestFullRedraw();
    }

    const bool redrawEveryUpdate;
};

// The colours of every pixel, two at a time; the unused highest byte of each is left out.
std::uint64_t digest(const SDL_Surface* surface) {
    std::uint64_t hash = 1469598103934665603ull;
    for (int row = 0; row < surface->h; ++row) {
        const auto* pixels = static_cast<const unsigned char*>(surface->pixels) + row * surface->pitch;
        for (int column = 0; column + 1 < surface->w; column += 2) {
            std::uint64_t pair = 0;
            std::memcpy(&pair, pixels + column * 4, sizeof pair);
            hash = (hash ^ (pair & 0x00FFFFFF00FFFFFFull)) * 0x100000001B3ull;
            hash ^= hash >> 29;
        }
    }
    return hash;
}

// One event, pushed before the first pass at or after its time.
struct Action {
    unsigned at;
    std::function<void()> push;
};

struct Picture {
    unsigned time;
    std::uint64_t drawn; // the foreground the frames are made of
    std::uint64_t shown; // the window's own pixels, as presented
};

struct Recording {
    std::vector<Picture> pictures;
    int frames = 0;
    int partialFrames = 0;
    int updates = 0;
};

// Passes of uneven length, so that some fall between updates.
constexpr unsigned passMillis[] = { 4, 6, 10, 3, 7 };

Recording play(bool everyUpdate, const std::function<void(FramesEngine&)>& start,
    const std::vector<Action>& script, unsigned endMillis,
    const std::function<void(FramesEngine&)>& atEnd = nullptr) {
    Recording run;
    FramesEngine engine(everyUpdate);
    TestClock::now = 0;
    testing::internal::CaptureStdout();
    const int opened = engine.initialise("test", 1280, 800, "Cornerstone Regular.ttf", 24);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(opened, 0);
    if (opened != 0)
        return run;
    sdlEvents::drain();
    start(engine);
    size_t next = 0;
    for (size_t pass = 0; TestClock::now <= endMillis; ++pass) {
        while (next < script.size() && script[next].at <= TestClock::now)
            script[next++].push();
        const int before = engine.nextUpdateTick;
        const int framesBefore = engine.framesPresented();
        engine.runOnePass();
        if (engine.nextUpdateTick != before)
            ++run.updates;
        // Only a presented frame changes either picture.
        if (run.pictures.empty() || engine.framesPresented() != framesBefore)
            run.pictures.push_back({ TestClock::now, digest(engine.foreground.pixelSurface),
                digest(SDL_GetWindowSurface(engine.getWindow())) });
        else
            run.pictures.push_back({ TestClock::now, run.pictures.back().drawn, run.pictures.back().shown });
        TestClock::now += passMillis[pass % std::size(passMillis)];
    }
    run.frames = engine.framesPresented();
    run.partialFrames = engine.partialFramesPresented();
    if (atEnd)
        atEnd(engine);
    engine.shutdown();
    return run;
}

void expectSamePictures(const Recording& design, const Recording& changesOnly) {
    ASSERT_EQ(design.pictures.size(), changesOnly.pictures.size());
    int mismatches = 0;
    for (size_t i = 0; i < design.pictures.size() && mismatches < 5; ++i) {
        const Picture& a = design.pictures[i];
        const Picture& b = changesOnly.pictures[i];
        if (a.drawn != b.drawn || a.shown != b.shown) {
            ++mismatches;
            ADD_FAILURE() << "the pictures differ after the pass at " << a.time << " ms"
                          << (a.drawn != b.drawn ? " (drawn)" : "") << (a.shown != b.shown ? " (shown)" : "");
        }
    }
    // Both pictures of every pass agree within a run as well: what was drawn is what is shown.
    for (const Picture& picture : changesOnly.pictures)
        if (picture.drawn != picture.shown) {
            ADD_FAILURE() << "the window does not show the drawn picture after " << picture.time << " ms";
            break;
        }
}

Action key(unsigned at, SDL_Keycode code) {
    return { at, [code] {
                sdlEvents::keyDown(code);
                sdlEvents::keyUp(code);
            } };
}
Action click(unsigned at, int x, int y) {
    return { at, [x, y] {
                sdlEvents::mouseMove(x, y);
                sdlEvents::mouseDown(x, y);
                sdlEvents::mouseUp(x, y);
            } };
}
Action clickCell(unsigned at, int column, int row) {
    return click(at, column * 40 + 20, (row + 2) * 40 + 20);
}
Action moveTo(unsigned at, int x, int y) {
    return { at, [x, y] { sdlEvents::mouseMove(x, y); } };
}

TEST(SameFrames, ABattleWithBlinkingHoverSelectionMovesAFightZoomAndPause) {
    testMaps::Layout layout;
    layout.troop(5, 5, 1).troop(6, 8, 2).troop(9, 8, 3).troop(20, 10, 4).put(12, 3, 1, 0).put(7, 8, 3, 0);
    const std::string map = testMaps::write("frames.txt", layout);
    const auto start = [&map](FramesEngine& engine) {
        engine.mapFileName = map;
        engine.changeState(NewGame, 0);
    };
    const std::vector<Action> script = {
        moveTo(2000, 6 * 40 + 20, 10 * 40 + 20), // over player 1's tank: its status line
        moveTo(2500, 600, 30), clickCell(2600, 5, 5), // player 1's infantry: selected, its marks blink
        clickCell(3500, 6, 5), clickCell(4000, 7, 5), // its second step ends its move
        clickCell(4300, 6, 8), // the tank
        clickCell(4600, 7, 8), // onto the mountain
        clickCell(4900, 8, 8),
        clickCell(5200, 9, 8), // attacks player 2's infantry: the fight shows; player 2's turn
        moveTo(5300, 9 * 40 + 20, 10 * 40 + 20), // over the infantry while the fight shows
        key(6500, SDLK_q), // zoom in
        moveTo(6600, 300, 300), key(6800, SDLK_RIGHT), key(7100, SDLK_DOWN), key(7500, SDLK_w), // zoom out
        key(7800, SDLK_p), // pause
        click(8200, 645, 385), // Continue
        key(8300, SDLK_s), // player 2 skips: player 1 again
    };
    int defenderLife = 0;
    int turn = 0;
    const auto atEnd = [&](FramesEngine& engine) {
        auto* battle = dynamic_cast<PlayState*>(engine.getCurrentState());
        ASSERT_NE(battle, nullptr);
        turn = battle->model.turn;
        if (Troop* defender = battle->troopAt(9 * 40 + 20, 10 * 40 + 20))
            defenderLife = defender->life;
    };
    const Recording design = play(true, start, script, 10000, atEnd);
    const int designTurn = turn;
    const int designLife = defenderLife;
    const Recording changesOnly = play(false, start, script, 10000, atEnd);
    testMaps::remove(map);

    // The script did what it says in both runs: the fight hurt the infantry and the turns passed.
    EXPECT_EQ(designTurn, 3);
    EXPECT_EQ(turn, 3);
    EXPECT_GT(designLife, 0);
    EXPECT_LT(designLife, 100);
    EXPECT_EQ(defenderLife, designLife);
    expectSamePictures(design, changesOnly);
    // Many pictures came and went, with a small part of the frames and some in part only.
    std::set<std::uint64_t> distinct;
    for (const Picture& picture : changesOnly.pictures)
        distinct.insert(picture.shown);
    EXPECT_GT(distinct.size(), 20u);
    EXPECT_GT(design.frames, design.updates - 5);
    EXPECT_LT(changesOnly.frames * 5, design.frames);
    EXPECT_GT(changesOnly.partialFrames, 5);
}

TEST(SameFrames, TheIntroductionsMovingPictures) {
    const auto start = [](FramesEngine& engine) { engine.changeState(Introduction, 0); };
    // The pointer passes over the pictures and the button; the pictures move on regardless.
    const std::vector<Action> script = { moveTo(500, 640, 760), moveTo(900, 650, 630), moveTo(1500, 10, 10) };
    const Recording design = play(true, start, script, 3000);
    const Recording changesOnly = play(false, start, script, 3000);
    expectSamePictures(design, changesOnly);
    // One frame for every step of the pictures, 25 a second, each showing only the ground's strip.
    EXPECT_GT(changesOnly.frames, 60);
    EXPECT_LT(changesOnly.frames, design.frames * 2 / 3);
    EXPECT_GT(changesOnly.partialFrames, changesOnly.frames - 3);
}

} // namespace
