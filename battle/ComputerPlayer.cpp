#include "battle/ComputerPlayer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t at(int cell) {
    return static_cast<std::size_t>(cell);
}

constexpr int stepColumn[] = { 0, -1, 1, 0 };
constexpr int stepRow[] = { -1, 0, 0, 1 };

// A troop's worth: being there at all, and its life, a tank's life counting for more.
constexpr double aliveWorth = 30.0;
double lifeWorth(TroopKind kind) {
    return kind == TroopKind::Tank ? 1.4 : 1.0;
}
double worth(const Unit& unit) {
    return aliveWorth + unit.life * lifeWorth(unit.kind);
}
// What a fight's damage takes from a troop's worth.
double loss(const Unit& unit, int damage) {
    return unit.life - damage <= 0 ? worth(unit) : damage * lifeWorth(unit.kind);
}

// A move that wins the battle outweighs any standing.
constexpr double decisive = 1e9;
// A move goes only when it raises the standing by more than this.
constexpr double minimumGain = 1e-6;
// At most this much is added at random to a move that pays.
constexpr double jitterSize = 1.0;
// The furthest a troop strikes in one turn: a tank's three steps.
constexpr int maxReach = 3;

int distanceBetween(int a, int b) {
    return std::abs(board::columnOf(a) - board::columnOf(b)) + std::abs(board::rowOf(a) - board::rowOf(b));
}

// The troops of one side, cell by cell.
struct Troops {
    std::array<int, board::cells> cells;
    int count = 0;
};

void collect(const Battle& battle, Side side, Troops& troops) {
    troops.count = 0;
    for (int cell = 0; cell < board::cells; ++cell)
        if (battle.sideAt(cell) == side)
            troops.cells[at(troops.count++)] = cell;
}

// What the troop on one cell could win by attacking the troop on another in its next turn: the
// target's loss less its own, by the exact combat from the best cell beside the target that it may
// reach (paths taken as open); 0 when no such attack pays. Each loss counts at its side's weight.
double strikeGain(const Battle& battle, int from, int target, double attackerWeight, double defenderWeight) {
    const Unit& attacker = battle.unitAt(from);
    const int reach = Battle::stepsOf(attacker.kind);
    if (distanceBetween(from, target) > reach)
        return 0.0;
    const Unit& defender = battle.unitAt(target);
    double best = 0.0;
    for (int direction = 0; direction < 4; ++direction) {
        const int column = board::columnOf(target) + stepColumn[direction];
        const int row = board::rowOf(target) + stepRow[direction];
        if (!board::inside(column, row))
            continue;
        const int cell = board::cellOf(column, row);
        if (cell != from && (battle.occupancy[at(cell)] != 0 || distanceBetween(from, cell) >= reach))
            continue;
        const FightOutcome fight = Combat::resolve(attacker.kind, attacker.life, battle.terrain[at(cell)],
            defender.kind, defender.life, battle.terrain[at(target)]);
        best = std::max(best,
            defenderWeight * loss(defender, fight.defenderDamage)
                - attackerWeight * loss(attacker, fight.attackerDamage));
    }
    return best;
}

// A reinforcement comes only to an open cell: in the last turns before one, a side's own cell left
// open is worth half a fresh infantry, and so is the enemy's held shut.
constexpr int reinforcementLookahead = 30;
double reinforcementOutlook(const Battle& battle, Side side) {
    const int untilNext
        = (board::reinforcementTurns - battle.turn % board::reinforcementTurns) % board::reinforcementTurns;
    if (untilNext > reinforcementLookahead)
        return 0.0;
    const int ownColumn = side == Side::Player1 ? 0 : board::columns - 1;
    const int ownCell = board::cellOf(ownColumn, board::reinforcementRow);
    const int theirCell = board::cellOf(board::columns - 1 - ownColumn, board::reinforcementRow);
    const double open = (battle.occupancy[at(ownCell)] == 0 ? 1.0 : 0.0)
        - (battle.occupancy[at(theirCell)] == 0 ? 1.0 : 0.0);
    return 0.5 * (aliveWorth + board::fullLife) * open;
}

} // namespace

Side ComputerPlayer::actingSide(const Battle& battle) {
    if (battle.selected != Battle::noCell)
        return battle.sideAt(battle.selected);
    return battle.sideToMove();
}

Side ComputerPlayer::settle(Battle& battle) {
    std::array<int, 2> arrived {};
    battle.reinforce(arrived);
    battle.startTurnIfNew();
    bool passed = false;
    const Side winner = battle.endPass(passed);
    if (winner != Side::None)
        return winner;
    if (passed) {
        battle.reinforce(arrived);
        battle.startTurnIfNew();
    }
    return Side::None;
}

