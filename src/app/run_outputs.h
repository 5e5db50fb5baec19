#pragma once

#include <cstdio>
#include <string>

namespace app {

// A file named on the command line, or "-" for standard output. Lines are written as they come
// so a killed run still leaves everything up to its last event.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False with a one-line reason in `error`.
    bool open(const std::string& target, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void writeLine(const std::string& line);

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
};

} // namespace app
