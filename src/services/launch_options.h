#pragma once

#include <string>

namespace skyhop {

// What the command line asks of the game before its first scene starts. The application puts one
// into the World as a service; game code reads it when it decides the mode and the level.
struct LaunchOptions {
    int level = 0; // 1-based; 0 keeps the stored choice
    bool endless = false;
    std::string levelFile;
    bool autoplay = false;
    std::string adsConfigUrl;
};

} // namespace skyhop
