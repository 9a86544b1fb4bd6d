/*
 * Connects input from people and the computer to the battle's rules, which the model holds, and
 * carries the model's results over to the drawn troops. A click becomes a selection or a step, and
 * showStep then moves, damages or removes views. In an engine pass, preUpdate places
 * reinforcements and opens a new turn; postUpdate checks for a winner, lets the computer act and
 * refreshes banner and preview. Views are found by their cell, so they must change together with
 * the model. Pausing takes the objects out of the engine, so code reading the engine's array
 * directly needs a running battle.
 */
#include "battle/PlayState.h"

#include "battle/BattleFile.h"
#include "battle/FightHelper.h"
#include "battle/OptionHelper.h"
#include "battle/PanBounds.h"
#include "battle/Troop.h"
#include "game/Autosave.h"
#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/ScreenSetUp.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <iostream>

namespace {

// SDL's key codes for letters are their lower-case characters, so plain character constants can be
// compared with them.
constexpr int pauseKey = 'p';
constexpr int skipKey = 's';
constexpr int zoomInKey = 'q';
constexpr int zoomOutKey = 'w';
constexpr int fastKey = 'f';
constexpr int escapeKey = SDLK_ESCAPE;
constexpr int undoKey = 'u';
constexpr int panStep = 20;

} // namespace

PlayState::PlayState(BattleEngine* owner, const std::string& mapPath)
    : engine(owner)
    , backPicture(ImageManager::loadImage("images/battleback.jpg", false))
    , computer(std::make_unique<ComputerTurn>(owner->computerPlays[0], owner->computerPlays[1])) {
    std::string error;
    // The name screens check maps before a battle starts; a map that went bad since gives an empty field.
    if (!BattleFile::loadMap(mapPath, model, error))
        std::cout << error << std::endl;
    // Built only after the load, because it is handed the model's terrain.
    grid = std::make_unique<GridManage>(
        board::cellSize, board::cellSize, board::columns, board::rows, model.terrain.data());
    grid->originX = 0;
    grid->originY = board::mapTop;
}

PlayState::~PlayState() {
    engine->clearObjects(true);
    // A battle destroyed while paused has its objects here, not in the engine, so clearing the
    // engine does not reach them. Objects that refuse deletion are only forgotten.
    for (DisplayableObject*& object : parkedObjects) {
        if (object != nullptr && object->deleteWhenRemoved())
            delete object;
        object = nullptr;
    }
}

void PlayState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine, backPicture);
    grid->drawGrid(engine, engine->background);
    engine->background.drawText(600, 25, "Press P to Pause; Press S to skip this round", 0, nullptr);
}

Troop* PlayState::placeTroop(int cell, int index) {
    const Unit& unit = model.unitAt(cell);
    auto* troop = new Troop(board::columnOf(cell), board::rowOf(cell), engine, grid->tileWidth,
        grid->tileHeight, static_cast<int>(model.sideAt(cell)), unit.kind, true, unit.life);
    // The constructor leaves canMove false, so the model's value has to be copied separately.
    troop->canMove = unit.canMove;
    engine->storeObject(index, troop);
    return troop;
}

void PlayState::finishObjects() {
    engine->storeObject(markerIndex, new OptionHelper(engine));
    engine->storeObject(fightIndex, new FightHelper(engine));
    // Makes everything visible in one sweep, so the fight display has to be hidden after the loop,
    // not before it.
    for (DisplayableObject* object : engine->objects)
        if (object != nullptr)
            object->visible = true;
    engine->objectAt(fightIndex)->visible = false;
}

void PlayState::buildObjects() {
    engine->resetObjectArray(objectCount);
    // Counting from 1 leaves entry 0 to the marker, and raising next only for occupied cells keeps
    // the troops without gaps, as lastTroopIndex and troopIn expect.
    int next = 1;
    for (int cell = 0; cell < board::cells; ++cell)
        if (model.sideAt(cell) != Side::None)
            placeTroop(cell, next++);
    finishObjects();
}

