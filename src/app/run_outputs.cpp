/*
 * Writes go to a file, emptied on opening, or to standard output, and a flag records whether the
 * handle must be closed.
 */
#include "app/run_outputs.h"

#include <cerrno>
#include <cstring>

namespace app {

OutputFile::~OutputFile() {
    if (file_ && ownsFile_) {
        std::fclose(file_);
    } else if (file_) {
        // Standard output belongs to the whole process, so it is flushed but left open.
        std::fflush(file_);
    }
}

bool OutputFile::open(const std::string& target, std::string& error) {
    if (target == "-") {
        file_ = stdout;
        ownsFile_ = false;
        return true;
    }
    file_ = std::fopen(target.c_str(), "w");
    if (!file_) {
        error = "cannot write \"" + target + "\": " + std::strerror(errno);
        return false;
    }
    ownsFile_ = true;
    return true;
}

void OutputFile::writeLine(const std::string& line) {
    if (!file_) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

} // namespace app
