#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

// A folder of its own for one test's files, removed again when the test ends. ctest runs tests side
// by side: each folder gets a name no other has (mkdtemp), and the folder that holds them, made by
// whoever comes first, is never removed, so that no test's clean-up can take another's folder.
class ScratchFolder final {
public:
    ScratchFolder()
        : ScratchFolder(root) { }
    // Under another parent folder, which the caller keeps and removes.
    explicit ScratchFolder(const std::string& parent)
        : path(makeFolder(parent)) { }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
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
    // The folder, in the one the tests run in, that holds every test's own.
    static constexpr const char* root = "test-files";

    static std::string makeFolder(const std::string& parent) {
        std::filesystem::create_directories(parent);
        std::string pattern = parent + "/" + std::to_string(getpid()) + "-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot create a folder in " + parent);
        // mkdtemp's own 0700 would close the folder to a program run as another user.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(name.data(), 0777 & ~mask);
        return name.data();
    }
};