void ComputerPlayer::apply(Battle& battle, const ComputerClick& click) {
    switch (click.kind) {
    case ComputerClick::Kind::Select:
        battle.select(click.cell);
        break;
    case ComputerClick::Kind::Step:
        // The middle of a cell is on its troop when one stands there.
        battle.step(
            board::columnOf(click.cell), board::rowOf(click.cell), battle.sideAt(click.cell) != Side::None);
        break;
    case ComputerClick::Kind::Skip:
        battle.skip();
        break;
    }
}

double ComputerPlayer::standing(const Battle& battle, Side side, std::span<const int> goals) {
    Troops mine;
    Troops theirs;
    collect(battle, side, mine);
    collect(battle, board::opponentOf(side), theirs);
    if (theirs.count == 0)
        return decisive;
    if (mine.count == 0)
        return -decisive;
    // Caution early, and ever more haste to meet the enemy as the turns go by: then a trade of life
    // that costs more than it takes is worth making, ever more so up to the last turns, so that no
    // battle stands still even where every troop beside the enemy would lose its fight.
    const double haste = std::min(1.0, battle.turn / 200.0);
    const double ownWorth = std::max(0.2, 1.0 - battle.turn / 500.0);
    // Each enemy strikes once: its best strike threatens. Each enemy can be struck: the best strike
    // at it is within reach (counted once, so that no standing gains from sparing a weak enemy).
    std::array<double, board::cells> threatBy {};
    std::array<double, board::cells> reachOn {};
    double material = 0.0;
    double way = 0.0;
    for (int i = 0; i < mine.count; ++i) {
        const int cell = mine.cells[at(i)];
        material += ownWorth * worth(battle.unitAt(cell));
        int nearest = board::columns + board::rows;
        for (const int goal : goals)
            nearest = std::min(nearest, distanceBetween(cell, goal));
        for (int j = 0; j < theirs.count; ++j) {
            const int enemy = theirs.cells[at(j)];
            const int distance = distanceBetween(cell, enemy);
            if (goals.empty())
                nearest = std::min(nearest, distance);
            if (distance > maxReach)
                continue;
            threatBy[at(j)] = std::max(threatBy[at(j)], strikeGain(battle, enemy, cell, 1.0, ownWorth));
            reachOn[at(j)] = std::max(reachOn[at(j)], strikeGain(battle, cell, enemy, ownWorth, 1.0));
        }
        way += nearest;
    }
    double threat = 0.0;
    double reach = 0.0;
    for (int j = 0; j < theirs.count; ++j) {
        material -= worth(battle.unitAt(theirs.cells[at(j)]));
        threat += threatBy[at(j)];
        reach += reachOn[at(j)];
    }
    material += reinforcementOutlook(battle, side);
    // The enemy strikes first after this move: early on its threat weighs twice its worth, so that a
    // troop holds at the edge of a reach where the exchange would favour the enemy (a strike from a
    // river counts as weak as it is) and lets the enemy come; by turn 200 the threat counts no more.
    return material - 2.0 * (1.0 - haste) * threat + 0.15 * reach - (0.3 + 2.0 * haste) * way;
}

void ComputerPlayer::begin(const Battle& battle) {
    plan = battle;
    me = actingSide(battle);
    goalCount = 0;
    for (int cell = 0; cell < board::cells; ++cell)
        if (battle.sideAt(cell) == board::opponentOf(me))
            goals[at(goalCount++)] = cell;
    planned.clear();
    nextClick = 0;
    done = false;
    planned.reserve(64);
    movers.reserve(board::cells);
    planStanding = standing(plan, me, goalCells());
    if (plan.selected != Battle::noCell) {
        // A troop of this side was left selected: its steps come first.
        movers.assign(1, plan.selected);
        moverIndex = 0;
        haveBest = false;
        tryTroop(plan.selected, true);
        commit(best);
        return;
    }
    startRound();
}

void ComputerPlayer::decide(const Battle& battle) {
    begin(battle);
    while (!think(1 << 30)) { }
}

void ComputerPlayer::startRound() {
    movers.clear();
    moverIndex = 0;
    haveBest = false;
    if (plan.sideToMove() != me) {
        done = true;
        return;
    }
    for (int cell = 0; cell < board::cells; ++cell)
        if (plan.sideAt(cell) == me && plan.unitAt(cell).canMove)
            movers.push_back(cell);
}

bool ComputerPlayer::think(int budget) {
    while (!done && budget > 0) {
        if (moverIndex < movers.size()) {
            budget -= tryTroop(movers[moverIndex++], false);
            continue;
        }
        if (haveBest && best.gain > minimumGain)
            commit(best);
        else
            finish();
    }
    return done;
}

void ComputerPlayer::addClick(Move& move, ComputerClick::Kind kind, int cell, bool spend) const {
    ComputerClick& click = move.clicks[at(move.count++)];
    click.kind = kind;
    click.cell = cell;
    click.spend = spend;
}

