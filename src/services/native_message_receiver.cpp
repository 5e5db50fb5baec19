/*
 * Lets a caller reach a function by an object's name and a method's name. send() finds the object
 * and offers the message to its receivers in turn, stopping at the first whose receive() accepts
 * it, so one message runs at most one handler.
 */
#include "services/native_message_receiver.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace skyhop {

void NativeMessageReceiver::on(const std::string& method, Handler handler) {
    handlers_[method] = std::move(handler);
}

bool NativeMessageReceiver::receive(const std::string& method, const std::string& argument) const {
    auto it = handlers_.find(method);
    // An empty handler counts as no method, because calling an empty std::function throws.
    if (it == handlers_.end() || !it->second) {
        return false;
    }
    // A copy: the handler may replace itself or destroy the object it lives on.
    Handler handler = it->second;
    // The receiver may be gone after this call, so no member may be touched below.
    handler(argument);
    return true;
}

bool NativeMessageReceiver::send(const engine::World& world, const std::string& objectName,
                                 const std::string& method, const std::string& argument) {
    engine::GameObject* target = world.findByName(objectName);
    if (target) {
        for (const NativeMessageReceiver* receiver :
             target->getComponents<NativeMessageReceiver>()) {
            if (receiver->receive(method, argument)) {
                return true;
            }
        }
    }
    engine::logDebug("No object \"" + objectName + "\" answers \"" + method + "\"");
    return false;
}

} // namespace skyhop
