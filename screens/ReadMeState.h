#pragma once

#include "game/State.h"

class BattleEngine;

// The introduction: twenty lines of rules over the ground strip, pictures driving across, "Menu".
class ReadMeState final : public State {
public:
    explicit ReadMeState(BattleEngine* owner);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    // Escape as "Menu".
    void keyDown(int keyCode) override;

    // One line of the rules, drawn with its top-left at (textX, y).
    struct TextLine {
        int y;
        const char* text;
    };
    static constexpr int lineCount = 20;
    static constexpr int textX = 50;
    static const TextLine lines[lineCount];

    BattleEngine* engine; // not owned
};
