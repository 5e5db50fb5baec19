// Renders every sound effect and music track of the game into an assets folder:
//   skyhop_sfx <assets folder>
// writes <folder>/sfx/<effect>.wav and <folder>/music/<track>.wav.

#include "sfx/asset_catalog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: skyhop_sfx <assets folder>\n";
        return 2;
    }
    const std::string root = argv[1];
    const std::vector<sfx::Asset>& assets = sfx::assets();
    auto started = std::chrono::steady_clock::now();
    for (const char* folder : {"sfx", "music"}) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(root) / folder, ec);
        if (ec) {
            std::cerr << "skyhop_sfx: cannot create " << root << "/" << folder << ": "
                      << ec.message() << "\n";
            return 1;
        }
    }

    // Each file depends on nothing but its own description, so they render side by side; the
    // bytes are the same whichever thread renders them.
    std::vector<std::string> errors(assets.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < assets.size(); i = next++) {
            sfx::writeAsset(root, assets[i], errors[i]);
        }
    };
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back(work);
    }
    for (std::thread& t : pool) {
        t.join();
    }

    int failures = 0;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        if (!errors[i].empty()) {
            std::cerr << "skyhop_sfx: " << assets[i].name << ": " << errors[i] << "\n";
            ++failures;
        }
    }
    if (failures > 0) {
        return 1;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - started)
                  .count();
    std::cout << "skyhop_sfx: wrote " << assets.size() << " sound files to " << root << " in " << ms
              << " ms\n";
    return 0;
}
