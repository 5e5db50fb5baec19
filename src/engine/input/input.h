#pragma once

#include "engine/core/vec.h"
#include "engine/input/touch.h"
#include "engine/platform/platform_event.h"

#include <deque>

namespace engine {

class InputRecorder;
class World;

// The pointer, the first touch and the back key as polled by game code during one frame.
//
// The frame loop calls beginFrame() and then handle() for each platform event of the frame; game
// code then reads a steady picture until the next beginFrame(). The pointer is the first touch
// (finger 0) and the primary mouse button at once.
//
// Each frame shows at most one transition of the press: a press that begins and ends within one
// frame shows Began (with the button going down) in that frame and Ended (with the button going
// up) in the next, so a poller that acts on "began" and then on "ended" sees both. Likewise a
// release followed by a new press in one frame shows Ended, then Began in the next frame. Events
// that would cross a transition already shown wait for the next frame, in their order.
//
// Losing the focus cancels a press: the touch shows Canceled for one frame and the button is simply
// no longer held, without a "went up", so nothing counts it as a click. The release that follows
// is ignored. Pointer events count whether or not the application has the focus.
class Input {
public:
    Input() = default;
    // Registers as the world's Input service for as long as it lives.
    explicit Input(World& world);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void beginFrame();
    void handle(const PlatformEvent& event);
    // Every event handed to handle() from now on is also given to the recorder, with the world's
    // frame (0 without a world); nullptr stops. The recorder must outlive its use here.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    int touchCount() const { return touchVisible_ ? 1 : 0; }
    // The touch at index (only 0 exists); a default Touch (finger -1) when there is none.
    Touch getTouch(int index) const;

    // Only the primary button (0) is tracked; any other reads as not pressed.
    bool getMouseButtonDown(int button) const { return button == 0 && buttonWentDown_; }
    bool getMouseButtonUp(int button) const { return button == 0 && buttonWentUp_; }
    bool getMouseButton(int button) const { return button == 0 && pressActive_; }
    // Where the pointer last was, held or not.
    Vec2 mousePosition() const { return pointer_; }

    bool backKeyDown() const { return backKey_; }
    bool hasFocus() const { return focused_; }

private:
    bool mustWait(const PlatformEvent& event) const;
    // handle() without the recording: events carried over from the last frame come through here.
    void accept(const PlatformEvent& event);
    void press(Vec2 at);
    void move(Vec2 to);
    void release(Vec2 at);
    void cancel();

    World* world_ = nullptr;
    InputRecorder* recorder_ = nullptr;

    Touch touch_;
    bool touchVisible_ = false;
    bool pressActive_ = false;
    // The touch position when the frame began, which deltaPosition is measured from.
    Vec2 frameStart_;
    Vec2 pointer_;
    bool buttonWentDown_ = false;
    bool buttonWentUp_ = false;
    bool backKey_ = false;
    bool focused_ = true;
    std::deque<PlatformEvent> waiting_;
};

} // namespace engine
