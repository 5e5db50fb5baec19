/*
 * Turns a stream of pointer, key and focus events into a per-frame picture that game code can
 * poll. beginFrame() ages the last picture and replays held-back events, then handle() records
 * each new one and passes it to accept(). There mustWait() decides whether the event applies now
 * or joins waiting_, so that a poller does not miss a short press. The press, its phase and the
 * button flags change together in press(), move(), release() and cancel().
 */
#include "engine/input/input.h"

#include "engine/core/world.h"
#include "engine/input/input_recorder.h"

#include <utility>

namespace engine {

Input::Input(World& world) : world_(&world) {
    world.setService<Input>(this);
}

Input::~Input() {
    // The world may already be gone when the frame loop tears down in another order.
    if (world_ && World::current() == world_ && world_->service<Input>() == this) {
        world_->setService<Input>(nullptr);
    }
}

void Input::beginFrame() {
    buttonWentDown_ = false;
    buttonWentUp_ = false;
    backKey_ = false;
    // A held touch starts the frame as Stationary with no movement; one that ended or was canceled
    // has been shown for its frame and now disappears.
    if (touchVisible_) {
        if (pressActive_) {
            touch_.phase = TouchPhase::Stationary;
            touch_.deltaPosition = {};
            frameStart_ = touch_.position;
        } else {
            touchVisible_ = false;
        }
    }
    // The queue is emptied before the replay because mustWait() holds everything back while it has
    // entries. A replayed event may be queued again.
    std::deque<PlatformEvent> carried = std::move(waiting_);
    waiting_.clear();
    for (const PlatformEvent& event : carried) {
        accept(event);
    }
}

bool Input::mustWait(const PlatformEvent& event) const {
    // Once one event waits, all later ones wait too, or they would overtake it. For down, up, down
    // in frame 10, Began shows in 10, Ended in 11 and the second Began in 12.
    if (!waiting_.empty()) {
        return true;
    }
    bool beganThisFrame = pressActive_ && touch_.phase == TouchPhase::Began;
    switch (event.type) {
    case PlatformEvent::Type::PointerDown:
        return !pressActive_ && touchVisible_;
    case PlatformEvent::Type::PointerUp:
    case PlatformEvent::Type::FocusLost:
        return beganThisFrame;
    default:
        return false;
    }
}

void Input::handle(const PlatformEvent& event) {
    if (recorder_) {
        // Recorded on arrival, before any waiting, so a held-back event is written once and a
        // replay goes through the same delay.
        recorder_->record(world_ ? world_->time().frameCount : 0, event);
    }
    accept(event);
}

void Input::accept(const PlatformEvent& event) {
    if (mustWait(event)) {
        bool bothMoves = !waiting_.empty() && waiting_.back().type == event.type &&
                         event.type == PlatformEvent::Type::PointerMove;
        // Of two neighbouring moves in the queue just the newer position matters.
        if (bothMoves) {
            waiting_.back() = event;
        } else {
            waiting_.push_back(event);
        }
        return;
    }
    Vec2 at{event.x, event.y};
    switch (event.type) {
    case PlatformEvent::Type::PointerDown:
        press(at);
        break;
    case PlatformEvent::Type::PointerMove:
        move(at);
        break;
    case PlatformEvent::Type::PointerUp:
        release(at);
        break;
    case PlatformEvent::Type::BackKey:
        backKey_ = true;
        break;
    case PlatformEvent::Type::FocusLost:
        focused_ = false;
        cancel();
        break;
    case PlatformEvent::Type::FocusGained:
        focused_ = true;
        break;
    case PlatformEvent::Type::Quit:
    case PlatformEvent::Type::ToggleFullscreen:
        // The frame loop and the window act on these; they carry nothing to poll.
        break;
    }
}

void Input::press(Vec2 at) {
    if (pressActive_) {
        // A second press without a release (only a script can say that) just moves the finger.
        move(at);
        return;
    }
    pressActive_ = true;
    touchVisible_ = true;
    touch_ = Touch{0, TouchPhase::Began, at, {}};
    frameStart_ = at;
    pointer_ = at;
    buttonWentDown_ = true;
}

void Input::move(Vec2 to) {
    pointer_ = to;
    if (!pressActive_) {
        return;
    }
    touch_.position = to;
    // A touch that began this frame follows the pointer but stays Began with no delta, so the
    // start of the press is not hidden.
    if (touch_.phase != TouchPhase::Began) {
        touch_.deltaPosition = to - frameStart_;
        touch_.phase = to == frameStart_ ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::release(Vec2 at) {
    pointer_ = at;
    if (!pressActive_) {
        return;
    }
    pressActive_ = false;
    touch_.phase = TouchPhase::Ended;
    touch_.position = at;
    touch_.deltaPosition = at - frameStart_;
    buttonWentUp_ = true;
}

void Input::cancel() {
    if (!pressActive_) {
        return;
    }
    pressActive_ = false;
    touch_.phase = TouchPhase::Canceled;
    touch_.deltaPosition = touch_.position - frameStart_;
}

Touch Input::getTouch(int index) const {
    if (index != 0 || !touchVisible_) {
        return Touch{};
    }
    return touch_;
}

} // namespace engine
