#include "game/TemporaryFileSweeper.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// The characters mkstemp puts in place of the six X.
bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

} // namespace

bool TemporaryFileSweeper::isTemporaryName(const std::string& fileName) {
    // "." + the saved game's name, at most 200 characters of it, + "." + six letters or digits.
    constexpr std::size_t suffix = 7;
    if (fileName.size() < 2 + suffix || fileName.size() > 1 + 200 + suffix || fileName[0] != '.')
        return false;
    if (fileName[fileName.size() - suffix] != '.')
        return false;
    for (std::size_t i = fileName.size() - suffix + 1; i < fileName.size(); ++i)
        if (!isLetterOrDigit(fileName[i]))
            return false;
    return true;
}

int TemporaryFileSweeper::sweep(const std::string& folder) {
    const std::unique_ptr<DIR, FolderCloser> open(::opendir(folder.c_str()));
    if (!open)
        return 0;
    const int descriptor = ::dirfd(open.get());
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(open.get())) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name))
            continue;
        struct stat status { };
        // A link or a folder of that name is not one of ours.
        if (::fstatat(descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode))
            continue;
        if (status.st_mtime < now - staleAfterSeconds)
            stale.push_back(name);
    }
    int removed = 0;
    for (const std::string& name : stale)
        if (::unlinkat(descriptor, name.c_str(), 0) == 0)
            ++removed;
    return removed;
}
