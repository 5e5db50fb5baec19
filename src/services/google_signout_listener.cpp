/*
 * Tracks whether automatic sign-in is wanted, in a static flag backed by the settings store.
 * attachTo registers a handler for each switch on the object's message receiver and then loads the
 * flag, which stays false until init has run. Each switch changes the flag first and then saves
 * it, so the choice still holds in memory when there is no store.
 */
#include "services/google_signout_listener.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/settings_store.h"
#include "services/native_message_receiver.h"

namespace skyhop {

bool GoogleSignoutListener::autoSignIn = false;

namespace {

engine::SettingsStore* store() {
    engine::World* world = engine::World::current();
    return world ? world->service<engine::SettingsStore>() : nullptr;
}

void remember(int wanted) {
    if (engine::SettingsStore* s = store()) {
        s->setInt(GoogleSignoutListener::AUTO_SIGN_IN_KEY, wanted);
        s->save();
    }
}

} // namespace

void GoogleSignoutListener::init() {
    engine::SettingsStore* s = store();
    // True without a store, without the key, or with a stored 1; a stored 0 gives false.
    autoSignIn = !s || !s->hasKey(AUTO_SIGN_IN_KEY) || s->getInt(AUTO_SIGN_IN_KEY, 1) == 1;
}

void GoogleSignoutListener::ActivateAutoSignIn() {
    autoSignIn = true;
    remember(1);
}

void GoogleSignoutListener::CancelAutoSignIn() {
    autoSignIn = false;
    // The 0 has to be written, since removing the key would read as wanted at the next init.
    remember(0);
}

void GoogleSignoutListener::attachTo(engine::GameObject& object) {
    // Reuses a receiver already on the object, so its handlers and these two share one component.
    auto* receiver = object.getComponent<NativeMessageReceiver>();
    if (!receiver) {
        receiver = object.addComponent<NativeMessageReceiver>();
    }
    receiver->on(ACTIVATE_METHOD, [](const std::string&) { ActivateAutoSignIn(); });
    receiver->on(CANCEL_METHOD, [](const std::string&) { CancelAutoSignIn(); });
    init();
}

} // namespace skyhop
