/*
 * Shared helpers for the render tests: named colours, a scratch folder, a recorder for log lines,
 * and functions to paint and compare colours. TempDir and LogCapture both work by scope, setting
 * up in the constructor and undoing it in the destructor, so a test keeps them alive for as long
 * as it uses the files or the log.
 */
#pragma once

#include "engine/core/log.h"
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace render_test {

constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color GREEN{0, 1, 0, 1};
constexpr engine::Color BLUE{0, 0, 1, 1};
constexpr engine::Color WHITE{1, 1, 1, 1};
constexpr engine::Color BLACK{0, 0, 0, 1};
constexpr engine::Color YELLOW{1, 1, 0, 1};

// A folder of its own for one test, removed afterwards.
class TempDir {
  public:
    // Must run while a test is running, since current_test_info() is null otherwise. The process
    // id keeps parallel runs apart; within one test a second TempDir would get the same path and
    // wipe the first.
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("skyhop_render_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "sprites");
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy's destructor would delete the folder under the original.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }
    // Binary mode keeps bytes such as "\r\n" as given. An existing file is replaced, and the
    // parent folder must exist already; "sprites" does.
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(path_ / relative, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

// Collects warnings while it lives, and keeps stderr quiet.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogToStderr(false);
        // The sink holds this, so the object must stay where it is until the destructor removes
        // the sink; the deleted copies also rule out moves.
        id_ = engine::addLogSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Debug) {
                lines_.emplace_back(text);
            }
        });
    }
    ~LogCapture() {
        engine::removeLogSink(id_);
        engine::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int count(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : lines_) {
            n += line.find(fragment) != std::string::npos;
        }
        return n;
    }
    void clear() { lines_.clear(); }

  private:
    int id_ = 0;
    std::vector<std::string> lines_;
};

inline void fill(engine::Image& image, int x, int y, int w, int h, engine::Color c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            image.setPixel(i, j, c);
        }
    }
}

// Colours equal to within a few steps of 255.
inline ::testing::AssertionResult near(engine::Color actual, engine::Color expected,
                                       float tolerance = 3.0f / 255) {
    // The bound is inclusive and applies to alpha too. A half stored in 8 bits as 128/255 is about
    // 0.502, well within 3/255 of 0.5.
    auto close = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << ")";
}

} // namespace render_test
