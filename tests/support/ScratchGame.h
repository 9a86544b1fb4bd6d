#pragma once

#include "ScratchFolder.h"

#include <filesystem>
#include <string>

// A game folder of its own for one test: the test folder's pictures, maps and fonts behind links, and
// an empty saves/, so that what the test saves or breaks touches nothing else.
class ScratchGame final {
public:
    // Made from the folder the tests run in.
    ScratchGame()
        : path(std::filesystem::absolute(scratch.path).string()) {
        const std::filesystem::path from = std::filesystem::current_path();
        for (const char* item : dataItems)
            std::filesystem::create_symlink(std::filesystem::canonical(from / item), path + "/" + item);
        std::filesystem::create_directory(path + "/saves");
    }

    // Under another parent folder, with real copies of the data rather than links: for a program run
    // as another user, who may not reach the build's folders.
    explicit ScratchGame(const std::string& parent)
        : scratch(parent)
        , path(std::filesystem::absolute(scratch.path).string()) {
        const std::filesystem::path from = std::filesystem::current_path();
        for (const char* item : dataItems)
            std::filesystem::copy(std::filesystem::canonical(from / item), path + "/" + item,
                std::filesystem::copy_options::recursive);
        std::filesystem::create_directory(path + "/saves");
    }

    // Turns images/ into a folder of its own, each picture behind a link, so one can be broken alone.
    void ownPictures() const {
        const std::filesystem::path images = path + "/images";
        if (!std::filesystem::is_symlink(images))
            return; // copies are the folder's own already
        const std::filesystem::path shared = std::filesystem::canonical(images);
        std::filesystem::remove(images);
        std::filesystem::create_directory(images);
        for (const auto& entry : std::filesystem::directory_iterator(shared))
            std::filesystem::create_symlink(entry.path(), images / entry.path().filename());
    }

    // Puts bytes where a file of the folder was, replacing the link or file there.
    void replace(const std::string& item, const std::string& bytes) const {
        std::filesystem::remove(path + "/" + item);
        scratch.write(item, bytes);
    }

    void remove(const std::string& item) const { std::filesystem::remove_all(path + "/" + item); }

    static constexpr const char* dataItems[] = { "images", "maps", "Cornerstone Regular.ttf", "Bembo.ttf" };

    ScratchFolder scratch;
    const std::string path; // absolute, so a child program can be started in it
};
