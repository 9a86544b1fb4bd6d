#include "game/BoundedFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

BoundedFileReader::ReadCall BoundedFileReader::readCall = ::read;

namespace {

// What a file that is not a regular one is, in the words of the refusal.
const char* whatItIs(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder, not a regular file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// The descriptor closed however the read ends.
class Descriptor final {
public:
    explicit Descriptor(int opened)
        : value(opened) { }
    ~Descriptor() {
        if (value >= 0)
            ::close(value);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int value;
};

enum class Whole { required, notRequired };

bool readAtMost(const std::string& path, const char* kind, std::size_t most, Whole whole, std::string& text,
    std::string& error) {
    text.clear();
    const auto fail = [&](const char* verb, const std::string& why) {
        text.clear();
        error = std::string(verb) + " " + kind + " " + path + ": " + why;
        return false;
    };
    // Without O_NONBLOCK a named pipe would hold the open until some writer came.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.value < 0)
        return fail("Cannot open", std::strerror(errno));
    struct stat status { };
    if (::fstat(file.value, &status) != 0)
        return fail("Cannot open", std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return fail("Cannot open", whatItIs(status.st_mode));
    const std::string tooLarge
        = "it is larger than " + std::to_string(BoundedFileReader::limit / 1024 / 1024) + " MiB";
    if (whole == Whole::required && static_cast<std::size_t>(status.st_size) > most)
        return fail("Cannot read", tooLarge);
    // Room for what the file says it holds, grown only when it gives more.
    const auto size = static_cast<std::size_t>(status.st_size);
    text.resize(std::min(most, std::max<std::size_t>(size, 4096)));
    std::size_t got = 0;
    while (got < most) {
        if (got == text.size())
            text.resize(std::min(most, text.size() * 2));
        const ssize_t read = BoundedFileReader::readCall(file.value, text.data() + got, text.size() - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return fail("Cannot read", std::strerror(errno));
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    text.resize(got);
    // Filled to the bound: only a file of exactly that size is whole. One that grew while it was read,
    // or gives more than it says it holds, is refused without reading past the bound.
    if (whole == Whole::required && got == most
        && (::fstat(file.value, &status) != 0 || static_cast<std::size_t>(status.st_size) != most))
        return fail("Cannot read", tooLarge);
    error.clear();
    return true;
}

} // namespace

bool BoundedFileReader::read(
    const std::string& path, const char* kind, std::string& text, std::string& error) {
    return readAtMost(path, kind, limit, Whole::required, text, error);
}

bool BoundedFileReader::readStart(
    const std::string& path, const char* kind, std::size_t bytes, std::string& text, std::string& error) {
    return readAtMost(path, kind, std::min(bytes, limit), Whole::notRequired, text, error);
}
