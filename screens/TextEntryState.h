#pragma once

#include "game/State.h"
#include "game/StateChange.h"

#include <optional>
#include <string>

class BattleEngine;

// What the three name screens share: the prompt over the white box, the text field as the only object,
// and Return or keypad Enter handing the typed name to the screen. A name the screen refuses leaves it
// in place with one line under the box, which also goes to the console.
class TextEntryState : public State {
public:
    TextEntryState(BattleEngine* owner, const char* promptText);

    void setupBackground() override;
    void initialiseObjects() override;
    void keyDown(int keyCode) override;
    void mouseDown(int button, int x, int y) override;

    // The text of the field at index 0 of the engine's array.
    std::string typedText() const;
    // Shows the line under the box and prints it; the screen stays.
    void refuse(const std::string& line);

    static constexpr int returnKey = 13;
    static constexpr int keypadEnterKey = 0x40000058;
    static constexpr unsigned messageColour = 0xB00000;

    BattleEngine* engine; // not owned
    const char* prompt; // a string literal
    std::string message; // the last refusal, empty when none
    // The screens that start a battle say who plays each side, and switch it.
    bool showsSides = false;

protected:
    // Return or keypad Enter. Usually replaces this screen: nothing may touch it after changeState.
    virtual void enter() = 0;

    // The typed name, or fallback when the field is empty; nothing once a name that is not a plain
    // file name has been refused. kind names the name in the refusal.
    std::optional<std::string> chosenName(const std::string& fallback, const char* kind);

    // Whether a load screen's file reads well; error gets the reader's line when it does not.
    using FileCheck = bool (*)(const std::string& name, std::string& error);
    // The load screens' Enter: the chosen name (current when the field is empty) must pass check;
    // then current takes it and code starts the battle. Otherwise the screen refuses, current stays.
    void startBattle(std::string& current, const char* kind, FileCheck check, StateChange code);
};
