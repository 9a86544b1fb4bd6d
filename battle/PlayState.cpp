#include "battle/PlayState.h"

#include "battle/FightHelper.h"
#include "battle/MapFile.h"
#include "battle/OptionHelper.h"
#include "battle/SavedGame.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"
#include "graphics/ImageManager.h"
#include "screens/ScreenSetUp.h"

#include <iostream>

namespace {

constexpr int pauseKey = 'p';
constexpr int skipKey = 's';
constexpr int zoomInKey = 'q';
constexpr int zoomOutKey = 'w';
constexpr int rightKey = 0x4000004F;
constexpr int leftKey = 0x40000050;
constexpr int downKey = 0x40000051;
constexpr int upKey = 0x40000052;
constexpr int panStep = 20;

// Floor division, so that a click left of or above the grid never lands in its first column or row.
constexpr int cellIndex(int position) {
    return position >= 0 ? position / PlayState::cellSize
                         : -((-position + PlayState::cellSize - 1) / PlayState::cellSize);
}

// The owner and kind of a map or saved-game troop code 1 to 4.
constexpr int ownerOfCode(int code) {
    return code <= 2 ? 1 : 2;
}
constexpr int kindOfCode(int code) {
    return code == 1 || code == 3 ? Infantry : Tank;
}
constexpr bool isTroopCode(int code) {
    return code >= 1 && code <= 4;
}

// The troop code that a saved game writes for a troop.
int troopCode(const Troop& troop) {
    const bool infantry = troop.kind == Infantry;
    if (troop.owner == 1)
        return infantry ? 1 : 2;
    return infantry ? 3 : 4;
}

} // namespace

PlayState::PlayState(BattleEngine* owner, const std::string& mapPath)
    : engine(owner)
    , backPicture(ImageManager::loadImage("images/battleback.jpg", false)) {
    readMapFile(mapPath);
}

PlayState::~PlayState() {
    engine->clearObjects(true);
    for (DisplayableObject*& object : parkedObjects) {
        if (object != nullptr && object->deleteWhenRemoved())
            delete object;
        object = nullptr;
    }
}

void PlayState::readMapFile(const std::string& path) {
    MapFile map;
    std::string error;
    // The name screens check maps before a battle starts; a map that went bad since gives an empty field.
    if (!map.read(path, error))
        std::cout << error << std::endl;
    grid = std::make_unique<GridManage>(cellSize, cellSize, columns, rows, map.terrain.data());
    grid->originX = 0;
    grid->originY = mapTop;
    occupancy = map.troops;
}

void PlayState::setupBackground() {
    ScreenSetUp::paintBattleBackground(*engine, backPicture);
    grid->drawGrid(engine, engine->background);
    engine->background.drawText(600, 25, "Press P to Pause; Press S to skip this round", 0, nullptr);
}

Troop* PlayState::placeTroop(int column, int row, int code, int life, int index) {
    auto* troop = new Troop(column, row, engine, grid->tileWidth, grid->tileHeight, ownerOfCode(code),
        kindOfCode(code), true, life);
    engine->storeObject(index, troop);
    occupancyOf(column, row) = troop->owner;
    return troop;
}

void PlayState::finishObjects() {
    engine->storeObject(markerIndex, new OptionHelper(engine));
    engine->storeObject(fightIndex, new FightHelper(engine));
    for (DisplayableObject* object : engine->objects)
        if (object != nullptr)
            object->visible = true;
    engine->objectAt(fightIndex)->visible = false;
}

void PlayState::initialiseObjects() {
    engine->resetObjectArray(objectCount);
    int next = 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int code = occupancyAt(column, row);
            if (isTroopCode(code))
                placeTroop(column, row, code, fullLife, next++);
        }
    finishObjects();
}

Troop* PlayState::troopAt(int x, int y) const {
    for (int i = 1; i < fightIndex; ++i) {
        auto* troop = dynamic_cast<Troop*>(engine->objectAt(i));
        if (troop == nullptr)
            continue;
        const int left = troop->x + troop->drawOffsetX;
        const int top = troop->y + troop->drawOffsetY;
        if (left < x && x < left + troop->width && top < y && y < top + troop->height)
            return troop;
    }
    return nullptr;
}

