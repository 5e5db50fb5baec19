/*
 * Runs the game as a child process on a chunk file and turns the trace it prints into a
 * GameRun::Result. run prepares an empty data folder and the arguments, connects the child's
 * standard output to a pipe and feeds each complete line to readLine, which files chunk problems
 * and rider events. The caller's stopAfter can end the run after any recorded event. Once the
 * trace ends or is cut short, the child is waited for, its exit decides whether the run counts,
 * and the data folder is removed.
 */
#include "game_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace levelcheck {
namespace {

// The value of a field of one JSON trace line; the trace writes plain escapes only.
std::string stringField(const std::string& line, const std::string& field) {
    // The key includes both quotes and the colon, so only a string value written without spaces
    // matches. The value ends at the first unescaped quote, and a backslash is dropped while the
    // character after it is kept; a missing field gives an empty string.
    std::string key = "\"" + field + "\":\"";
    std::size_t at = line.find(key);
    if (at == std::string::npos) {
        return {};
    }
    std::string value;
    for (std::size_t i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        value += line[i];
    }
    return value;
}

// strtof stops at the first character that is no part of a number, so the comma or brace after the
// value needs no handling. A missing field reads as 0.
float numberField(const std::string& line, const std::string& field) {
    std::string key = "\"" + field + "\":";
    std::size_t at = line.find(key);
    return at == std::string::npos ? 0.0f : std::strtof(line.c_str() + at + key.size(), nullptr);
}

// The closing quote is part of the pattern, so a longer event name that merely begins with this
// one does not match.
bool isEvent(const std::string& line, const char* event) {
    return line.find(std::string("\"e\":\"") + event + "\"") != std::string::npos;
}

// Reads one trace line into the result; true when it was an event of the rider.
bool readLine(const std::string& line, GameRun::Result& result, PlayEvent& event) {
    event = PlayEvent{};
    event.frame = static_cast<int>(numberField(line, "f"));
    if (isEvent(line, "log")) {
        std::string text = stringField(line, "text");
        // Only log lines that begin with this text are kept, and they return false because they
        // are no event of the rider.
        if (text.rfind("chunk \"", 0) == 0) {
            result.chunkProblems.push_back(text);
        }
        return false;
    }
    if (isEvent(line, "land")) {
        event.kind = PlayEvent::Kind::LAND;
        event.group = static_cast<int>(numberField(line, "group"));
        event.x = numberField(line, "x");
        event.y = numberField(line, "y");
    } else if (isEvent(line, "launch")) {
        event.kind = PlayEvent::Kind::LAUNCH;
        event.tilt = numberField(line, "tilt");
    } else if (isEvent(line, "coin")) {
        event.kind = PlayEvent::Kind::COIN;
        event.x = numberField(line, "x");
        event.y = numberField(line, "y");
        ++result.coins;
    } else if (isEvent(line, "death")) {
        event.kind = PlayEvent::Kind::DEATH;
        event.cause = stringField(line, "type");
    } else if (isEvent(line, "finish")) {
        event.kind = PlayEvent::Kind::FINISH;
        result.finished = true;
    } else {
        return false;
    }
    // The event is stored before the caller sees it, so the list given to stopAfter already ends
    // with that event.
    result.events.push_back(event);
    return true;
}

} // namespace

// Only builds the name, from the process id, so checkers running side by side do not share a
// folder. Without a temporary folder it falls back to the current one.
std::string GameRun::workFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = ".";
    }
    return (base / ("skyhop_levelcheck_" + std::to_string(getpid()))).string();
}

// Creates the folder but not the file. The counter is shared by all calls and atomic, so calls
// from several threads still get different names, such as run_0_data and then run_1_data.
std::string GameRun::freshFile(const std::string& suffix) {
    static std::atomic<int> serial{0};
    std::error_code error;
    std::filesystem::create_directories(workFolder(), error);
    return workFolder() + "/run_" + std::to_string(serial++) + suffix;
}

GameRun::Result GameRun::run(const std::string& game, const Request& request) {
    Result result;
    namespace fs = std::filesystem;
    std::error_code error;
    // Each run gets a fresh data folder: no progress of an earlier run may change this one.
    fs::path data = freshFile("_data");
    fs::create_directories(data, error);
    if (error) {
        result.failure = "cannot make a folder for the game's run: " + error.message();
        return result;
    }
    std::vector<std::string> args{game,           "--headless",
                                  "--scene",      "game",
                                  "--level",      std::to_string(request.levelNumber),
                                  "--level-file", request.levelFile,
                                  "--frames",     std::to_string(request.frames),
                                  "--data-dir",   data.string(),
                                  "--trace",      "-"};
    if (request.autoplay) {
        args.push_back("--autoplay");
    }
    if (!request.inputFile.empty()) {
        args.insert(args.end(), {"--input", request.inputFile});
    }
    if (!request.recordFile.empty()) {
        args.insert(args.end(), {"--record-input", request.recordFile});
    }
    // These pointers lead into the strings of args, which must therefore stay unchanged until the
    // spawn; the list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of other children started meanwhile, where a stray
    // write end would hold back the end of this trace. The copy made on standard output does not
    // carry the flag.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        result.failure = "cannot make a pipe for the game's trace";
        fs::remove_all(data, error);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or reading would never reach the end of the trace
    // after the game exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        result.failure = "cannot start the game \"" + game + "\"";
        fs::remove_all(data, error);
        return result;
    }
    bool stopped = false;
    std::FILE* trace = fdopen(pipeEnds[0], "r");
    if (trace) {
        std::string line;
        // A line is handled only once its newline arrives, so a last line cut off in the middle is
        // ignored.
        for (int c = std::fgetc(trace); c != EOF && !stopped; c = std::fgetc(trace)) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            PlayEvent event;
            if (readLine(line, result, event) && request.stopAfter &&
                request.stopAfter(event, result.events)) {
                stopped = true;
                kill(pid, SIGKILL);
            }
            line.clear();
        }
        std::fclose(trace);
    } else {
        // fclose closes the descriptor along with the stream; without a stream it has to be closed
        // directly.
        close(pipeEnds[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A run ended by stopAfter died from SIGKILL and has no exit status, so the stop is tested
    // first to make it count as ran.
    if (stopped || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        result.ran = true;
    } else {
        result.failure = WIFEXITED(status)
                             ? "the game exited with status " + std::to_string(WEXITSTATUS(status))
                             : "the game was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    fs::remove_all(data, error);
    return result;
}

} // namespace levelcheck
