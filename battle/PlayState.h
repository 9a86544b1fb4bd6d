#pragma once

#include "battle/GridManage.h"
#include "game/State.h"
#include "graphics/ImageHandle.h"

#include <array>
#include <memory>
#include <sstream>
#include <string>

class BattleEngine;
class DisplayableObject;
class OptionHelper;
class Troop;

// The battle: the terrain and occupancy grids, the troops, the move-option marks and the fight display
// in the engine's object array, turns, selection, steps and attacks, zoom and pan, saving and loading.
class PlayState final : public State {
public:
    static constexpr int columns = 32;
    static constexpr int rows = 18;
    static constexpr int cells = columns * rows;
    static constexpr int cellSize = 40;
    static constexpr int mapTop = 80;
    static constexpr int objectCount = 578;
    static constexpr int markerIndex = 0;
    static constexpr int fightIndex = 577;
    static constexpr int reinforcementTurns = 100;
    static constexpr int reinforcementRow = 8;
    static constexpr int fullLife = 100;

    PlayState(BattleEngine* owner, const std::string& mapPath);
    ~PlayState() override;

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    void preUpdate() override;
    void postUpdate() override;
    void keyDown(int keyCode) override;

    // Rebuilds saveBuffer from the paused battle.
    void serialise();
    // Replaces turn, terrain, occupancy and every object with those of a saved game.
    void readSavedGame(const std::string& path);
    std::string savedText() const { return saveBuffer.str(); }

    // The troop under a virtual position, edges excluded; null when there is none.
    Troop* troopAt(int x, int y) const;
    int occupancyAt(int column, int row) const {
        return occupancy[static_cast<size_t>(row * columns + column)];
    }

    std::ostringstream saveBuffer;
    std::unique_ptr<GridManage> grid;
    std::array<DisplayableObject*, objectCount> parkedObjects {}; // owned while the battle is paused
    BattleEngine* engine; // not owned
    int turn = 1;
    bool newTurn = true;
    std::array<int, cells> occupancy {};
    Troop* selected = nullptr; // held by the engine's array
    int stepsLeft = 0;
    bool zoomed = false;
    // The pan of a paused battle: the menus around it show unshifted, and resuming brings it back.
    int pausedPanX = 0;
    int pausedPanY = 0;
    ImageHandle backPicture; // kept, so zooming and panning do not decode it again

private:
    void readMapFile(const std::string& path);
    Troop* placeTroop(int column, int row, int code, int life, int index);
    // The marker at 0 and the fight display at 577, then every object shown but the fight display.
    void finishObjects();
    OptionHelper* marker() const;
    int indexOf(const Troop* troop) const;
    int lastTroopIndex() const;
    void removeTroop(Troop* troop);
    void moveTroop(Troop& troop, int column, int row);
    void attack(Troop& attacker, Troop& defender);
    void endSelection();
    void reinforce(int column, int player);
    void resetZoom();
    void endBattle(int winner);
    void redrawBackground();
    DisplayableObject* battleObject(int index) const;
    int& occupancyOf(int column, int row) { return occupancy[static_cast<size_t>(row * columns + column)]; }
};
