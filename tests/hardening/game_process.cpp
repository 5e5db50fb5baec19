/*
 * Starts the game as a child process and reads its stdout and stderr from two pipes in one poll
 * loop, pump(). nextTraceLine() runs that loop until a whole line is buffered; wait() runs it
 * until both pipes have ended and only then reaps, so a child blocked on a full pipe can still get
 * to its exit. A descriptor of -1 marks a closed pipe, and reaped_ keeps signals from going to a
 * process id that is no longer the child's.
 */
#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int PIPE_BYTES = 4096;

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

GameProcess::GameProcess(const std::vector<std::string>& args, const Limits& limits) {
    std::vector<std::string> all;
    all.emplace_back(SKYHOP_GAME_EXE);
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, so `all` must not change between here and
    // execv.
    std::vector<char*> argv;
    for (auto& arg : all) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    ::fcntl(out[1], F_SETPIPE_SZ, PIPE_BYTES);
    ::fcntl(err[1], F_SETPIPE_SZ, PIPE_BYTES);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Ignored signals and resource limits both survive execv, so the game starts with them in
        // force.
        if (limits.fileSize) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{*limits.fileSize, *limits.fileSize};
            // The hard limit stays open so that the test can lift the soft one later.
            limit.rlim_max = RLIM_INFINITY;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent keeps only the read ends. Had it kept its copies of the write ends, read would
    // never report the end of a pipe.
    traceFd_ = out[0];
    logFd_ = err[0];
    if (pid_ < 0) {
        closeFd(traceFd_);
        closeFd(logFd_);
    }
}

GameProcess::~GameProcess() {
    // The kill comes first because wait() reads until the pipes end, which a running child could
    // delay without limit.
    if (started() && !reaped_) {
        ::kill(pid_, SIGKILL);
        wait();
    }
    closeFd(traceFd_);
    closeFd(logFd_);
}

bool GameProcess::pump(bool wantTrace) {
    while (traceFd_ >= 0 || logFd_ >= 0) {
        // One read can bring several lines, so the buffer is checked before poll gets a chance to
        // block.
        if (wantTrace && traceBuffer_.find('\n') != std::string::npos) {
            return true;
        }
        // poll ignores an entry with a negative descriptor, so one pipe can end while the other is
        // still read.
        pollfd fds[2] = {{traceFd_, POLLIN, 0}, {logFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            closeFd(traceFd_);
            closeFd(logFd_);
            break;
        }
        char chunk[PIPE_BYTES];
        for (int i = 0; i < 2; ++i) {
            int& fd = i == 0 ? traceFd_ : logFd_;
            if (fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                (i == 0 ? traceBuffer_ : log_).append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                closeFd(fd);
            }
        }
    }
    return wantTrace && traceBuffer_.find('\n') != std::string::npos;
}

std::optional<std::string> GameProcess::nextTraceLine() {
    if (!pump(true)) {
        return std::nullopt;
    }
    // Text after the last newline stays in the buffer and is not returned as a line.
    std::size_t end = traceBuffer_.find('\n');
    std::string line = traceBuffer_.substr(0, end);
    traceBuffer_.erase(0, end + 1);
    return line;
}

bool GameProcess::liftFileSizeLimit() {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    return ::prlimit(pid_, RLIMIT_FSIZE, &limit, nullptr) == 0;
}

void GameProcess::kill(int signal) {
    if (started() && !reaped_) {
        ::kill(pid_, signal);
    }
}

int GameProcess::wait() {
    if (!started() || reaped_) {
        return status_;
    }
    pump(false);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
    return status_;
}

GameOutput runGame(const std::vector<std::string>& args) {
    GameProcess game(args, {});
    GameOutput output;
    while (auto line = game.nextTraceLine()) {
        output.out += *line + "\n";
    }
    output.status = game.wait();
    output.err = game.log();
    return output;
}
