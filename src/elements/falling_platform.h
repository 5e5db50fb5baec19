#pragma once

#include "elements/platform.h"

#include <vector>

namespace skyhop {

// A piece of a platform hanging on ropes. Each bounce on its group lets it sink a little; once it
// has sunk as far as its connection allows, or (without one) hangs too far below the next group,
// the next bounce breaks the ropes and it drops out of the level. A continue rebuilds it.
class FallingPlatform : public Platform {
public:
    static constexpr int NORMAL_COLLAPSING_TIME = 16;
    // Early in an endless run the sink is short.
    static constexpr int EASY_COLLAPSING_TIME = 9;
    // Groups up to this index of an endless run sink the short way.
    static constexpr int EASY_GROUPS = 10;
    // The drop lasts this many steps, accelerating by DROP_ACCELERATION up to DROP_MAX per step.
    static constexpr int DROP_STEPS = 61;
    static constexpr float DROP_ACCELERATION = 0.4f;
    static constexpr float DROP_MAX = 7;
    // The long ropes reach out of the view.
    static constexpr float ROPE_STRETCH = 25;

    // 0 at rest; from 1 the step of the current sink.
    int collapsingTimer = 0;
    // 0 hanging; from 1 the step of the drop.
    int fallenTimer = 0;
    // How far the group may sink before it drops; -1: no limit, the height test decides.
    float maxFallingDist = -1;
    float distCovered = 0;
    // Length of one sink, chosen at each bounce.
    int COLLAPSING_TIME = EASY_COLLAPSING_TIME;
    // The long rope sprites of every falling group of the scene; the play controller empties the
    // list when a game scene starts.
    static std::vector<engine::ObjectRef> railings;
    // Local y at start, for rebuilding.
    float yStart = 0;

    // Before the first update: takes the group's limit from its first piece.
    void start() override;
    // The bounce: a sink, or the drop once the limit is reached.
    void jumpOn(bool spread) override;
    // Every fixed step: the drop or the sink under way.
    void fixedUpdate() override;

    // Back at its start height, hanging; its ropes come back with it as its children.
    void rebuild();
    // The ropes of a group of `width` cells, made on its first piece.
    void addRailing(int width);
    // The long ropes move above the interface and fade to `opacity` (the pan to the end screen).
    static void fadeRailings(float opacity);

    // Rebuilds the falling pieces of the row run that starts at cell (x, y) of the chunk and goes
    // right, up to the first cell outside the grid or of another kind.
    static void rebuildRun(const LevelController& chunk, int x, int y);

private:
    void fall();
    engine::GameObject* addRope(const char* name, engine::Vec2 offset);
};

} // namespace skyhop