OptionHelper* PlayState::marker() const {
    return static_cast<OptionHelper*>(engine->objectAt(markerIndex));
}

int PlayState::indexOf(const Troop* troop) const {
    for (int i = 1; i < fightIndex; ++i)
        if (engine->objectAt(i) == troop)
            return i;
    return -1;
}

int PlayState::lastTroopIndex() const {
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
    engine->storeObject(index, engine->objectAt(last));
    engine->storeObject(last, nullptr);
    occupancyOf(troop->column, troop->row) = 0;
}

void PlayState::moveTroop(Troop& troop, int column, int row) {
    occupancyOf(troop.column, troop.row) = 0;
    troop.x = column * cellSize - troop.drawOffsetX;
    troop.y = (row + 2) * cellSize - troop.drawOffsetY;
    troop.column = column;
    troop.row = row;
    occupancyOf(column, row) = troop.owner;
}

void PlayState::endSelection() {
    selected = nullptr;
    stepsLeft = 0;
    marker()->clearMarkers();
    engine->notifyObjects(SelectionEnded, 0, 0);
}

void PlayState::attack(Troop& attacker, Troop& defender) {
    auto* fights = static_cast<FightHelper*>(engine->objectAt(fightIndex));
    switch (fights->fight(attacker, defender, *grid)) {
    case BothSurvive:
        break;
    case AttackerDefeated:
        removeTroop(&attacker);
        delete &attacker;
        break;
    case DefenderDefeated: {
        const int column = defender.column;
        const int row = defender.row;
        removeTroop(&defender);
        delete &defender;
        moveTroop(attacker, column, row);
        break;
    }
    case BothDefeated:
        removeTroop(&defender);
        removeTroop(&attacker);
        delete &defender;
        delete &attacker;
        break;
    }
}

void PlayState::mouseDown(int, int x, int y) {
    if (selected == nullptr) {
        Troop* troop = troopAt(x, y);
        if (troop == nullptr || !troop->canMove)
            return;
        troop->canMove = false;
        selected = troop;
        engine->notifyObjects(SelectionStarted, 0, 0);
        troop->notify(Disable, 0, 0);
        stepsLeft = troop->getSteps();
        marker()->placeMarkers(*troop, occupancy.data());
        return;
    }

    Troop& mover = *selected;
    const int column = cellIndex(x);
    const int row = cellIndex(y) - 2;
    const bool inGrid = column >= 0 && column < columns && row >= 0 && row < rows;
    const int dc = column - mover.column;
    const int dr = row - mover.row;
    const bool neighbour = (dr == 0 && (dc == 1 || dc == -1)) || (dc == 0 && (dr == 1 || dr == -1));
    if (inGrid && neighbour) {
        const int code = occupancyAt(column, row);
        if (code == 0) {
            moveTroop(mover, column, row);
        } else if (code != mover.owner) {
            if (Troop* enemy = troopAt(x, y)) {
                attack(mover, *enemy);
                endSelection();
                return;
            }
        }
        marker()->placeMarkers(mover, occupancy.data());
    }
    if (--stepsLeft != 0)
        return;
    endSelection();
}

void PlayState::preUpdate() {
    if (turn % reinforcementTurns == 0) {
        reinforce(0, 1);
        reinforce(columns - 1, 2);
    }
    if (newTurn) {
        engine->notifyObjects(turn % 2 != 0 ? EnablePlayer1 : EnablePlayer2, 0, 0);
        newTurn = false;
    }
}

void PlayState::reinforce(int column, int player) {
    if (occupancyAt(column, reinforcementRow) != 0)
        return;
    // The first empty entry after the troops; the helpers at both ends count.
    const int index = engine->countObjects() - 1;
    Troop* troop = placeTroop(column, reinforcementRow, player == 1 ? 1 : 3, fullLife, index);
    // In step with the others' blinking.
    if (const auto* first = dynamic_cast<const Troop*>(engine->objectAt(1));
        first != nullptr && first != troop) {
        troop->blinkStart = first->blinkStart;
        troop->blinkOn = first->blinkOn;
    }
}