void PlayState::initialiseObjects() {
    buildObjects();
}

Troop* PlayState::troopAt(int x, int y) const {
    for (int i = 1; i < fightIndex; ++i) {
        auto* troop = dynamic_cast<Troop*>(engine->objectAt(i));
        if (troop == nullptr)
            continue;
        // Adding the draw offset undoes the subtraction in moveTroop and gives the corner as seen
        // on the screen. The comparisons are strict: with left 40 and width 40, x hits from 41 to
        // 79.
        const int left = troop->x + troop->drawOffsetX;
        const int top = troop->y + troop->drawOffsetY;
        if (left < x && x < left + troop->width && top < y && y < top + troop->height)
            return troop;
    }
    return nullptr;
}

Troop* PlayState::troopIn(int cell) const {
    const int column = board::columnOf(cell);
    const int row = board::rowOf(cell);
    // Goes through battleObject, so the lookup also works while the battle is paused. The first
    // entry that is no troop ends the search, since the troops stand without gaps.
    for (int i = 1; i < fightIndex; ++i) {
        auto* troop = dynamic_cast<Troop*>(battleObject(i));
        if (troop == nullptr)
            break;
        if (troop->column == column && troop->row == row)
            return troop;
    }
    return nullptr;
}

OptionHelper* PlayState::marker() const {
    // The cast relies on finishObjects having stored an OptionHelper here. While the battle is
    // paused the engine's entry is null, so callers must not use the marker then.
    return static_cast<OptionHelper*>(engine->objectAt(markerIndex));
}

int PlayState::indexOf(const Troop* troop) const {
    for (int i = 1; i < fightIndex; ++i)
        if (engine->objectAt(i) == troop)
            return i;
    return -1;
}

int PlayState::lastTroopIndex() const {
    // Stays 0 when there are no troops, which makes the loop in showModel run zero times.
    int last = 0;
    while (last + 1 < fightIndex && dynamic_cast<Troop*>(engine->objectAt(last + 1)) != nullptr)
        ++last;
    return last;
}

void PlayState::removeTroop(Troop* troop) {
    // The last troop fills the gap, so the troops keep indices 1 to n.
    const int index = indexOf(troop);
    const int last = lastTroopIndex();
    if (index < 0)
        return;
    // With troops 1 to 7 and index 3, troop 7 goes to entry 3 and entry 7 becomes empty. If the
    // troop is itself the last, the first store changes nothing and the second empties its entry.
    // The troop is deleted only once neither entry refers to it.
    engine->storeObject(index, engine->objectAt(last));
    engine->storeObject(last, nullptr);
    delete troop;
}

void PlayState::moveTroop(Troop& troop, int cell) {
    troop.column = board::columnOf(cell);
    troop.row = board::rowOf(cell);
    // The offset is taken off because troopAt adds it again: column 3 gives a visible left edge of
    // exactly 3 * cellSize. Vertically, topRows is added because the map starts below that many
    // rows.
    troop.x = troop.column * board::cellSize - troop.drawOffsetX;
    troop.y = (troop.row + board::topRows) * board::cellSize - troop.drawOffsetY;
}

void PlayState::endSelection() {
    marker()->clearMarkers();
    // Reaches every troop, so those that can still move show their blinking frames again.
    engine->notifyObjects(+TroopMessage::SelectionEnded, 0, 0);
}

