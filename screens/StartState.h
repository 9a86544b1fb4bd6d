#pragma once

#include "game/State.h"
#include "graphics/ImageHandle.h"

#include <array>

class BattleEngine;

// The first screen: a background picture that changes every three seconds, the title and four buttons.
class StartState final : public State {
public:
    explicit StartState(BattleEngine* owner);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    void preUpdate() override;
    int nextChangeDue(int tick) const override;

    static constexpr int pictureCount = 7;
    static constexpr int changeMillis = 3000;

    BattleEngine* engine; // not owned
    std::array<ImageHandle, pictureCount> pictures;
    int lastChangeTime = 0;
    int changeCounter = 0;
};
