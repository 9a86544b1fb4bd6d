#pragma once

// The battlefield's geometry and the codes its cells hold, named once for the rules, the files, the
// screens and the tests.
namespace board {

inline constexpr int columns = 32;
inline constexpr int rows = 18;
inline constexpr int cells = columns * rows;
inline constexpr int cellSize = 40;
// The map starts below the two rows of the top bar.
inline constexpr int topRows = 2;
inline constexpr int mapTop = topRows * cellSize;
inline constexpr int fullLife = 100;
// Every this many turns each side gets an infantry on its reinforcement cell, when that is free.
inline constexpr int reinforcementTurns = 100;
inline constexpr int reinforcementRow = 8;

constexpr bool inside(int column, int row) {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}
constexpr int cellOf(int column, int row) {
    return row * columns + column;
}
constexpr int columnOf(int cell) {
    return cell % columns;
}
constexpr int rowOf(int cell) {
    return cell / columns;
}
// The cell column (or window row of cells) of a virtual position; floor division, so that a position
// left of or above the grid never lands in its first column or row.
constexpr int cellIndex(int position) {
    return position >= 0 ? position / cellSize : -((-position + cellSize - 1) / cellSize);
}

} // namespace board

// Terrain codes of map and saved-game files; any other code fights as plain.
enum class Terrain : int {
    Plain = 0,
    City = 1,
    Town = 2,
    Mountain = 3,
    River = 4,
};

// The code as grids and files hold it: +Terrain::City.
constexpr int operator+(Terrain terrain) {
    return static_cast<int>(terrain);
}

enum class TroopKind : int {
    Infantry = 1,
    Tank = 2,
};

// The two players; None where no troop stands.
enum class Side : int {
    None = 0,
    Player1 = 1,
    Player2 = 2,
};

// The troop codes of map and saved-game files. Any other code but Empty blocks its cell: no troop
// enters it and a saved game writes it back unchanged.
enum class CellCode : int {
    Empty = 0,
    Infantry1 = 1,
    Tank1 = 2,
    Infantry2 = 3,
    Tank2 = 4,
};

namespace board {

constexpr bool isTroopCode(int code) {
    return code >= static_cast<int>(CellCode::Infantry1) && code <= static_cast<int>(CellCode::Tank2);
}
// Only for troop codes.
constexpr Side sideOfCode(int code) {
    return code <= static_cast<int>(CellCode::Tank1) ? Side::Player1 : Side::Player2;
}
constexpr TroopKind kindOfCode(int code) {
    return code == static_cast<int>(CellCode::Infantry1) || code == static_cast<int>(CellCode::Infantry2)
        ? TroopKind::Infantry
        : TroopKind::Tank;
}
constexpr int codeOf(Side side, TroopKind kind) {
    const int first = side == Side::Player1 ? 1 : 3;
    return kind == TroopKind::Infantry ? first : first + 1;
}
constexpr Side opponentOf(Side side) {
    return side == Side::Player1 ? Side::Player2 : Side::Player1;
}
// Player 1 moves on odd turns, player 2 on even ones.
constexpr Side sideOfTurn(int turn) {
    return turn % 2 != 0 ? Side::Player1 : Side::Player2;
}

} // namespace board
