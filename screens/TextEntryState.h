#pragma once

#include "game/FileListing.h"
#include "game/State.h"
#include "game/StateChange.h"

#include <SDL_keycode.h>

#include <optional>
#include <string>

class BattleEngine;
class FileListObject;

// What the three name screens share: the prompt over the white box, the text field, the list of the
// folder's files below the box and a Back button; Return or keypad Enter hands the typed name to the
// screen, Escape and Back leave it. A name the screen refuses leaves it in place with one line under
// the box, which also goes to the console.
class TextEntryState : public State {
public:
    TextEntryState(BattleEngine* owner, const char* promptText, FileListing::Kind listed);

    void setupBackground() override;
    void initialiseObjects() override;
    void keyDown(int keyCode) override;
    void mouseDown(int button, int x, int y) override;
    void mouseWheel(int steps) override;
    void preUpdate() override;

    // The text of the field at index 0 of the engine's array.
    std::string typedText() const;
    // The list at index 1, when it is there.
    FileListObject* list() const;
    // Shows the line under the box and prints it; the screen stays.
    void refuse(const std::string& line);

    static constexpr int returnKey = SDLK_RETURN;
    static constexpr int keypadEnterKey = SDLK_KP_ENTER;
    static constexpr unsigned messageColour = 0xB00000;
    // The refusal under the box: at most two lines in the 24-point face, clear of the window's edge.
    static constexpr int messagePoints = 24;
    static constexpr int messageLines = 2;
    static constexpr int messageLineHeight = 30;
    static constexpr int messageMargin = 40;
    // The one line under the list's place that says where saved games are kept.
    static constexpr int folderLineX = 360;
    static constexpr int folderLineY = 425;
    static constexpr int wheelRows = 3; // rows one step of the mouse wheel scrolls

    BattleEngine* engine; // not owned
    const char* prompt; // a string literal
    std::string message; // the last refusal, empty when none
    FileListing::Kind listKind;
    std::string folder; // the one the list shows and the names are looked up in
    // The screens that start a battle say who plays each side, and switch it.
    bool showsSides = false;

protected:
    // The refusal under the box, in as many lines as it needs, at most messageLines.
    void drawMessage();

    // Return or keypad Enter. Usually replaces this screen: nothing may touch it after changeState.
    virtual void enter() = 0;
    // Escape or Back: the start menu, nothing read. Replaces this screen.
    virtual void leave();

    // The typed name, or fallback when the field is empty; nothing once a name that is not a plain
    // file name has been refused. kind names the name in the refusal.
    std::optional<std::string> chosenName(const std::string& fallback, const char* kind);
    // Puts text into the field as if typed, without narrowing the list to it.
    void fillField(const std::string& text);

    // Whether a load screen's file reads well; error gets the reader's line when it does not.
    using FileCheck = bool (*)(const std::string& name, std::string& error);
    // The load screens' Enter: the chosen name (current when the field is empty, with ".txt" when only
    // that names a file) must pass check; then current takes it and code starts the battle. Otherwise
    // the screen refuses, current stays.
    void startBattle(std::string& current, const char* kind, FileCheck check, StateChange code);

private:
    std::string seenText; // the field's text when the list was last narrowed or filled it
};
