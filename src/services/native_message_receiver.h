#pragma once

#include "engine/core/component.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class World;
} // namespace engine

namespace skyhop {

// Entry points of a scene object that the platform side calls by name, with one text argument:
// the way a phone's native code answers the game (the exit confirmation calls the title screen's
// "Quit"). An object offers them by carrying a receiver; the functions live as long as it does.
class NativeMessageReceiver : public engine::Component {
public:
    using Handler = std::function<void(const std::string& argument)>;

    // A second handler for the same method replaces the first.
    void on(const std::string& method, Handler handler);
    // False when this receiver has no such method.
    bool receive(const std::string& method, const std::string& argument) const;

    // Calls the method on the active object with that name. False, with one debug line, when
    // there is no such object or it offers no such method.
    static bool send(const engine::World& world, const std::string& objectName,
                     const std::string& method, const std::string& argument);

private:
    std::map<std::string, Handler> handlers_;
};

} // namespace skyhop
