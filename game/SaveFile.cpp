#include "game/SaveFile.h"

#include "game/FileName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

SaveFile::WriteCall SaveFile::writeCall = ::write;
SaveFile::SyncCall SaveFile::syncCall = ::fsync;

namespace {

// Sends every byte, through partial writes and interrupted calls.
bool writeAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = SaveFile::writeCall(descriptor, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            // A writer that takes nothing would loop for ever.
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Makes folder and the parents it lacks, so that errno tells why the one that could not be made failed
// rather than that its parent is missing.
bool makeFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    const std::string::size_type slash = folder.find_last_of('/');
    if (errno != ENOENT || slash == std::string::npos || slash == 0)
        return false;
    return makeFolder(folder.substr(0, slash)) && (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST);
}

// The mode an ordinary new file would get; mkstemp's own 0600 would hide saves from other tools.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// Makes the change of place survive a crash. A folder that cannot be opened, or a file system that
// does not flush folders (EINVAL), leaves nothing to do; any other failure means the disk may not
// keep the new save.
bool flushFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return true;
    const bool flushed = SaveFile::syncCall(descriptor) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(descriptor);
    errno = reason;
    return flushed;
}

// How the new file took the old one's place.
enum class Placed { Failed, Swapped, New, Over };

// Where there is an old file, the two are swapped, so that the old save stays whole under the
// temporary name until the folder is flushed; a file system that cannot swap renames over it.
Placed takePlace(const char* temporary, const std::string& path) {
    struct stat old { };
    const bool hadOld = ::lstat(path.c_str(), &old) == 0;
    if (hadOld && !S_ISDIR(old.st_mode)
        && ::renameat2(AT_FDCWD, temporary, AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
        return Placed::Swapped;
    if (::rename(temporary, path.c_str()) != 0)
        return Placed::Failed;
    return hadOld ? Placed::Over : Placed::New;
}

} // namespace

bool SaveFile::write(
    const std::string& folder, const std::string& name, const std::string& text, std::string& error) {
    if (!FileName::isPlain(name, "Saved game name", error))
        return false;
    const std::string path = folder + "/" + name;
    const auto fail = [&](const std::string& what) {
        error = "Cannot save " + path + ": " + what + std::strerror(errno);
        return false;
    };
    if (!makeFolder(folder))
        return fail("cannot create the folder " + folder + ": ");

    // Hidden, and short enough for the file system even when the name itself is at its limit.
    std::string pattern = folder + "/." + name.substr(0, 200) + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return fail("");
    const auto discard = [&]() {
        const int reason = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        ::unlink(temporary.data());
        errno = reason;
        return fail("");
    };
    if (::fchmod(descriptor, newFileMode()) != 0 || !writeAll(descriptor, text) || syncCall(descriptor) != 0)
        return discard();
    const int closed = ::close(descriptor);
    descriptor = -1;
    if (closed != 0 && errno != EINTR)
        return discard();
    const Placed placed = takePlace(temporary.data(), path);
    if (placed == Placed::Failed)
        return discard();
    if (!flushFolder(folder)) {
        // Undone where it can be, so that what the player finds under the name matches the failure.
        const int reason = errno;
        if (placed == Placed::Swapped)
            ::renameat2(AT_FDCWD, temporary.data(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
        else if (placed == Placed::New)
            ::rename(path.c_str(), temporary.data());
        errno = reason;
        return discard();
    }
    if (placed == Placed::Swapped)
        ::unlink(temporary.data()); // the old save
    error.clear();
    return true;
}
