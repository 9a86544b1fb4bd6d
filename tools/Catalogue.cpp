/*
 * Lists the image files with the function that paints each and the format it is stored in, then
 * paints and writes them into one folder. The table from entries drives writeAll, so a new picture
 * in an existing format needs just a new entry.
 */
#include "tools/Catalogue.h"

#include "tools/IntroArt.h"
#include "tools/JpegWriter.h"
#include "tools/PngWriter.h"
#include "tools/SceneArt.h"
#include "tools/TileArt.h"

// Entries hold functions, so building the list paints nothing. The writer follows the Format
// value, not the file extension, so the two must be changed together.
std::vector<Catalogue::Entry> Catalogue::entries() {
    std::vector<Entry> list {
        { "city.png", Format::Png, TileArt::city },
        { "town.png", Format::Png, TileArt::town },
        { "mountain.png", Format::Png, TileArt::mountain },
        { "river.jpg", Format::KeyedJpeg, TileArt::river },
        { "infantry1.png", Format::Png, [] { return TileArt::infantry(1); } },
        { "tank1.png", Format::Png, [] { return TileArt::tank(1); } },
        { "infantry2.png", Format::Png, [] { return TileArt::infantry(2); } },
        { "tank2.png", Format::Png, [] { return TileArt::tank(2); } },
        { "fight.jpg", Format::KeyedJpeg, TileArt::fight },
        { "ground.jpg", Format::KeyedJpeg, IntroArt::ground },
        { "ani-soldier.jpg", Format::KeyedJpeg, IntroArt::soldier },
        { "ani-tank.jpg", Format::KeyedJpeg, IntroArt::tank },
        { "ani-jeep.jpg", Format::KeyedJpeg, IntroArt::jeep },
        { "battleback.jpg", Format::Jpeg, SceneArt::battleback },
    };
    // Captures scene by value, because the function runs after the loop variable is gone.
    // Numbering starts at 1 and includes sceneCount.
    for (int scene = 1; scene <= SceneArt::sceneCount; ++scene)
        list.push_back({ "pic" + std::to_string(scene) + ".jpg", Format::Jpeg,
            [scene] { return SceneArt::scene(scene); } });
    return list;
}

void Catalogue::writeAll(const std::string& imageDir) {
    for (const Entry& entry : entries()) {
        // Painted one at a time and released before the next, so the full set is never in memory
        // together.
        Picture picture = entry.paint();
        const std::string path = imageDir + "/" + entry.file;
        switch (entry.format) {
        case Format::Png:
            PngWriter::write(picture, path);
            break;
        case Format::Jpeg:
            JpegWriter::writePlain(picture, path);
            break;
        case Format::KeyedJpeg:
            JpegWriter::writeKeyed(picture, path);
            break;
        }
    }
}
