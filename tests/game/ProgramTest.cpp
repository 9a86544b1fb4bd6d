#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

// Starts the real program under a video driver and collects what it prints on both streams.
class Program {
public:
    explicit Program(const char* videoDriver = "dummy") {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            setenv("SDL_VIDEODRIVER", videoDriver, 1);
            execl(VELKORUM_PROGRAM, VELKORUM_PROGRAM, static_cast<char*>(nullptr));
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

    // Reads until the text appears or the program closes its output; false on a time-out.
    bool readUntil(const std::string& text, std::chrono::seconds limit) {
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

    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        finished = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    int out = -1;
    bool finished = false;
    std::string output;
};

TEST(Program, ReachesTheStartMenuAndEndsNormallyOnQuit) {
    Program program;
    ASSERT_GT(program.pid, 0);
    // The title font is asked for when the start menu paints its background, after the window opened.
    ASSERT_TRUE(
        program.readUntil("Loading font: 48 point Cornerstone Regular.ttf\n", std::chrono::seconds(30)))
        << program.output;
    EXPECT_NE(program.output.find("+++ Load image: images/pic1.jpg"), std::string::npos);
    // SDL turns the termination signal into its quit event, as it does for the window's close button.
    kill(program.pid, SIGTERM);
    program.readUntil("Ended normally\n", std::chrono::seconds(30));
    EXPECT_EQ(program.wait(), 0);
    const std::string tail
        = "Free font: 24 point Cornerstone Regular.ttf\nFree font: 48 point Cornerstone Regular.ttf\n"
          "Ended normally\n";
    ASSERT_GE(program.output.size(), tail.size());
    EXPECT_EQ(program.output.substr(program.output.size() - tail.size()), tail);
}

TEST(Program, AVideoSystemThatCannotStartEndsWithStatusOne) {
    Program program("no-such-driver");
    ASSERT_GT(program.pid, 0);
    program.readUntil("never printed", std::chrono::seconds(30));
    EXPECT_EQ(program.wait(), 1);
    EXPECT_NE(program.output.find("Unable to init SDL: "), std::string::npos) << program.output;
    EXPECT_EQ(program.output.find("Ended normally"), std::string::npos) << program.output;
}

} // namespace
