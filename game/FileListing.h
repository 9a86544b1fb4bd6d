#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The maps or saved games a name screen offers, as plain data: the folder's names and times are read
// once; a saved game's first line when its row is first looked at; and a whole file, at most readLimit
// bytes of it, only for a row in view, one row at a time, so that a folder of thousands of saves opens
// without a pause and without reading them all.
class FileListing final {
public:
    enum class Kind { maps, savedGames };

    struct Row {
        std::string name;
        std::int64_t modified = 0; // seconds since the epoch
        bool glanced = false; // a saved game's first line has been read for its turn
        bool checked = false; // the whole file has been read
        bool damaged = false; // it does not read as its kind, as far as it has been read
        int turn = 0; // a saved game's turn
    };

    // A saved game is about 6 KiB and a map 3.5 KiB: a larger file is not one.
    static constexpr std::size_t readLimit = 64 * 1024;
    // The turn line of a saved game is at most ten digits and its line end.
    static constexpr std::size_t firstLineLimit = 32;

    // The plain files of folder, without the game's hidden temporaries: maps in name order, saved games
    // newest first after the autosave. A folder that cannot be read lists nothing.
    void read(const std::string& folderPath, Kind listed);
    // Only the names that begin with prefix, letters of either case alike; the highlight goes, and the
    // view is at the top.
    void narrow(const std::string& prefix);

    // The rows narrow left.
    int count() const { return static_cast<int>(shown.size()); }
    // A row narrow left; a saved game's first line is read when this is the first look at it.
    const Row& at(int index);
    // The same, the whole file read if it has not been.
    const Row& checkedAt(int index);
    // Reads the whole file of the first row in view not yet read; true when the row looks different
    // now (damaged, or another turn).
    bool checkOneInView(int rowsInView);
    const std::string& prefix() const { return narrowedTo; }

    // Moves the highlight by step rows, within the list; from none, or from a row out of view, it
    // starts at the first or last row in view. The view follows it.
    void moveHighlight(int step, int rowsInView);
    // Moves the view by rows, within the list.
    void scroll(int rows, int rowsInView);
    int highlighted() const { return highlight; }
    // How many files have been opened for a first line, and for the whole.
    int filesGlanced() const { return glances; }
    int filesChecked() const { return checks; }
    int firstInView() const { return first; }

    // Whether a name the folder holds may be listed: not one of the game's hidden temporaries
    // (".NAME.XXXXXX"), and a name the screens would take.
    static bool listable(const std::string& name);
    // Reads at most firstLineLimit bytes of a saved game for its turn.
    static void glance(const std::string& folderPath, Row& row);
    // Reads at most readLimit bytes of the row's file for its fields.
    static void check(const std::string& folderPath, Kind kind, Row& row);
    // Seconds since the epoch as the local date and time, "2026-03-01 14:05".
    static std::string localTime(std::int64_t seconds);

    std::string folder;
    Kind kind = Kind::maps;

private:
    std::vector<Row> rows;
    std::vector<int> shown; // indices into rows
    std::string narrowedTo;
    int highlight = -1; // into shown; -1 for none
    int first = 0; // the first row in view
    int glances = 0;
    int checks = 0;
};