void PlayState::resetZoom() {
    engine->scaling.setScale(1, 1, 1, 1);
}

void PlayState::endBattle(int winner) {
    // The victory screen and every screen after it show unshifted, wherever the battle was panned.
    resetZoom();
    engine->translation.setOffset(0, 0);
    engine->changeState(GameOver, winner);
}

void PlayState::postUpdate() {
    if (engine->notifyObjectsCounting(IsAlivePlayer1, 0, 0) == 0) {
        endBattle(2);
        return;
    }
    if (engine->notifyObjectsCounting(IsAlivePlayer2, 0, 0) == 0) {
        endBattle(1);
        return;
    }
    if (engine->notifyObjectsCounting(CanMovePlayer1, 0, 0) == 0
        && engine->notifyObjectsCounting(CanMovePlayer2, 0, 0) == 0) {
        ++turn;
        newTurn = true;
    }
}

void PlayState::redrawBackground() {
    engine->setupBackground();
    engine->requestFullRedraw();
}

void PlayState::keyDown(int keyCode) {
    switch (keyCode) {
    case SDLK_ESCAPE:
    case pauseKey:
        for (int i = 0; i < objectCount; ++i) {
            parkedObjects[static_cast<size_t>(i)] = engine->objectAt(i);
            engine->storeObject(i, nullptr);
        }
        resetZoom();
        zoomed = false;
        pausedPanX = engine->translation.xOffset;
        pausedPanY = engine->translation.yOffset;
        engine->translation.setOffset(0, 0);
        engine->changeState(Pause, 0);
        return;
    case skipKey:
        endSelection();
        ++turn;
        newTurn = true;
        return;
    case zoomInKey:
        engine->scaling.setScale(2, 1, 2, 1);
        redrawBackground();
        zoomed = true;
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
    if (keyCode == rightKey)
        pan.xOffset -= panStep;
    else if (keyCode == leftKey)
        pan.xOffset += panStep;
    else if (keyCode == downKey)
        pan.yOffset -= panStep;
    else if (keyCode == upKey)
        pan.yOffset += panStep;
    redrawBackground();
}

DisplayableObject* PlayState::battleObject(int index) const {
    // Paused, the battle's objects are parked here; at other times the engine holds them.
    if (parkedObjects[markerIndex] != nullptr)
        return parkedObjects[static_cast<size_t>(index)];
    return engine->objectAt(index);
}

void PlayState::serialise() {
    saveBuffer.str("");
    saveBuffer.clear();
    saveBuffer << turn << "\r\n";

    // Blocked cells keep their code, with life 0, so a loaded battle refuses entry to them as well.
    std::array<int, cells> codes {};
    std::array<int, cells> lives {};
    for (size_t cell = 0; cell < cells; ++cell)
        if (occupancy[cell] != 0 && occupancy[cell] != 1 && occupancy[cell] != 2)
            codes[cell] = occupancy[cell];
    for (int i = 1; i < fightIndex; ++i) {
        const auto* troop = dynamic_cast<const Troop*>(battleObject(i));
        if (troop == nullptr)
            break;
        const auto cell = static_cast<size_t>(troop->row * columns + troop->column);
        codes[cell] = troopCode(*troop);
        lives[cell] = troop->life;
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const auto cell = static_cast<size_t>(row * columns + column);
            saveBuffer << '[' << grid->tileValue(column, row) << ',' << codes[cell] << ',' << lives[cell]
                       << "] ";
        }
        saveBuffer << "\r\n";
    }
}

void PlayState::readSavedGame(const std::string& path) {
    SavedGame game;
    std::string error;
    // The load screen checks saved games first; one that went bad since gives a battle without troops.
    if (!game.read(path, error))
        std::cout << error << std::endl;
    turn = game.turn;
    engine->resetObjectArray(objectCount);
    int next = 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const auto cell = static_cast<size_t>(row * columns + column);
            grid->setTileValue(column, row, game.terrain[cell]);
            occupancy[cell] = game.troops[cell];
            if (isTroopCode(game.troops[cell]))
                placeTroop(column, row, game.troops[cell], game.life[cell], next++);
        }
    finishObjects();
}