void PlayState::showFight(const StepResult& step) {
    // Both views are looked up before anything changes, because removing or moving one would make
    // a search by cell give a different answer.
    Troop* attacker = troopIn(step.from);
    Troop* defender = troopIn(step.to);
    ++fightsShown;
    static_cast<FightHelper*>(engine->objectAt(fightIndex))
        ->show(attacker->column, attacker->row, defender->column, defender->row, step.fight);
    // The model has already fought; this repeats the losses on the views. Each damage is what that
    // side suffers: an attacker with life 100 and attackerDamage 30 is left with 70.
    attacker->life -= step.fight.attackerDamage;
    defender->life -= step.fight.defenderDamage;
    switch (step.fight.result) {
    case FightResult::BothSurvive:
        break;
    case FightResult::AttackerDefeated:
        removeTroop(attacker);
        break;
    case FightResult::DefenderDefeated:
        // The defender goes before the attacker takes its cell, so that troopIn never finds two
        // views there. The attacker pointer stays valid, since removeTroop rearranges array
        // entries, not the other troops.
        removeTroop(defender);
        moveTroop(*attacker, step.to);
        break;
    case FightResult::BothDefeated:
        removeTroop(defender);
        removeTroop(attacker);
        break;
    }
}

void PlayState::showStep(const StepResult& step) {
    if (step.kind == StepKind::Attacked) {
        showFight(step);
    } else {
        // Looked up under the cell the step started from, because the view still stands there
        // until moveTroop runs.
        Troop* mover = troopIn(step.from);
        if (step.kind == StepKind::Moved)
            moveTroop(*mover, step.to);
        if (step.onNeighbour)
            marker()->placeMarkers(*mover, model.occupancy.data());
    }
    // Comes last, so that marks placed above do not outlive a selection that ended with this same
    // step.
    if (step.selectionEnded)
        endSelection();
}

void PlayState::mouseDown(int, int x, int y) {
    // While the computer plays, the people watch.
    if (!computer->acting(model))
        clickAt(x, y);
}

void PlayState::clickAt(int x, int y) {
    Troop* troop = troopAt(x, y);
    // With nothing selected, a click can only select: it must hit a troop the model agrees to
    // select. With a selection, the click is a step for the selected troop.
    if (model.selected == Battle::noCell) {
        if (troop == nullptr || !model.select(board::cellOf(troop->column, troop->row)))
            return;
        troop->canMove = false;
        // Hides the blinking frames of all troops while one is selected; the marks placed below
        // show the options instead.
        engine->notifyObjects(+TroopMessage::SelectionStarted, 0, 0);
        troop->notify(+TroopMessage::Disable, 0, 0);
        marker()->placeMarkers(*troop, model.occupancy.data());
        return;
    }
    // The step changes the model in place, so the state to return to has to be copied first.
    const Battle before = model;
    // An enemy is attacked only by a click on its troop, not on its cell's edge.
    const StepResult step
        = model.step(board::cellIndex(x), board::cellIndex(y) - board::topRows, troop != nullptr);
    history.record(before, step);
    showStep(step);
}

void PlayState::showModel() {
    for (int i = lastTroopIndex(); i >= 1; --i) {
        auto* troop = static_cast<Troop*>(engine->objectAt(i));
        // The view's own cell decides which unit it shows, so views must already stand on the
        // right cells: undo moves the troop back before calling this.
        const int cell = board::cellOf(troop->column, troop->row);
        if (model.sideAt(cell) == Side::None) {
            removeTroop(troop); // the last troop, already seen, fills its entry
            continue;
        }
        troop->canMove = model.unitAt(cell).canMove;
        troop->life = model.unitAt(cell).life;
        troop->notify(+(model.selected != Battle::noCell ? TroopMessage::SelectionStarted
                                                         : TroopMessage::SelectionEnded),
            0, 0);
    }
    if (Troop* selected = selectedTroop())
        marker()->placeMarkers(*selected, model.occupancy.data());
    else
        marker()->clearMarkers();
}

void PlayState::undo() {
    StepResult undone;
    // On success the model is already back at its earlier state and undone tells which step was
    // taken back; without a step to take back nothing is touched.
    if (!history.undo(model, undone))
        return;
    if (undone.kind == StepKind::Moved) {
        // A reinforcement that came onto the cell the troop left goes with the step.
        if (Troop* later = troopIn(undone.from))
            removeTroop(later);
        // The reinforcement has to be gone by now, otherwise two views would share the cell and
        // the lookups in showModel could pick the wrong one.
        if (Troop* mover = troopIn(undone.to))
            moveTroop(*mover, undone.from);
    }
    showModel();
    engine->requestFullRedraw();
}

