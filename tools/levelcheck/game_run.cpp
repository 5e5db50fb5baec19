#include "game_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

extern char** environ;

namespace levelcheck {
namespace {

// The value of a string field of one JSON trace line; the trace writes plain escapes only.
std::string stringField(const std::string& line, const std::string& field) {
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

bool isEvent(const std::string& line, const char* event) {
    return line.find(std::string("\"e\":\"") + event + "\"") != std::string::npos;
}

} // namespace

GameRun::Result GameRun::run(const std::string& game, const std::string& levelFile, int levelNumber,
                             bool autoplay, int frames) {
    Result result;
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path work =
        fs::temp_directory_path(error) / ("skyhop_levelcheck_" + std::to_string(getpid()));
    fs::create_directories(work / "data", error);
    if (error) {
        result.failure = "cannot make a folder for the game's run: " + error.message();
        return result;
    }
    fs::path trace = work / "trace.jsonl";
    std::vector<std::string> args{game,           "--headless",
                                  "--scene",      "game",
                                  "--level",      std::to_string(levelNumber),
                                  "--level-file", levelFile,
                                  "--frames",     std::to_string(frames),
                                  "--data-dir",   (work / "data").string(),
                                  "--trace",      trace.string()};
    if (autoplay) {
        args.push_back("--autoplay");
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.failure = "cannot start the game \"" + game + "\"";
        fs::remove_all(work, error);
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.failure = WIFEXITED(status)
                             ? "the game exited with status " + std::to_string(WEXITSTATUS(status))
                             : "the game was stopped by signal " + std::to_string(WTERMSIG(status));
    } else {
        result.ran = true;
    }
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (isEvent(line, "log")) {
            std::string text = stringField(line, "text");
            if (text.rfind("chunk \"", 0) == 0) {
                result.chunkProblems.push_back(text);
            }
        } else if (isEvent(line, "finish")) {
            result.finished = true;
        } else if (isEvent(line, "coin")) {
            ++result.coins;
        }
    }
    fs::remove_all(work, error);
    return result;
}

} // namespace levelcheck
