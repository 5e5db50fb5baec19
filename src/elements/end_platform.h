#pragma once

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/core/vec.h"

namespace skyhop {

class CharacterProp;
class LevelController;

// The decorated goal of a hand-made level. When it starts it turns the plain pieces of the row
// run it stands over into finish tiles (game-ending tiles on the last level), and lets its three
// friend props stand on them as landable blocks, hiding the one the rider is playing.
class EndPlatform : public engine::Behaviour {
public:
    // The goal row lies this many rows below the end platform's cell.
    static constexpr int FINISH_ROWS_BELOW = 8;
    static constexpr int GAME_END_ROWS_BELOW = 6;

    // The game-ending platform of the last level.
    bool isGameEnd = false;
    engine::Ref<CharacterProp> character1;
    engine::Ref<CharacterProp> character2;
    engine::Ref<CharacterProp> character3;
    // Local position of character1 once it stands in the chunk.
    engine::Vec3 posLeft;

    // Before the first update: the friends move into the chunk, then the goal tiles are marked.
    void start() override;

    // Turns the exactly-plain tiles of row y from column x on (step +1 or -1) into `type`, up to
    // the first cell that is empty or of another type.
    static void markRun(LevelController& chunk, int x, int y, int step, int type);

private:
    void placeFriends(LevelController& chunk);
    void hideForSelectedCharacter();
};

} // namespace skyhop