void PlayState::followModel() {
    bool changed = false;
    if (model.selected != Battle::noCell) {
        // The position comes from the engine, not from a mouse event, because the model can change
        // under a mouse that rests.
        const int x = engine->lastMouseMoveX;
        const int y = engine->lastMouseMoveY;
        const int column = board::cellIndex(x);
        const int row = board::cellIndex(y) - board::topRows;
        // The scan for the troop under the mouse only where an attack could be.
        const bool onTroop
            = model.attackTarget(column, row, true) != Battle::noCell && troopAt(x, y) != nullptr;
        changed = attackPreview.follow(model, column, row, onTroop);
    } else {
        changed = attackPreview.follow(model, 0, 0, false);
    }
    // Called on its own, not joined to changed with a short-circuit, so the banner follows the
    // model even when the preview has changed as well.
    if (banner.follow(model, false, engine->currentTick))
        changed = true;
    if (changed)
        engine->requestFullRedraw();
}

// A banner time already past is raised to tick, and the earlier of banner and computer wins. At
// tick 1000, a banner due at 900 and a computer pass at 1200 give 1000; a banner due at 1500 gives
// 1200.
int PlayState::nextChangeDue(int tick) const {
    // postUpdate sees the tick of its own pass: a pass at the due tick takes the line away.
    return std::min(std::max(banner.changeDue(), tick), computer->nextPassDue(model, tick));
}

void PlayState::afterObjectsDrawn() {
    if (attackPreview.target() != Battle::noCell)
        if (const Troop* hovered = troopIn(attackPreview.target()); hovered != nullptr && hovered->hover)
            attackPreview.draw(*engine, *hovered);
    // Drawn after the preview, so the banner lies on top where they overlap.
    banner.draw(*engine);
}

void PlayState::preUpdate() {
    std::array<int, 2> cells {};
    const int reinforced = model.reinforce(cells);
    for (int i = 0; i < reinforced; ++i) {
        // The first empty entry after the troops; the helpers at both ends count.
        Troop* troop = placeTroop(cells[static_cast<std::size_t>(i)], engine->countObjects() - 1);
        // In step with the others' blinking.
        if (const auto* first = dynamic_cast<const Troop*>(engine->objectAt(1));
            first != nullptr && first != troop) {
            // Both values are needed: advanceBlink works from the pair, and a new troop starting
            // at 0 would blink out of phase. On an empty field the new troop is itself the first
            // and has nothing to copy.
            troop->blinkStart = first->blinkStart;
            troop->blinkOn = first->blinkOn;
        }
    }
    if (reinforced > 0 && banner.follow(model, true, engine->currentTick))
        engine->requestFullRedraw();
    // Runs after the reinforcements are placed, so the enabling message reaches them too and the
    // autosave includes them.
    if (model.startTurnIfNew()) {
        engine->notifyObjects(+(model.sideToMove() == Side::Player1 ? TroopMessage::EnablePlayer1
                                                                    : TroopMessage::EnablePlayer2),
            0, 0);
        if (engine->autosaving)
            Autosave::write(model);
    }
}

void PlayState::resetZoom() {
    // Two ratios, 1/1 for each axis, where zooming in sets 2/1.
    engine->scaling.setScale(1, 1, 1, 1);
}

void PlayState::endBattle(int winner) {
    // The victory screen and every screen after it show unshifted, wherever the battle was panned.
    resetZoom();
    engine->translation.setOffset(0, 0);
    // Has to stay the last statement: postUpdate treats this object as gone once the state has
    // changed.
    engine->changeState(GameOver, winner);
}

