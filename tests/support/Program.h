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

// Starts a program as a process of its own, in a working folder and with environment variables of
// the test's choosing, and collects what it prints on both streams.
class Program final {
public:
    struct Options {
        std::string path;
        std::vector<std::string> arguments;
        std::string workingFolder; // empty: the test's own
        std::vector<std::pair<std::string, std::string>> environment;
        // Run as the unprivileged user "nobody" when the tests run as root, so that folders without
        // write permission refuse writes as they would for a player.
        bool withoutPrivileges = false;
    };

    explicit Program(const Options& options) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            for (const auto& [name, value] : options.environment)
                setenv(name.c_str(), value.c_str(), 1);
            if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0)
                _exit(126);
            if (options.withoutPrivileges && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(125);
            std::vector<char*> argv { const_cast<char*>(options.path.c_str()) };
            for (const std::string& argument : options.arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(options.path.c_str(), argv.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    ~Program() {
        if (out >= 0)
            close(out);
        if (pid > 0 && !finished) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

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

    // Ends the program as the window's close button would, and waits for it.
    int quit() {
        kill(pid, SIGTERM);
        return wait();
    }

    // Ends the program at once, as a crash or a power cut would.
    void killHard() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        finished = true;
    }

    // Waits for the end, keeping whatever the program still prints on its way out. The exit status,
    // or -1 when a signal ended the program.
    int wait() {
        readToEnd();
        int status = 0;
        waitpid(pid, &status, 0);
        finished = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Reads until the program closes its output, or two minutes have passed.
    void readToEnd() { readUntil(std::string(1, '\0'), std::chrono::seconds(120)); }

    pid_t pid = -1;
    int out = -1;
    bool finished = false;
    std::string output;
};
