/*
 * Looks for a broken rule in one of three situations: a battle on screen, a battle paused behind
 * another screen, or no battle at all. For the first two, checkBattle walks the object entries,
 * notes which troop stands on which cell, holds that record against the selection and the
 * occupancy codes, and leaves the model's own totals to countsDisagree. The first failed test
 * returns its message at once, so later tests rely on earlier ones; the size and bounds tests have
 * to stay ahead of the code that indexes by what they test.
 */
#include "BattleInvariants.h"
#include "ModelCounts.h"

#include "battle/Board.h"
#include "battle/FightHelper.h"
#include "battle/OptionHelper.h"
#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"
#include "screens/PauseState.h"
#include "screens/SaveGameState.h"

#include <array>
#include <set>

namespace {

std::string cellName(int column, int row) {
    return "cell " + std::to_string(column) + "," + std::to_string(row);
}

// The first object that stands twice among the entries, as "entries i and j".
std::string twice(std::span<DisplayableObject* const> objects) {
    std::set<const DisplayableObject*> seen;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i] != nullptr && !seen.insert(objects[i]).second)
            return "entry " + std::to_string(i) + " holds an object already held by an earlier entry";
    return {};
}

// dynamic_cast of a null pointer gives null, so an empty entry counts as no battle object.
bool isBattleObject(const DisplayableObject* object) {
    return dynamic_cast<const Troop*>(object) != nullptr
        || dynamic_cast<const OptionHelper*>(object) != nullptr
        || dynamic_cast<const FightHelper*>(object) != nullptr;
}

} // namespace

std::string BattleInvariants::check(const BattleEngine& engine) {
    const std::span<DisplayableObject* const> array(engine.objects);
    if (std::string error = twice(array); !error.empty())
        return "engine's array: " + error;
    // Both casts give null for a missing screen as well as for one of another type. On the paused
    // side the raw pointer is therefore tested too, to tell the two apart.
    const auto* current = dynamic_cast<const PlayState*>(engine.getCurrentState());
    const auto* paused = dynamic_cast<const PlayState*>(engine.getPausedBattle());
    if (engine.getPausedBattle() != nullptr && paused == nullptr)
        return "the paused screen is not a battle";

    if (current != nullptr) {
        if (paused != nullptr)
            return "a battle is current while another is paused";
        // The list may keep empty entries, but an object in it would belong in the engine's array
        // while the battle is current.
        for (const DisplayableObject* parked : current->parkedObjects)
            if (parked != nullptr)
                return "the current battle still parks objects";
        return checkBattle(*current, array);
    }

    if (paused != nullptr) {
        const State* screen = engine.getCurrentState();
        if (dynamic_cast<const PauseState*>(screen) == nullptr
            && dynamic_cast<const SaveGameState*>(screen) == nullptr)
            return "a battle is paused behind a screen other than the pause menu or the save screen";
        const std::span<DisplayableObject* const> parked(paused->parkedObjects);
        if (std::string error = checkBattle(*paused, parked); !error.empty())
            return "paused battle: " + error;
        // The set may contain null from empty parked entries, hence the null test before the
        // lookup; without it an entry empty on both sides would be reported.
        const std::set<const DisplayableObject*> held(parked.begin(), parked.end());
        for (std::size_t i = 0; i < array.size(); ++i)
            if (array[i] != nullptr && held.count(array[i]) != 0)
                return "entry " + std::to_string(i) + " of the engine's array is also parked by the battle";
        return {};
    }

    for (std::size_t i = 0; i < array.size(); ++i)
        if (isBattleObject(array[i]))
            return "entry " + std::to_string(i) + " of the engine's array is a battle object, with no battle";
    return {};
}

