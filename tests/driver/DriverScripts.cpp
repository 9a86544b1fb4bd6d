/*
 * Builds the scripts that play the game from outside, as lists of named steps which click, press
 * keys and type through ScriptedEngine. A step returns false while it still waits and true once it
 * is done, and most steps act only when the screen they expect is showing, so a script keeps pace
 * with the game without fixed delays. Steps that must remember something between passes hold it in
 * shared pointers captured by their lambdas. DriverScripts::named picks a script from the
 * arguments and returns an empty one when it knows none.
 */
#include "DriverScripts.h"

#include "BattleMoves.h"
#include "TextDigest.h"

#include "battle/BattleFile.h"
#include "battle/PlayState.h"
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include <filesystem>
#include <memory>

namespace {

using Step = ScriptedEngine::Step;

// A point to click. Its meaning depends on the screen: saveButton and victoryMenuButton are both
// (645, 535), so a click must be tied to the right screen.
struct Place {
    int x;
    int y;
};
constexpr Place newGameButton { 650, 285 };
constexpr Place loadButton { 640, 435 };
constexpr Place introductionButton { 650, 585 };
constexpr Place startExitButton { 640, 735 };
constexpr Place continueButton { 645, 385 };
constexpr Place saveButton { 645, 535 };
constexpr Place pauseExitButton { 645, 685 };
constexpr Place victoryMenuButton { 645, 535 };
constexpr Place introductionMenuButton { 650, 635 };

// Clicks once, on the first pass that finds Screen showing; until then it returns false and
// touches nothing. The place is captured by value because the step outlives this call.
template <typename Screen> Step click(const char* name, Place place) {
    return { name, [place](ScriptedEngine& game) {
                if (game.showing<Screen>() == nullptr)
                    return false;
                game.click(place.x, place.y);
                return true;
            } };
}

// Waits for Screen like click, then sends one key. SDL's key codes for letters are the characters
// themselves, so 'q' can stand beside SDLK_DOWN.
template <typename Screen> Step press(const char* name, SDL_Keycode code) {
    return { name, [code](ScriptedEngine& game) {
                if (game.showing<Screen>() == nullptr)
                    return false;
                game.key(code);
                return true;
            } };
}

// Types the text and presses Return in the same pass. It does not look at whether the name was
// accepted; a later step finds that out from the screen that shows.
template <typename Screen> Step answer(const char* name, std::string text) {
    return { name, [text](ScriptedEngine& game) {
                if (game.showing<Screen>() == nullptr)
                    return false;
                game.type(text);
                game.key(SDLK_RETURN);
                return true;
            } };
}

// Says a line once the screen shows, so a test can time what follows.
template <typename Screen> Step announce(const char* line) {
    // The line serves as both the step's name and the text said. The lambda keeps the pointer, not
    // a copy, so the line must outlive the script, as a string literal does.
    return { line, [line](ScriptedEngine& game) {
                if (game.showing<Screen>() == nullptr)
                    return false;
                ScriptedEngine::say(line);
                return true;
            } };
}

// Waits on a screen for a number of passes, so its moving pictures move.
template <typename Screen> Step stay(const char* name, int passes) {
    // The counter is shared so that copies of the step count together. It goes down only on passes
    // where Screen shows, and with 30 the step ends on the 30th such pass. It is not reset, so a
    // step serves for one use.
    auto left = std::make_shared<int>(passes);
    return { name,
        [left](ScriptedEngine& game) { return game.showing<Screen>() != nullptr && --*left <= 0; } };
}

// One click of a plain-minded player: select a troop of the side to move, or step it at the enemy.
bool playOneClick(ScriptedEngine& game, unsigned pick) {
    // Null while another screen is showing; the caller then gets false and can try again on a
    // later pass. When nextClick succeeds it has filled in x and y.
    PlayState* battle = game.showing<PlayState>();
    int x = 0;
    int y = 0;
    // With no troop left to move the turn passes on its own.
    if (battle == nullptr || !BattleMoves::nextClick(game, *battle, pick, x, y))
        return false;
    game.click(x, y);
    return true;
}

Step playClicks(const char* name, int clicks) {
    // Counts clicks, not passes: the decrement is reached only after playOneClick has clicked.
    // With 4, the step ends on the pass of the fourth click.
    auto left = std::make_shared<int>(clicks);
    return { name, [left](ScriptedEngine& game) { return playOneClick(game, 0) && --*left <= 0; } };
}

Step playToTheEnd() {
    // Counts the clicks made so far and hands the count to nextClick as its pick, where playClicks
    // passes 0 each time. A pass without a click leaves it unchanged.
    auto clicks = std::make_shared<unsigned>(0);
    return { "the battle to its end", [clicks](ScriptedEngine& game) {
                // The victory screen is looked for first, and nothing else ends this step.
                if (game.showing<EndState>() != nullptr)
                    return true;
                if (playOneClick(game, *clicks))
                    ++*clicks;
                return false;
            } };
}

// After one try at a name screen: whether it took the name.
template <typename Screen> Step tellWhetherTaken() {
    // The first two passes only wait, to give the game time to leave the name screen. On the
    // third, Screen still showing means the name was refused.
    auto passes = std::make_shared<int>(0);
    return { "whether the name was taken", [passes](ScriptedEngine& game) {
                if (++*passes < 3)
                    return false;
                ScriptedEngine::say(game.showing<Screen>() != nullptr ? "refused" : "taken");
                return true;
            } };
}

// The order carries the story: the battle is saved after four clicks, played on for three more and
// left, then loaded and played to its end. The load needs play.txt from the earlier save, and the
// final Exit needs the menu that the victory screen leads back to.
std::vector<Step> playThrough() {
    return {
        click<StartState>("Introduction", introductionButton),
        stay<ReadMeState>("the introduction's pictures", 30),
        click<ReadMeState>("the introduction's Menu", introductionMenuButton),
        click<StartState>("New Game", newGameButton),
        answer<LoadMapState>("the map name", "duel.txt"),
        press<PlayState>("zoom in", 'q'),
        press<PlayState>("pan", SDLK_DOWN),
        press<PlayState>("zoom out", 'w'),
        playClicks("a few moves", 4),
        press<PlayState>("pause", 'p'),
        click<PauseState>("Save", saveButton),
        answer<SaveGameState>("the save name", "play.txt"),
        click<PauseState>("Continue", continueButton),
        playClicks("more moves", 3),
        press<PlayState>("pause again", 'p'),
        click<PauseState>("Exit to the menu", pauseExitButton),
        click<StartState>("Load", loadButton),
        answer<LoadGameState>("the saved game's name", "play.txt"),
        playToTheEnd(),
        stay<EndState>("the victory screen", 10),
        click<EndState>("the victory screen's Menu", victoryMenuButton),
        { "Exit",
            [](ScriptedEngine& game) {
                if (game.showing<StartState>() == nullptr)
                    return false;
                game.click(startExitButton.x, startExitButton.y);
                // Set only once the script has reached its last step, so a run that gets stuck
                // earlier does not set it.
                game.status = 0; // the loop ends with this pass
                return true;
            } },
    };
}

// Saves under one name for ever; a test kills it at random moments.
Step saveLoop(const std::string& name) {
    // One phase is handled per pass, and a phase whose screen is not up yet simply waits. After
    // saved it goes back to battle, so start, loading and starting are passed once per run.
    enum class Phase { start, loading, starting, battle, paused, saving, saved };
    // The lambda copies these pointers, not what they point to, so phase, digest and turn persist
    // from pass to pass.
    auto phase = std::make_shared<Phase>(Phase::start);
    auto digest = std::make_shared<std::string>();
    auto turn = std::make_shared<int>(0);
    return { "saving again and again", [=](ScriptedEngine& game) {
                switch (*phase) {
                case Phase::start:
                    if (game.showing<StartState>() == nullptr)
                        break;
                    // The first run finds no save and starts a new game; a run after a kill loads
                    // the file that the last one left.
                    if (std::filesystem::exists("saves/" + name)) {
                        game.click(loadButton.x, loadButton.y);
                        *phase = Phase::loading;
                    } else {
                        game.click(newGameButton.x, newGameButton.y);
                        *phase = Phase::starting;
                    }
                    break;
                case Phase::loading:
                case Phase::starting:
                    // Both name screens are recognised through TextEntryState, so one branch
                    // serves them and the phase decides which name is typed.
                    if (game.showing<TextEntryState>() == nullptr)
                        break;
                    game.type(*phase == Phase::loading ? name : std::string("duel.txt"));
                    game.key(SDLK_RETURN);
                    *phase = Phase::battle;
                    break;
                case Phase::battle:
                    if (auto* battle = game.showing<PlayState>()) {
                        // 0 marks that no battle has been seen yet, so the turn found at the start
                        // is reported once and not again after later saves.
                        if (*turn == 0)
                            ScriptedEngine::say("loaded " + std::to_string(battle->model.turn));
                        *turn = battle->model.turn;
                        // The turn was noted before these keys, and the "saved" line reports it
                        // plus one. That number is right only if 's' moves the turn on by one
                        // before 'p' pauses: noted at 7, it is reported as 8.
                        game.key('s');
                        game.key('p');
                        *phase = Phase::paused;
                    }
                    break;
                case Phase::paused:
                    if (game.showing<PauseState>() != nullptr) {
                        game.click(saveButton.x, saveButton.y);
                        *phase = Phase::saving;
                    }
                    break;
                case Phase::saving:
                    if (game.showing<SaveGameState>() != nullptr) {
                        // The cast is unchecked; it relies on the save screen having been opened
                        // from a paused battle, as the phases before this one ensure.
                        const auto* battle = static_cast<const PlayState*>(game.getPausedBattle());
                        *digest = TextDigest::of(battle->savedText());
                        // Said before the name is entered. A kill after Return may leave the new
                        // file in place with no "saved" line, and the test then still has the
                        // digest to compare it with.
                        ScriptedEngine::say("saving " + std::to_string(battle->model.turn) + " " + *digest);
                        game.type(name);
                        game.key(SDLK_RETURN);
                        *phase = Phase::saved;
                    }
                    break;
                case Phase::saved:
                    // The save before this one is there: the second Return replaces it.
                    if (auto* saving = game.showing<SaveGameState>();
                        saving != nullptr && saving->replacing == name)
                        game.key(SDLK_RETURN);
                    // The pause screen coming back shows that the save screen has closed; only
                    // then is the save reported and the battle continued.
                    if (game.showing<PauseState>() != nullptr) {
                        ScriptedEngine::say("saved " + std::to_string(*turn + 1) + " " + *digest);
                        game.click(continueButton.x, continueButton.y);
                        *phase = Phase::battle;
                    }
                    break;
                }
                // Reached in every phase, so the step never counts as done and the loop ends only
                // from outside.
                return false;
            } };
}

// Says "ready DIGEST" of the battle's saved text once the screen shows, then waits there for the end
// that a test brings about, a signal or a closed window.
template <typename Screen> Step readyAndWait() {
    // Makes the line come once, although the step runs again on each pass while it waits.
    auto said = std::make_shared<bool>(false);
    return { "waiting for the end", [said](ScriptedEngine& game) {
                if (!*said && game.showing<Screen>() != nullptr) {
                    // On the pause and save screens the battle lies beneath and is found here. In
                    // the battle itself nothing is paused, so the showing screen is used instead.
                    const State* shown = game.getPausedBattle();
                    const auto* battle
                        = shown != nullptr ? static_cast<const PlayState*>(shown) : game.showing<PlayState>();
                    ScriptedEngine::say("ready " + TextDigest::of(BattleFile::savedText(battle->model)));
                    *said = true;
                    game.status = 0; // the end from outside is this script's own
                }
                return false;
            } };
}

// The three places lie on one path, from battle to pause to save screen, so the script is built
// step by step and returned as soon as the wanted place is reached.
std::vector<Step> quitIn(const std::string& place) {
    std::vector<Step> script { click<StartState>("New Game", newGameButton),
        answer<LoadMapState>("the map name", "duel.txt"), playClicks("a selection and a step", 2) };
    if (place == "battle") {
        script.push_back(readyAndWait<PlayState>());
        return script;
    }
    script.push_back(press<PlayState>("pause", 'p'));
    if (place == "pause") {
        script.push_back(readyAndWait<PauseState>());
        return script;
    }
    // An unknown place gives an empty script, the same answer that named gives for unknown
    // arguments, and drops the steps gathered so far.
    if (place != "save-screen")
        return {};
    script.push_back(click<PauseState>("Save", saveButton));
    script.push_back(readyAndWait<SaveGameState>());
    return script;
}

} // namespace

