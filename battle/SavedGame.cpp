/*
 * Reads a saved battle in one forward pass and accepts it only as a whole. The file's text goes
 * from read to parse, which takes the turn and then the cells row by row, stopping at the first
 * fault. Values gather in a separate object, so a failed load never leaves half a battle behind.
 */
#include "battle/SavedGame.h"

#include "game/BoundedFileReader.h"

#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

enum class Item { read, endsEarly, notANumber };

// Formatted extraction as the format has it, but telling an early end from a wrong character.
Item readNumber(std::istream& in, int& value) {
    in >> std::ws;
    if (in.eof())
        return Item::endsEarly;
    // A number too large for int also fails here and counts as not a number.
    if (!(in >> value))
        return in.bad() ? Item::endsEarly : Item::notANumber;
    return Item::read;
}

Item readMark(std::istream& in) {
    char mark = 0;
    return in >> mark ? Item::read : Item::endsEarly;
}

} // namespace

bool SavedGame::read(const std::string& path, std::string& error) {
    std::string text;
    if (!BoundedFileReader::read(path, "saved game", text, error)) {
        *this = SavedGame {};
        return false;
    }
    std::istringstream in(std::move(text));
    return parse(in, path, error);
}

bool SavedGame::parse(std::istream& in, const std::string& path, std::string& error) {
    SavedGame game;
    error.clear();
    // Cleared so that a value found after a read failure stems from this parse, not from an
    // earlier call.
    errno = 0;
    const Item turnItem = readNumber(in, game.turn);
    if (turnItem == Item::endsEarly)
        error = "Saved game " + path + " ends early at the turn";
    else if (turnItem == Item::notANumber)
        error = "Saved game " + path + ": the turn holds something other than numbers";
    else if (game.turn < 1 || game.turn > maxTurn)
        // The game counts turns up from 1; far beyond what play reaches, counting on would overflow.
        error = "Saved game " + path + ": turn " + std::to_string(game.turn) + " is outside 1 to "
            + std::to_string(maxTurn);
    for (int i = 0; i < cells && error.empty(); ++i) {
        const auto cell = static_cast<std::size_t>(i);
        const std::string where
            = "row " + std::to_string(i / columns) + ", column " + std::to_string(i % columns);
        int* const numbers[] = { &game.terrain[cell], &game.troops[cell], &game.life[cell] };
        // A cell is a mark, then three numbers each followed by a mark: "(1,2,50)" gives terrain
        // 1, troop code 2 and life 50. After the first failure the remaining reads are skipped and
        // item keeps its cause.
        Item item = readMark(in);
        for (int* number : numbers) {
            if (item == Item::read)
                item = readNumber(in, *number);
            if (item == Item::read)
                item = readMark(in);
        }
        if (item == Item::endsEarly)
            error = "Saved game " + path + " ends early at " + where;
        else if (item == Item::notANumber)
            error = "Saved game " + path + ": " + where + " holds something other than numbers";
        else if (game.troops[cell] >= 1 && game.troops[cell] <= 4
            && (game.life[cell] < 1 || game.life[cell] > 100))
            error = "Saved game " + path + ": troop at " + where + " has life "
                + std::to_string(game.life[cell]) + ", outside 1 to 100";
    }
    // A failing stream first looks like an early end, so the system's reason replaces that
    // message.
    if (!error.empty() && in.bad())
        error = "Cannot read saved game " + path + ": " + std::strerror(errno != 0 ? errno : EIO);
    *this = error.empty() ? game : SavedGame {};
    return error.empty();
}
