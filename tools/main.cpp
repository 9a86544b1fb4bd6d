// Makes the game's data: every picture into <game>/images and every map into <game>/maps; with
// --icons, the desktop icons at each size; with --sheet, the contact sheet of all pictures for review.
#include "tools/Catalogue.h"
#include "tools/ContactSheet.h"
#include "tools/IconArt.h"
#include "tools/MapSource.h"
#include "tools/PngWriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

// Returns 0 when done, 2 when the arguments are too few and 1 when an exception stops the work.
int main(int argc, char** argv) {
    try {
        // The two option forms come first because their three arguments would also pass the count
        // check for a game folder.
        if (argc == 3 && std::string(argv[1]) == "--sheet") {
            ContactSheet::write(argv[2]);
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--icons") {
            std::filesystem::create_directories(argv[2]);
            for (int size : IconArt::sizes)
                PngWriter::writeRgba(size, size, IconArt::icon(size),
                    std::string(argv[2]) + "/velkorum-" + std::to_string(size) + ".png");
            return 0;
        }
        if (argc < 3) {
            std::fprintf(stderr,
                "usage: %s <game dir> <map source>...\n       %s --icons <dir>\n       %s --sheet "
                "<file.png>\n",
                argv[0], argv[0], argv[0]);
            return 2;
        }
        const std::filesystem::path game = argv[1];
        // Both folders must exist before anything is written into them; ones already there are
        // kept.
        std::filesystem::create_directories(game / "images");
        std::filesystem::create_directories(game / "maps");
        Catalogue::writeAll((game / "images").string());
        for (int i = 2; i < argc; ++i) {
            const std::filesystem::path source = argv[i];
            // Only the stem of the source name survives: a source duel.src becomes maps/duel.txt.
            // Sources that share a stem go to the same file.
            MapSource::read(source.string()).write((game / "maps" / source.stem()).string() + ".txt");
        }
    } catch (const std::exception& e) {
        // Files written before the failure stay on disk, and the remaining maps are not attempted.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
