/*
 * Lists a folder's files and puts off reading their contents until a row is asked for. read
 * collects and sorts the rows, then calls narrow, which fills shown with the indices of the rows
 * that match a prefix. The highlight, the first row in view and the indices given to at and
 * checkedAt all count into shown, not rows, so they lose their meaning when narrow runs again.
 * glance takes a turn from the first bytes, and check parses the whole file.
 */
#include "game/FileListing.h"

#include "game/Autosave.h"

#include "battle/MapFile.h"
#include "battle/SavedGame.h"
#include "game/BoundedFileReader.h"
#include "game/FileName.h"

#include <sys/stat.h>

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>

namespace {

bool startsWith(const std::string& name, const std::string& prefix) {
    // Without this the loop would read past the end of a shorter name. An empty prefix matches
    // every name.
    if (prefix.size() > name.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i]))
            != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// mkstemp's six characters after the name's own dot.
bool isTemporary(const std::string& name) {
    constexpr std::size_t suffix = 7; // ".XXXXXX"
    // The least is nine characters: the leading dot, one of the name and seven of the suffix.
    // ".save1.txt.Ab12Cd" has 17, and the character at 17 - 7 = 10 is the dot looked for.
    if (name.size() < 2 + suffix || name[0] != '.' || name[name.size() - suffix] != '.')
        return false;
    return std::all_of(
        name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

} // namespace

bool FileListing::listable(const std::string& name) {
    std::string ignored;
    return !isTemporary(name) && FileName::isPlain(name, "", ignored);
}

void FileListing::read(const std::string& folderPath, Kind listed) {
    folder = folderPath;
    kind = listed;
    rows.clear();
    glances = 0;
    checks = 0;
    // readdir and a stat relative to the open folder: a path lookup for each of a thousand names would
    // cost as much as a frame.
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries)) {
            const std::string name = entry->d_name;
            if (!listable(name))
                continue;
            const bool regular = entry->d_type == DT_REG;
            // Some file systems do not give the type, and a link does not tell what it leads to,
            // so both need the stat below.
            const bool unsure = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
            if (!regular && !unsure)
                continue; // a folder, a device
            // Saved games need their time. A link is followed: one to a folder is left out.
            struct stat status { };
            if ((kind == Kind::savedGames || unsure)
                && (::fstatat(::dirfd(entries), entry->d_name, &status, 0) != 0 || !S_ISREG(status.st_mode)))
                continue;
            rows.push_back(Row { name, static_cast<std::int64_t>(status.st_mtime) });
        }
        ::closedir(entries);
    }
    if (kind == Kind::savedGames)
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            // The battle the game kept by itself is the one most often wanted back: always on top.
            const bool aAuto = a.name == Autosave::fileName;
            const bool bAuto = b.name == Autosave::fileName;
            if (aAuto != bAuto)
                return aAuto;
            return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
        });
    else
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
    // shown holds positions in rows, so it is filled after the sort. This also clears the old view
    // when the folder could not be opened.
    narrow("");
}

void FileListing::narrow(const std::string& prefix) {
    narrowedTo = prefix;
    shown.clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (startsWith(rows[static_cast<std::size_t>(i)].name, prefix))
            shown.push_back(i);
    highlight = -1;
    first = 0;
}

const FileListing::Row& FileListing::at(int index) {
    Row& row = rows[static_cast<std::size_t>(shown[static_cast<std::size_t>(index)])];
    // A checked row has its turn from the whole file already, so its first line is not read again.
    if (kind == Kind::savedGames && !row.glanced && !row.checked) {
        glance(folder, row);
        ++glances;
    }
    return row;
}

const FileListing::Row& FileListing::checkedAt(int index) {
    Row& row = rows[static_cast<std::size_t>(shown[static_cast<std::size_t>(index)])];
    if (!row.checked) {
        check(folder, kind, row);
        ++checks;
    }
    return row;
}

bool FileListing::checkOneInView(int rowsInView) {
    const int last = std::min(count(), first + rowsInView);
    for (int index = first; index < last; ++index) {
        const Row& row = at(index);
        if (row.checked)
            continue;
        // Copied first, because row refers to the very element that checkedAt changes. A damaged
        // row's turn is not compared afterwards.
        const bool damaged = row.damaged;
        const int turn = row.turn;
        checkedAt(index);
        return row.damaged != damaged || (!row.damaged && row.turn != turn);
    }
    return false;
}

void FileListing::moveHighlight(int step, int rowsInView) {
    if (shown.empty())
        return;
    const int last = count() - 1;
    // No highlight is -1, which is below first and so counts as out of view. With 25 rows, 10 in
    // view and first at 0, a step down then lands on row 0 and a step up on min(9, 24) = 9.
    if (highlight < first || highlight >= first + rowsInView)
        highlight = step > 0 ? first : std::min(first + rowsInView - 1, last);
    else
        highlight = std::clamp(highlight + step, 0, last);
    if (highlight < first)
        first = highlight;
    else if (highlight >= first + rowsInView)
        first = highlight - rowsInView + 1;
}

void FileListing::scroll(int by, int rowsInView) {
    // With 25 rows and 10 in view, first stops at 15; a list shorter than the view stays at 0. The
    // highlight does not move along and may go out of view.
    first = std::clamp(first + by, 0, std::max(0, count() - rowsInView));
}

void FileListing::glance(const std::string& folderPath, Row& row) {
    row.glanced = true;
    // Never waiting on the file: what was listed as a regular file may have been replaced since.
    std::string start;
    std::string error;
    BoundedFileReader::readStart(folderPath + "/" + row.name, "saved game", firstLineLimit, start, error);
    const char* line = start.data();
    const std::size_t length = start.size();
    std::size_t first = 0;
    while (first < length && std::isspace(static_cast<unsigned char>(line[first])))
        ++first;
    int turn = 0;
    // A file that cannot be read leaves start empty, which from_chars reports as a failure, so the
    // row becomes damaged. So does "3x", or a "3" with nothing after it.
    const auto [end, failed] = std::from_chars(line + first, line + length, turn);
    // What the whole check would refuse at once; the rest waits for it.
    const bool ended = end < line + length && std::isspace(static_cast<unsigned char>(*end));
    row.damaged = failed != std::errc {} || !ended || turn < 1 || turn > SavedGame::maxTurn;
    row.turn = row.damaged ? 0 : turn;
}

void FileListing::check(const std::string& folderPath, Kind kind, Row& row) {
    row.checked = true;
    std::string text;
    std::string error;
    // One byte more than the limit is asked for, so that a file of 65536 bytes goes on to be
    // parsed and a larger one shows itself.
    if (!BoundedFileReader::readStart(folderPath + "/" + row.name, kind == Kind::maps ? "map" : "saved game",
            readLimit + 1, text, error)
        || text.size() > readLimit) {
        row.damaged = true; // unreadable, or too large to be what it claims
        return;
    }
    std::istringstream textIn(text);
    if (kind == Kind::maps) {
        MapFile map;
        row.damaged = !map.parse(textIn, row.name, error);
    } else {
        SavedGame game;
        row.damaged = !game.parse(textIn, row.name, error);
        row.turn = game.turn;
    }
}

std::string FileListing::localTime(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local {};
    // A time that cannot be turned into a local date gives an empty text.
    if (localtime_r(&when, &local) == nullptr)
        return "";
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}
