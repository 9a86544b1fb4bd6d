/*
 * Drives one process-wide BattleEngine with made-up SDL events and measures how much the file
 * readers read. The first call to engine() builds it, and press, click and wheel all go through
 * it. For a file check, writeReadableFile settles the size, startCounting installs countedRead and
 * zeroes the shared bytesRead, and after the read checkBound compares that count with the size,
 * aborting through fail on a mismatch.
 */
#include "FuzzGame.h"

#include "game/BoundedFileReader.h"
#include "graphics/ImageManager.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Kept for the whole run: the cache hands out the same pixels without decoding them again.
std::vector<ImageHandle> warmPictures() {
    std::vector<ImageHandle> pictures;
    for (const auto& entry : std::filesystem::directory_iterator("images"))
        pictures.push_back(ImageManager::loadImage("images/" + entry.path().filename().string(), true));
    return pictures;
}

std::size_t bytesRead = 0;

// The readers' own read, counting what it hands them.
ssize_t countedRead(int descriptor, void* buffer, std::size_t size) {
    const ssize_t got = ::read(descriptor, buffer, size);
    // A failed read returns -1, which cast to an unsigned size would spoil the total.
    if (got > 0)
        bytesRead += static_cast<std::size_t>(got);
    return got;
}

} // namespace

BattleEngine& FuzzGame::engine() {
    static BattleEngine* game = [] {
        // Set ahead of the engine's start because SDL looks up the driver when video starts; 1
        // overrides an inherited value.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            fail("cannot silence the console");
        static const std::vector<ImageHandle> pictures = warmPictures();
        auto* made = new BattleEngine; // lives as long as the process
        // A disk flush at every turn would slow the inputs down many times over; the soak autosaves.
        made->autosaving = false;
        if (made->initialise("fuzz", 1280, 800, "Cornerstone Regular.ttf", 24) != 0)
            fail("the engine does not start; run the target in the game folder that run.sh makes");
        return made;
    }();
    return *game;
}

void FuzzGame::press(int key) {
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    engine().dispatchEvent(event);
    event.type = SDL_KEYUP;
    engine().dispatchEvent(event);
}

void FuzzGame::click(int x, int y) {
    SDL_Event event {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.x = x;
    event.button.y = y;
    event.button.button = SDL_BUTTON_LEFT;
    engine().dispatchEvent(event);
}

void FuzzGame::wheel(int steps) {
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = steps;
    engine().dispatchEvent(event);
}

std::string FuzzGame::writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes when this statement ends, so the bytes are written out before a
    // reader gets the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

std::size_t FuzzGame::writeReadableFile(const std::string& path, const std::string& bytes, char whiteSpace) {
    constexpr std::size_t limit = BoundedFileReader::limit;
    // Padding needs a last byte that leaves 7 modulo 64, such as 'G' (71).
    if (bytes.empty() || static_cast<unsigned char>(bytes.back()) % 64 != 7 || bytes.size() >= limit) {
        writeFile(path, bytes);
        return bytes.size();
    }
    // The first byte picks one under, at or one over the limit: 'A' is 65, 65 % 3 is 2, so one
    // over. The bytes are shorter than the limit here, so the padding length cannot wrap below
    // zero.
    const std::size_t size = limit - 1 + static_cast<unsigned char>(bytes[0]) % 3;
    writeFile(path, bytes + std::string(size - bytes.size(), whiteSpace));
    return size;
}

std::size_t FuzzGame::limit() {
    return BoundedFileReader::limit;
}

void FuzzGame::startCounting() {
    BoundedFileReader::readCall = countedRead;
    bytesRead = 0;
}

void FuzzGame::checkBound(bool accepted, std::size_t size) {
    if (bytesRead > BoundedFileReader::limit)
        fail("a reader read " + std::to_string(bytesRead) + " bytes, past its bound");
    if (accepted && size > BoundedFileReader::limit)
        fail("a reader accepted a file of " + std::to_string(size) + " bytes, past its bound");
    // An accepted file must have been read exactly once to its end; a refusal may stop early, so
    // its count is free.
    if (accepted && bytesRead != size)
        fail("a reader accepted a file of " + std::to_string(size) + " bytes after reading "
            + std::to_string(bytesRead));
}

void FuzzGame::fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}
