/*
 * Runs a screen that asks for a file name, with the field, the file list and the Back button in
 * the engine's object array. Typing is noticed in preUpdate, which compares the field with
 * seenText and narrows the list; picking a row goes the other way, through fillField. Return and a
 * click on a row end in the derived screen's enter, which can take the name through chosenName or
 * startBattle. A name turned down goes to refuse, which repaints this screen with the reason.
 */
#include "screens/TextEntryState.h"

#include "game/BattleEngine.h"
#include "game/FileName.h"
#include "game/GameFolders.h"
#include "screens/ButtonPlace.h"
#include "screens/EnterStringObject.h"
#include "screens/FileListObject.h"
#include "screens/MessageLines.h"
#include "screens/ScreenSetUp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// At the left, below the picture's top band, where the design draws nothing; the place above the
// prompt stays free.
constexpr ButtonPlace backButton { "Back", 40, 100, 110, 70 };

// The folder as the player would find it: absolute, links resolved, the home folder as ~.
std::string shownFolder(const std::string& folder) {
    // With an error code these calls report failure instead of throwing, so a folder that can't be
    // resolved still gets a line on the screen.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, failed);
    if (failed)
        return GameFolders::shownPath(folder);
    // weakly_canonical also accepts a path whose last parts do not exist, such as a folder not
    // made yet. If it fails, the absolute path is shown.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return GameFolders::shownPath(failed ? absolute.string() : resolved.string());
}

} // namespace

TextEntryState::TextEntryState(BattleEngine* owner, const char* promptText, FileListing::Kind listed)
    : engine(owner)
    , prompt(promptText)
    , listKind(listed)
    , folder(listed == FileListing::Kind::maps ? "maps" : GameFolders::savesFolder()) {
}

void TextEntryState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine);
    ScreenSetUp::writeText(*engine, 360, 240, prompt, 0, 40);
    // The black box lies five pixels right of and below the white one and is drawn first, so that
    // only its right and bottom edges show, as a shadow.
    engine->background.drawRectangle(455, 305, 835, 335, 0);
    engine->background.drawRectangle(450, 300, 830, 330, 0xFFFFFF);
    if (!message.empty())
        drawMessage();
    if (listKind == FileListing::Kind::savedGames) {
        const std::string line = "Saved games are kept in " + shownFolder(folder);
        engine->background.drawText(folderLineX, folderLineY, line.c_str(), 0,
            engine->fonts.getFont("Bembo.ttf", FileListObject::fontPoints));
    }
}

void TextEntryState::drawMessage() {
    // The console has the whole line; here it must fit between x 360 and the window's edge.
    const std::vector<std::string> lines
        = MessageLines::fit(message, engine->windowWidth - 360 - messageMargin, messageLines,
            engine->fonts.getFont(ScreenSetUp::fontFile, messagePoints));
    // Two lines stand at y 360 and 390, which keeps them above the folder line at 425.
    for (std::size_t i = 0; i < lines.size(); ++i)
        ScreenSetUp::writeText(*engine, 360, 360 + static_cast<int>(i) * messageLineHeight, lines[i].c_str(),
            messageColour, messagePoints);
}

void TextEntryState::initialiseObjects() {
    // The indexes are fixed: typedText and fillField look at 0, list at 1. A new object has to go
    // behind these.
    engine->resetObjectArray(3);
    // The array owns them.
    engine->storeObject(0, new EnterStringObject(engine));
    engine->storeObject(1, new FileListObject(engine, folder, listKind));
    engine->storeObject(2, backButton.make(engine).release());
    engine->keysToObjects = true;
    // The new list is not narrowed yet. With seenText empty, the next preUpdate narrows it if the
    // field holds anything.
    seenText.clear();
}

