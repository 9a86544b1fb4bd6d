#pragma once

#include "game/BattleEngine.h"

#include <cstddef>
#include <string>

// The real engine that the fuzz targets share, built once in a game folder that run.sh lays out: the
// pictures kept decoded so each input costs no disk reads, the console sent nowhere.
class FuzzGame final {
public:
    static BattleEngine& engine();

    // A key press or a left click, through the engine's own event routing.
    static void press(int key);
    static void click(int x, int y);
    // Steps of the mouse wheel, positive away from the player.
    static void wheel(int steps);

    // Writes the bytes into the game folder's relative path and answers the path.
    static std::string writeFile(const std::string& path, const std::string& bytes);

    // The reader's read on the bytes as a file must answer as its parse on them did, with what the
    // parse gave (same tells), while the file is within the readers' bound, and refuse it past the
    // bound; it must never get more bytes than the bound. Now and then, as the last byte picks, white
    // space pads the file to one byte under, at or over the bound: that changes nothing a reader takes
    // from it. kind names the file in a failure.
    template <typename Reader, typename Same>
    static void checkFileReading(const std::string& bytes, char whiteSpace, bool parsed,
        const Reader& fromText, Same same, const char* kind) {
        const std::size_t size = writeReadableFile("fuzz-read.txt", bytes, whiteSpace);
        Reader fromFile;
        std::string error;
        startCounting();
        const bool accepted = fromFile.read("fuzz-read.txt", error);
        checkBound(accepted, size);
        if (accepted != (parsed && size <= limit()))
            fail(std::string(kind) + " of " + std::to_string(size) + " bytes is "
                + (accepted ? "accepted" : "refused: " + error));
        if (accepted && !same(fromFile, fromText))
            fail(std::string(kind) + " differs from its text");
    }

    // A fault the sanitizers cannot see: one line on standard error, then a crash that libFuzzer
    // records together with the input.
    [[noreturn]] static void fail(const std::string& what);

private:
    static std::size_t writeReadableFile(const std::string& path, const std::string& bytes, char whiteSpace);
    static std::size_t limit();
    static void startCounting();
    static void checkBound(bool accepted, std::size_t size);
};
