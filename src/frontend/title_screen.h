#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

#include <string>
#include <vector>

namespace engine {
struct Sprite;
} // namespace engine

namespace skyhop {

class ClearDataPopup;
class Settings;
class SimpleButton;

// The title scene's controller; its own sprite renderer shows the animated title. A tap on the
// large tap area starts the game (straight into endless play when that is the stored mode), the
// cog opens the settings, and the back key asks the native companion whether to quit. The
// companion's answer comes back by name: the object is called "TitleScreen" and offers "Quit".
class TitleScreen : public engine::Behaviour {
public:
    static constexpr const char* OBJECT_NAME = "TitleScreen";
    static constexpr const char* QUIT_METHOD = "Quit";
    static constexpr const char* FRAME_PATH = "title screen frames/title_screen_";
    static constexpr int TITLE_FRAMES = 44;
    static constexpr int PROMPT_FRAMES = 23;
    // `frame` runs 0..86 and then loops from 30: the title plays its frames 0 to 43 once and then
    // 15 to 43 over and over.
    static constexpr int LAST_FRAME = 86;
    static constexpr int LOOP_FRAME = 30;
    // The title picture hangs from its top edge, 384 units tall.
    static constexpr float TITLE_HEIGHT = 384;
    static constexpr const char* TITLE_MUSIC = "skyhop_title";

    engine::Ref<SimpleButton> cogButton;
    engine::Ref<Settings> settings;
    engine::Ref<SimpleButton> tapToStartButton;
    // The tap-to-start prompt and its frames.
    engine::ObjectRef startPrompt;
    std::vector<const engine::Sprite*> startSprites;
    // The title frames, loaded before the first update.
    std::vector<const engine::Sprite*> sprites;
    // The game-services sign-in button, hidden when the screen starts.
    engine::ObjectRef signInButton;
    int timer = 0;
    int frame = 0;

    // The title's height on a view of half-height `halfHeight` and height-to-width ratio
    // `screenRatio` whose camera is at `cameraY`: lower on screens less tall than 2.165 widths,
    // and never leaving a gap under its bottom edge.
    static float titleY(float halfHeight, float screenRatio, float cameraY);
    // The resource name of title frame `index`: ..._00 to ..._43.
    static std::string frameName(int index);

    // Quits the application; the message is ignored. The companion calls it when the player
    // confirms the exit question.
    void Quit(const std::string& msg);

    // Created: offers Quit by name.
    void awake() override;
    // Before the first update: time scale, progress store, advertising, layout, frames, music.
    void start() override;
    // Every fixed step while the settings are closed: the title and prompt animations.
    void fixedUpdate() override;
    // Every frame: the cog, the tap area and the back key.
    void update() override;

private:
    bool settingsOpen() const;
    bool clearDataOpen() const;
};

} // namespace skyhop