std::string BattleInvariants::checkBattle(
    const PlayState& battle, std::span<DisplayableObject* const> objects) {
    // The fixed indices below need an array of full length, and a span's operator[] is not
    // required to check them.
    if (objects.size() != static_cast<std::size_t>(PlayState::objectCount))
        return "the battle's array has " + std::to_string(objects.size()) + " entries";
    if (std::string error = twice(objects); !error.empty())
        return error;
    if (dynamic_cast<const OptionHelper*>(objects[PlayState::markerIndex]) == nullptr)
        return "entry 0 is not the move-option marker";
    if (dynamic_cast<const FightHelper*>(objects[PlayState::fightIndex]) == nullptr)
        return "entry 577 is not the fight display";
    if (battle.model.turn < 1)
        return "turn " + std::to_string(battle.model.turn);

    const Battle& model = battle.model;
    // Troop by cell number, null where none stands. The loop fills it; the selection and occupancy
    // tests after the loop read it.
    std::array<const Troop*, board::cells> troopIn {};
    int n = 0;
    for (int i = 1; i < PlayState::fightIndex; ++i) {
        const DisplayableObject* object = objects[static_cast<std::size_t>(i)];
        if (object == nullptr)
            continue;
        const auto* troop = dynamic_cast<const Troop*>(object);
        const std::string entry = "entry " + std::to_string(i);
        if (troop == nullptr)
            return entry + " is not a troop";
        // n is the entry of the last troop met, so the next has to stand at n + 1. With troops at
        // 1, 2 and 4, n is 2 when i is 4, and the gap is reported at entry 3.
        if (i != n + 1)
            return entry + " holds a troop after a gap at entry " + std::to_string(n + 1);
        n = i;
        if (troop->life <= 0)
            return entry + ": a troop with life " + std::to_string(troop->life);
        // Has to precede cellOf, whose result indexes troopIn.
        if (!board::inside(troop->column, troop->row))
            return entry + ": a troop outside the field at " + cellName(troop->column, troop->row);
        const std::string cell = cellName(troop->column, troop->row);
        // The pixel position follows from the cell, with the field starting topRows cells down:
        // row 0 has y at topRows * cellSize.
        if (troop->x != troop->column * board::cellSize
            || troop->y != (troop->row + board::topRows) * board::cellSize)
            return entry + ": the troop of " + cell + " is drawn elsewhere";
        const int at = board::cellOf(troop->column, troop->row);
        auto& holder = troopIn[static_cast<std::size_t>(at)];
        if (holder != nullptr)
            return entry + ": two troops on " + cell;
        holder = troop;
        // The view shows what the model holds.
        if (battle.occupancyAt(troop->column, troop->row) != troop->owner)
            return cell + " holds " + std::to_string(battle.occupancyAt(troop->column, troop->row))
                + " under a troop of player " + std::to_string(troop->owner);
        const Unit& unit = model.unitAt(at);
        if (unit.life != troop->life || unit.kind != troop->kind || unit.canMove != troop->canMove)
            return "the troop of " + cell + " shows life " + std::to_string(troop->life) + ", kind "
                + std::to_string(static_cast<int>(troop->kind)) + (troop->canMove ? ", movable" : ", spent")
                + " where the battle holds life " + std::to_string(unit.life) + ", kind "
                + std::to_string(static_cast<int>(unit.kind)) + (unit.canMove ? ", movable" : ", spent");
    }
    if (model.selected != Battle::noCell) {
        // The range is tested first, so a number outside the field never reaches the array index.
        if (model.selected < 0 || model.selected >= board::cells
            || troopIn[static_cast<std::size_t>(model.selected)] == nullptr)
            return "the selected cell " + std::to_string(model.selected)
                + " holds none of the battle's troops";
        if (model.stepsLeft <= 0)
            return "a troop is selected with " + std::to_string(model.stepsLeft) + " steps left";
    }

    // The loop over the troops showed that each has its owner's code on its cell. This pass goes
    // the other way and finds a code 1 or 2 with no troop; other codes are not looked at.
    for (int row = 0; row < board::rows; ++row)
        for (int column = 0; column < board::columns; ++column) {
            const int code = battle.occupancyAt(column, row);
            const bool held = troopIn[static_cast<std::size_t>(board::cellOf(column, row))] != nullptr;
            if ((code == 1 || code == 2) && !held)
                return cellName(column, row) + " is held by player " + std::to_string(code)
                    + " without a troop";
        }
    // This last test compares the model's totals with the model's own cells, without the objects.
    return countsDisagree(model);
}
