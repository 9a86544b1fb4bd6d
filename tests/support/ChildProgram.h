#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Starts a program of the game in a folder of its choice, under SDL's dummy video driver unless told
// otherwise, and collects what it prints on both streams.
class ChildProgram final {
public:
    struct Options {
        std::string folder; // the working directory; the test's own when empty
        std::string videoDriver = "dummy";
        // Run as the unprivileged user "nobody" when the tests run as root, so that folders without
        // write permission refuse writes as they would for a player.
        bool withoutPrivileges = false;
    };

    explicit ChildProgram(std::vector<std::string> arguments)
        : ChildProgram(std::move(arguments), Options {}) { }
    ChildProgram(std::vector<std::string> arguments, const Options& options) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("SDL_VIDEODRIVER", options.videoDriver.c_str(), 1);
            if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
                _exit(126);
            if (options.withoutPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(125);
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    ~ChildProgram() {
        if (out >= 0)
            close(out);
        if (pid > 0 && !finished) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Reads until the text appears or the program closes its output; false on a time-out.
    bool readUntil(const std::string& text, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd waitFor { out, POLLIN, 0 };
            if (poll(&waitFor, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t got = read(out, buffer, sizeof buffer);
            if (got <= 0)
                return output.find(text) != std::string::npos;
            output.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    // The exit status, or -1 when a signal ended the program.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        finished = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void killHard() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        finished = true;
    }

    pid_t pid = -1;
    int out = -1;
    bool finished = false;
    std::string output;
};