// The argument count is part of the match: "play-through" must stand alone and the others need
// exactly one argument more. Anything else returns an empty list, which the caller can tell from a
// script.
std::vector<ScriptedEngine::Step> DriverScripts::named(const std::vector<std::string>& arguments) {
    if (arguments.size() == 1 && arguments[0] == "play-through")
        return playThrough();
    if (arguments.size() != 2)
        return {};
    // A save or map file name for most scripts, but for "quit-in" the place to stop at.
    const std::string& name = arguments[1];
    if (arguments[0] == "save-loop")
        return { saveLoop(name) };
    if (arguments[0] == "quit-in")
        return quitIn(name);
    // Saves a battle in which no troop has been moved, then reports whether the save screen
    // accepted the name.
    if (arguments[0] == "save")
        return { click<StartState>("New Game", newGameButton),
            answer<LoadMapState>("the map name", "duel.txt"), press<PlayState>("pause", 'p'),
            click<PauseState>("Save", saveButton), answer<SaveGameState>("the save name", name),
            tellWhetherTaken<SaveGameState>() };
    // "answering" is said after the name screen shows and before the name is typed, so the time up
    // to "taken" or "refused" leaves out starting the game but includes the passes that
    // tellWhetherTaken waits.
    if (arguments[0] == "load")
        return { click<StartState>("Load", loadButton), announce<LoadGameState>("answering"),
            answer<LoadGameState>("the saved game's name", name), tellWhetherTaken<LoadGameState>() };
    // The same shape as "load", but the name goes to the map screen, so it tests which map names
    // are accepted.
    if (arguments[0] == "new-game")
        return { click<StartState>("New Game", newGameButton), announce<LoadMapState>("answering"),
            answer<LoadMapState>("the map name", name), tellWhetherTaken<LoadMapState>() };
    return {};
}
