#pragma once

#include "elements/platform.h"

namespace skyhop {

class SteamGenerator;

// A piece of a pipe. A bounce on it toggles the steam jet standing on it, if it has one.
class PipePlatform : public Platform {
public:
    // The jet standing on this piece; set by the object factory.
    engine::Ref<SteamGenerator> steamGenerator;

    void jumpOn(bool spread) override;
};

} // namespace skyhop