int ComputerPlayer::tryTroop(int cell, bool pending) {
    selectedStart = plan;
    Move base;
    if (!pending) {
        addClick(base, ComputerClick::Kind::Select, cell, false);
        apply(selectedStart, base.clicks[0]);
        if (settle(selectedStart) != Side::None)
            return 1;
    }
    const int steps = selectedStart.stepsLeft;
    const Side enemy = board::opponentOf(me);

    // The cells the troop reaches through open cells, nearest first.
    distance.fill(-1);
    distance[at(cell)] = 0;
    parent[at(cell)] = Battle::noCell;
    int head = 0;
    int tail = 0;
    queue[at(tail++)] = cell;
    int tried = 0;
    while (head < tail) {
        const int here = queue[at(head++)];
        const int d = distance[at(here)];
        // The way here, as clicks after the selection.
        std::array<int, maxClicksPerMove> way {};
        int wayLength = 0;
        for (int c = here; c != cell; c = parent[at(c)])
            way[at(wayLength++)] = c;
        Move move = base;
        for (int i = wayLength - 1; i >= 0; --i)
            addClick(move, ComputerClick::Kind::Step, way[at(i)], false);

        if (d > 0 || pending) {
            Move stay = move;
            for (int i = d; i < steps; ++i)
                addClick(stay, ComputerClick::Kind::Step, here, true);
            tryMove(stay);
            ++tried;
        }
        for (int direction = 0; direction < 4; ++direction) {
            const int column = board::columnOf(here) + stepColumn[direction];
            const int row = board::rowOf(here) + stepRow[direction];
            if (!board::inside(column, row))
                continue;
            const int next = board::cellOf(column, row);
            if (d < steps && selectedStart.sideAt(next) == enemy) {
                Move strike = move;
                addClick(strike, ComputerClick::Kind::Step, next, false);
                tryMove(strike);
                ++tried;
            } else if (d < steps && selectedStart.occupancy[at(next)] == 0 && distance[at(next)] < 0) {
                distance[at(next)] = d + 1;
                parent[at(next)] = here;
                queue[at(tail++)] = next;
            }
        }
    }
    return std::max(tried, 1);
}

void ComputerPlayer::tryMove(Move& move) {
    trial = selectedStart;
    const int first = move.clicks[0].kind == ComputerClick::Kind::Select ? 1 : 0;
    double gain = 0.0;
    Side winner = Side::None;
    for (int i = first; i < move.count && winner == Side::None; ++i) {
        apply(trial, move.clicks[at(i)]);
        winner = settle(trial);
    }
    if (winner == me)
        gain = decisive;
    else if (winner != Side::None)
        gain = -decisive;
    else
        gain = standing(trial, me, goalCells()) - planStanding;
    if (gain > minimumGain)
        gain += jitter();
    move.gain = gain;
    if (!haveBest || gain > best.gain) {
        best = move;
        haveBest = true;
    }
}

double ComputerPlayer::jitter() {
    // xorshift64: a few operations, nothing allocated.
    noise ^= noise << 13;
    noise ^= noise >> 7;
    noise ^= noise << 17;
    return static_cast<double>(noise >> 11) * 0x1.0p-53 * jitterSize;
}

void ComputerPlayer::commit(const Move& move) {
    for (int i = 0; i < move.count; ++i) {
        ComputerClick click = move.clicks[at(i)];
        click.turn = plan.turn;
        click.selected = plan.selected;
        click.stepsLeft = plan.stepsLeft;
        planned.push_back(click);
        apply(plan, click);
        if (settle(plan) != Side::None) {
            done = true;
            return;
        }
    }
    planStanding = standing(plan, me, goalCells());
    startRound();
}

void ComputerPlayer::finish() {
    done = true;
    if (plan.sideToMove() != me || plan.selected != Battle::noCell)
        return;
    // S ends the last troop's move as well as the turn: the steps it would only use up go.
    ComputerClick skip;
    skip.kind = ComputerClick::Kind::Skip;
    skip.turn = plan.turn;
    skip.selected = plan.selected;
    skip.stepsLeft = plan.stepsLeft;
    while (!planned.empty() && planned.back().spend) {
        skip.selected = planned.back().selected;
        skip.stepsLeft = planned.back().stepsLeft;
        skip.turn = planned.back().turn;
        planned.pop_back();
    }
    planned.push_back(skip);
    plan.skip();
    settle(plan);
}

const ComputerClick* ComputerPlayer::next(const Battle& battle) {
    if (!done || nextClick >= planned.size())
        return nullptr;
    const ComputerClick& click = planned[nextClick];
    if (battle.turn != click.turn || battle.selected != click.selected || battle.stepsLeft != click.stepsLeft)
        return nullptr;
    if (click.kind == ComputerClick::Kind::Select
        && (battle.sideAt(click.cell) != me || !battle.unitAt(click.cell).canMove))
        return nullptr;
    ++nextClick;
    return &click;
}
