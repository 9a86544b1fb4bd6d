#pragma once

#include "Program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A virtual X server of the test's own (Xvfb) for the game's real window, and xdotool to move the
// pointer and press keys in it as a person would.
class XServer final {
public:
    explicit XServer(const std::string& screen = "1280x1024x24") {
        if (access(xvfb, X_OK) != 0 || access(xdotool, X_OK) != 0) {
            problem = "Xvfb or xdotool is not installed (Debian's xvfb and xdotool)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes connections.
        std::string number;
        pollfd waitFor { fds[0], POLLIN, 0 };
        char ch = 0;
        while (poll(&waitFor, 1, 15000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (number.empty())
            problem = "Xvfb did not start";
        else
            display = ":" + number;
    }
    ~XServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return !display.empty(); }

    // What a program needs to open its window here. Under X11, SDL opens a D-Bus connection whose data
    // D-Bus keeps to the end: the leak checker, which every other test runs, is left out here.
    std::vector<std::pair<std::string, std::string>> environment() const {
        return { { "DISPLAY", display }, { "SDL_VIDEODRIVER", "x11" }, { "ASAN_OPTIONS", "detect_leaks=0" } };
    }
    // Where no X server can be had the test is skipped, but never on CI, which installs one.
    static bool mustRun() {
        const char* ci = std::getenv("CI");
        return ci != nullptr && std::string(ci) == "true";
    }

    // Runs xdotool with the arguments on this display and gives what it printed.
    std::string xdotoolOutput(const std::vector<std::string>& arguments) const {
        Program tool({ xdotool, arguments, "", { { "DISPLAY", display } } });
        tool.wait();
        return tool.output;
    }

    // The id of the window with this exact title, once it is there.
    std::string windowNamed(const std::string& title) const {
        std::string id = xdotoolOutput({ "search", "--sync", "--name", "^" + title + "$" });
        while (!id.empty() && (id.back() == '\n' || id.back() == ' '))
            id.pop_back();
        return id;
    }

    // Waits until the window has that size; false when it does not come.
    bool waitForSize(const std::string& window, int width, int height) const {
        const std::string wanted
            = "WIDTH=" + std::to_string(width) + "\nHEIGHT=" + std::to_string(height) + "\n";
        for (int i = 0; i < 100; ++i) {
            if (xdotoolOutput({ "getwindowgeometry", "--shell", window }).find(wanted) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    void click(const std::string& window, int x, int y) const {
        xdotoolOutput(
            { "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1" });
    }
    void key(const std::string& name) const { xdotoolOutput({ "key", name }); }

    std::string display;
    std::string problem;

private:
    static constexpr const char* xvfb = "/usr/bin/Xvfb";
    static constexpr const char* xdotool = "/usr/bin/xdotool";
    pid_t pid = -1;
};

// Skips the test when no X server could be started, but fails it on CI.
#define REQUIRE_X_SERVER(server)                                                                             \
    do {                                                                                                     \
        if (!(server).running()) {                                                                           \
            if (XServer::mustRun())                                                                          \
                FAIL() << "No X server on CI: " << (server).problem;                                         \
            GTEST_SKIP() << "No X server to open a real window in: " << (server).problem;                    \
        }                                                                                                    \
    } while (false)
