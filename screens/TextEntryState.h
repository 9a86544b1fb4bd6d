#pragma once

#include "game/State.h"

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

    // The text of the field at index 0 of the engine's array.
    std::string typedText() const;
    // Shows the line under the box and prints it; the screen stays.
    void refuse(const std::string& line);

    static constexpr int returnKey = 13;
    static constexpr int keypadEnterKey = 0x40000058;

    BattleEngine* engine; // not owned
    const char* prompt; // a string literal
    std::string message; // the last refusal, empty when none

protected:
    // Return or keypad Enter. Usually replaces this screen: nothing may touch it after changeState.
    virtual void enter() = 0;
};
