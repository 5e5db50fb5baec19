#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The real game binary run as a child process, its trace on a pipe from its stdout and its log
// on a pipe from its stderr. The pipes are kept small so that the child never runs far ahead of
// what the test has read: a test that reacts to a line acts while the game is still close to it.
class GameProcess {
public:
    struct Limits {
        // RLIMIT_FSIZE of the child in bytes (with SIGXFSZ ignored, so a write past it fails
        // with EFBIG the way a write to a full disk fails); none for no limit.
        std::optional<unsigned long long> fileSize;
    };

    GameProcess(const std::vector<std::string>& args, const Limits& limits);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The next trace line, waiting for it; none once the child has closed its stdout.
    std::optional<std::string> nextTraceLine();
    // Everything the child wrote to stderr so far (read while waiting for trace lines).
    const std::string& log() const { return log_; }

    // Raises the child's file size limit to unlimited, as if the disk had room again.
    bool liftFileSizeLimit();

    void kill(int signal);
    // Reads both pipes to their end, then reaps the child. The wait status.
    int wait();

private:
    bool pump(bool wantTrace);

    pid_t pid_ = -1;
    int traceFd_ = -1;
    int logFd_ = -1;
    std::string traceBuffer_;
    std::string log_;
    bool reaped_ = false;
    int status_ = 0;
};

// Runs the game with `args` to its end and returns its stdout and stderr.
struct GameOutput {
    int status = 0;
    std::string out;
    std::string err;
};
GameOutput runGame(const std::vector<std::string>& args);