void TextEntryState::keyDown(int keyCode) {
    // Every other key belongs to the field, which the engine offers it to next.
    FileListObject* shown = list();
    switch (keyCode) {
    case returnKey:
    case keypadEnterKey:
        enter();
        return;
    case SDLK_ESCAPE:
        leave();
        return;
    case SDLK_UP:
    case SDLK_DOWN:
        if (shown == nullptr)
            return;
        shown->listing.moveHighlight(keyCode == SDLK_UP ? -1 : 1, FileListObject::rowsInView);
        // Below zero no row is highlighted and at() has nothing to give; the field then keeps its
        // text.
        if (shown->listing.highlighted() >= 0)
            fillField(shown->listing.at(shown->listing.highlighted()).name);
        shown->showChanges();
        return;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
        if (shown == nullptr)
            return;
        // Paging moves the view by one full list height and leaves the field as it is, unlike the
        // arrow keys.
        shown->listing.scroll(
            keyCode == SDLK_PAGEUP ? -FileListObject::rowsInView : FileListObject::rowsInView,
            FileListObject::rowsInView);
        shown->showChanges();
        return;
    default:
        return;
    }
}

void TextEntryState::mouseDown(int, int x, int y) {
    // Both replace this screen or refuse: nothing may touch it afterwards.
    if (backButton.hits(x, y)) {
        leave();
        return;
    }
    FileListObject* shown = list();
    // Without a list, the click counts as one beside the rows.
    const int row = shown != nullptr ? shown->rowAt(x, y) : -1;
    if (row < 0)
        return;
    // The field is filled first because enter gets the name from there, through chosenName.
    fillField(shown->listing.at(row).name);
    enter();
}

void TextEntryState::mouseWheel(int steps) {
    if (FileListObject* shown = list()) {
        // The sign is turned: a step of 1 scrolls by -3 rows, the direction of Page Up.
        shown->listing.scroll(-steps * wheelRows, FileListObject::rowsInView);
        shown->showChanges();
    }
}

void TextEntryState::preUpdate() {
    // Typing narrows the list to the names that begin with the text.
    const std::string text = typedText();
    if (text == seenText)
        return;
    seenText = text;
    if (FileListObject* shown = list()) {
        shown->listing.narrow(text);
        shown->showChanges();
    }
}

void TextEntryState::leave() {
    engine->changeState(StartMenu, 0);
}

std::string TextEntryState::typedText() const {
    const auto* field = dynamic_cast<const EnterStringObject*>(engine->objectAt(0));
    // Any other object at index 0, or none, reads as an empty field, for which chosenName takes
    // the fallback.
    return field != nullptr ? field->text : std::string();
}

FileListObject* TextEntryState::list() const {
    return dynamic_cast<FileListObject*>(engine->objectAt(1));
}

void TextEntryState::fillField(const std::string& text) {
    auto* field = dynamic_cast<EnterStringObject*>(engine->objectAt(0));
    if (field == nullptr)
        return;
    field->text = text;
    field->changed = true;
    // Without this the next preUpdate would take the name for typing and narrow the list to it,
    // leaving the arrow keys few rows to move through.
    seenText = text;
}

void TextEntryState::refuse(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    // Set before setupBackground, which paints it.
    message = line;
    setupBackground();
    engine->requestFullRedraw();
}

std::optional<std::string> TextEntryState::chosenName(const std::string& fallback, const char* kind) {
    std::string name = typedText();
    if (name.empty())
        name = fallback;
    std::string error;
    // The fallback passes through the same check as a typed name.
    if (!FileName::isPlain(name, kind, error)) {
        refuse(error);
        return std::nullopt;
    }
    return name;
}

void TextEntryState::startBattle(std::string& current, const char* kind, FileCheck check, StateChange code) {
    const std::optional<std::string> chosen = chosenName(current, kind);
    if (!chosen)
        return;
    // The extension is settled before check runs, so the name that is tested is also the one
    // stored in current.
    const std::string name = FileName::withExtension(folder, *chosen);
    std::string error;
    if (!check(name, error)) {
        refuse(error);
        return;
    }
    // Reached only once check has passed, so a refused name does not become the default for an
    // empty field.
    current = name;
    // This screen is deleted by the change: nothing may touch it afterwards.
    engine->changeState(code, 0);
}
