#include "screens/TextEntryState.h"

#include "game/BattleEngine.h"
#include "game/FileName.h"
#include "screens/EnterStringObject.h"
#include "screens/ScreenSetUp.h"
#include "screens/SideLines.h"

#include <cstdio>

TextEntryState::TextEntryState(BattleEngine* owner, const char* promptText)
    : engine(owner)
    , prompt(promptText) {
}

void TextEntryState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine);
    ScreenSetUp::writeText(*engine, 360, 240, prompt, 0, 40);
    engine->background.drawRectangle(455, 305, 835, 335, 0);
    engine->background.drawRectangle(450, 300, 830, 330, 0xFFFFFF);
    if (!message.empty())
        ScreenSetUp::writeText(*engine, 360, 360, message.c_str(), messageColour, 24);
    if (showsSides)
        SideLines::paint(*engine);
}

void TextEntryState::initialiseObjects() {
    engine->resetObjectArray(1);
    engine->storeObject(0, new EnterStringObject(engine)); // the array owns it
    engine->keysToObjects = true;
}

void TextEntryState::mouseDown(int, int x, int y) {
    if (showsSides)
        SideLines::click(*engine, x, y);
}

void TextEntryState::keyDown(int keyCode) {
    if (showsSides && SideLines::key(*engine, keyCode))
        return;
    // Every other key belongs to the field, which the engine offers it to next.
    if (keyCode == returnKey || keyCode == keypadEnterKey)
        enter();
}

std::string TextEntryState::typedText() const {
    const auto* field = dynamic_cast<const EnterStringObject*>(engine->objectAt(0));
    return field != nullptr ? field->text : std::string();
}

void TextEntryState::refuse(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    message = line;
    setupBackground();
    engine->requestFullRedraw();
}

std::optional<std::string> TextEntryState::chosenName(const std::string& fallback, const char* kind) {
    std::string name = typedText();
    if (name.empty())
        name = fallback;
    std::string error;
    if (!FileName::isPlain(name, kind, error)) {
        refuse(error);
        return std::nullopt;
    }
    return name;
}

void TextEntryState::startBattle(std::string& current, const char* kind, FileCheck check, StateChange code) {
    const std::optional<std::string> name = chosenName(current, kind);
    if (!name)
        return;
    std::string error;
    if (!check(*name, error)) {
        refuse(error);
        return;
    }
    current = *name;
    // This screen is deleted by the change: nothing may touch it afterwards.
    engine->changeState(code, 0);
}