void PlayState::postUpdate() {
    bool passed = false;
    const Side winner = model.endPass(passed);
    if (winner != Side::None) {
        endBattle(static_cast<int>(winner));
        return; // this screen is gone
    }
    // The computer acts before followModel, so banner and preview already reflect its steps in
    // this pass.
    computer->pass(*this, engine->gameTime());
    followModel();
}

void PlayState::skipTurn() {
    model.skip();
    // A troop may be selected when the turn is skipped; its marks and the other troops' hidden
    // frames must not carry over into the next turn.
    endSelection();
}

void PlayState::redrawBackground() {
    engine->setupBackground();
    engine->requestFullRedraw();
}

void PlayState::keyDown(int keyCode) {
    switch (keyCode) {
    case pauseKey:
    case escapeKey:
        // The objects change hands before the state does: parkedObjects owns them from here, and
        // the filled marker entry is what tells battleObject that the battle is paused.
        for (int i = 0; i < objectCount; ++i) {
            parkedObjects[static_cast<size_t>(i)] = engine->objectAt(i);
            engine->storeObject(i, nullptr);
        }
        resetZoom();
        zoomed = false;
        // Saved before the offset is zeroed below, or the pan would be lost on resuming.
        pausedPanX = engine->translation.xOffset;
        pausedPanY = engine->translation.yOffset;
        engine->translation.setOffset(0, 0);
        engine->changeState(Pause, 0);
        return;
    case skipKey:
        if (!computer->acting(model))
            skipTurn();
        return;
    // Works on anyone's turn, unlike skip and undo, because it changes only the computer's pace
    // and not the battle.
    case fastKey:
        computer->toggleFast();
        return;
    case zoomInKey:
        engine->scaling.setScale(2, 1, 2, 1);
        // The scale has to be set first, since the background is painted anew with it.
        redrawBackground();
        zoomed = true;
        return;
    case undoKey:
        // The computer's steps are its own to take back: it does not.
        if (!computer->acting(model))
            undo();
        return;
    case zoomOutKey:
        engine->translation.setOffset(0, 0);
        resetZoom();
        redrawBackground();
        zoomed = false;
        return;
    default:
        break;
    }
    if (!zoomed)
        return;
    FilterPointsTranslation& pan = engine->translation;
    // The offset moves the picture, not the view: the right arrow takes an xOffset of -40 to -60,
    // which shifts the map left and shows what lies further right.
    if (keyCode == SDLK_RIGHT)
        pan.xOffset -= panStep;
    else if (keyCode == SDLK_LEFT)
        pan.xOffset += panStep;
    else if (keyCode == SDLK_DOWN)
        pan.yOffset -= panStep;
    else if (keyCode == SDLK_UP)
        pan.yOffset += panStep;
    // Limits the offset after the step, so holding an arrow key cannot push the map out of view.
    PanBounds::keepInView(pan, engine->scaling, engine->windowWidth, engine->windowHeight);
    redrawBackground();
}

DisplayableObject* PlayState::battleObject(int index) const {
    // Paused, the battle's objects are parked here; at other times the engine holds them.
    if (parkedObjects[markerIndex] != nullptr)
        return parkedObjects[static_cast<size_t>(index)];
    return engine->objectAt(index);
}

void PlayState::serialise() {
    saveBuffer.str(BattleFile::savedText(model));
    saveBuffer.clear();
    // str() leaves the write position at the start, where later output would overwrite the saved
    // text; moving to the end makes it append.
    saveBuffer.seekp(0, std::ios_base::end);
}

void PlayState::readSavedGame(const std::string& path) {
    std::string error;
    // The load screen checks saved games first; one that went bad since gives a battle without troops.
    if (!BattleFile::loadSavedGame(path, model, error))
        std::cout << error << std::endl;
    // The grid was built with the map's terrain in the constructor, so its tiles are set again
    // from the loaded battle.
    for (int cell = 0; cell < board::cells; ++cell)
        grid->setTileValue(
            board::columnOf(cell), board::rowOf(cell), model.terrain[static_cast<size_t>(cell)]);
    buildObjects();
}
