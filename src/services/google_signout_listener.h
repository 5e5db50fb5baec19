#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace skyhop {

// Keeps the player's choice about automatic sign-in in the settings store ("auto sign in": 1
// wanted, 0 not; absent counts as wanted). The platform side reaches the two switches by name on
// the listener's scene object; nothing in the game calls them.
class GoogleSignoutListener {
public:
    static constexpr const char* AUTO_SIGN_IN_KEY = "auto sign in";
    static constexpr const char* OBJECT_NAME = "GoogleSignoutListener";
    static constexpr const char* ACTIVATE_METHOD = "ActivateAutoSignIn";
    static constexpr const char* CANCEL_METHOD = "CancelAutoSignIn";

    static bool autoSignIn;

    static void init();
    static void ActivateAutoSignIn();
    static void CancelAutoSignIn();

    // Gives the object the two by-name entry points and runs init.
    static void attachTo(engine::GameObject& object);
};

} // namespace skyhop
