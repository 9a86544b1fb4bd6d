#pragma once

#include <filesystem>
#include <string>

// Runs a test inside a game folder of its own and comes back out.
class InFolder final {
public:
    explicit InFolder(const std::string& path)
        : back(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InFolder() { std::filesystem::current_path(back); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path back;
};
