#pragma once

#include "battle/AttackPreview.h"
#include "battle/Battle.h"
#include "battle/ComputerTurn.h"
#include "battle/GridManage.h"
#include "battle/TurnBanner.h"
#include "battle/UndoHistory.h"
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

// The battle screen: turns clicks and keys into steps of the battle's model and keeps the model's
// views in the engine's object array (the move-option marks at 0, the troops at 1 to n without gaps,
// the fight display at 577); zoom and pan, pausing, saving and loading.
class PlayState final : public State {
public:
    static constexpr int objectCount = 578;
    static constexpr int markerIndex = 0;
    static constexpr int fightIndex = 577;

    PlayState(BattleEngine* owner, const std::string& mapPath);
    ~PlayState() override;

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    void preUpdate() override;
    void postUpdate() override;
    void keyDown(int keyCode) override;
    // While the computer plays, the engine must not sleep through its turn; the turn banner's arrival
    // line goes by itself.
    int nextChangeDue(int tick) const override;
    // The turn banner and the attack preview.
    void afterObjectsDrawn() override;

    // A click at a virtual position and the skip key, whoever makes them: a person through mouseDown
    // and keyDown, the computer on its turn.
    void clickAt(int x, int y);
    void skipTurn();

    // Rebuilds saveBuffer from the paused battle.
    void serialise();
    // Replaces the battle and every object with those of a saved game.
    void readSavedGame(const std::string& path);
    std::string savedText() const { return saveBuffer.str(); }

    // The troop under a virtual position, edges excluded; null when there is none.
    Troop* troopAt(int x, int y) const;
    // The view of the troop on a cell; null when none stands there.
    Troop* troopIn(int cell) const;
    Troop* selectedTroop() const {
        return model.selected == Battle::noCell ? nullptr : troopIn(model.selected);
    }
    int occupancyAt(int column, int row) const {
        return model.occupancy[static_cast<std::size_t>(board::cellOf(column, row))];
    }

    Battle model;
    std::ostringstream saveBuffer;
    std::unique_ptr<GridManage> grid;
    std::array<DisplayableObject*, objectCount> parkedObjects {}; // owned while the battle is paused
    BattleEngine* engine; // not owned
    bool zoomed = false;
    // The pan of a paused battle: the menus around it show unshifted, and resuming brings it back.
    int pausedPanX = 0;
    int pausedPanY = 0;
    ImageHandle backPicture; // kept, so zooming and panning do not decode it again
    std::unique_ptr<ComputerTurn> computer; // the sides the session gave the computer
    int fightsShown = 0;
    UndoHistory history;
    TurnBanner banner;
    AttackPreview attackPreview;

private:
    // The terrain picture and a view for every troop of the model, row by row.
    void buildObjects();
    Troop* placeTroop(int cell, int index);
    // The marker at 0 and the fight display at 577, then every object shown but the fight display.
    void finishObjects();
    OptionHelper* marker() const;
    int indexOf(const Troop* troop) const;
    int lastTroopIndex() const;
    void removeTroop(Troop* troop);
    void moveTroop(Troop& troop, int cell);
    // The views after the model's step.
    void showStep(const StepResult& step);
    void showFight(const StepResult& step);
    void endSelection();
    // Takes back the last step of the turn (U) and brings the views in line with the model.
    void undo();
    // Every view shows its cell's troop, the selection and the marks as the model holds them; a view
    // whose cell the model holds empty goes.
    void showModel();
    // The banner and the preview follow the model; a frame is asked for when either changed.
    void followModel();
    void resetZoom();
    void endBattle(int winner);
    void redrawBackground();
    DisplayableObject* battleObject(int index) const;
};
