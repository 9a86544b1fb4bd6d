#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

// A folder of its own for one test's files, under one folder per test process (ctest runs tests side
// by side), removed again when the test ends.
class ScratchFolder final {
public:
    ScratchFolder()
        : ScratchFolder(processFolder()) { }
    // Under another parent folder, which the caller keeps and removes.
    explicit ScratchFolder(const std::string& parent)
        : path(parent + "/" + std::to_string(next++)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        std::filesystem::remove(processFolder(), ignored); // only once it is empty
        std::filesystem::remove("test-files", ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the bytes as they are and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string file = path + "/" + name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const std::string path;

private:
    static std::string processFolder() { return "test-files/" + std::to_string(getpid()); }
    static inline int next = 0;
};
