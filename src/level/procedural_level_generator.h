#pragma once

namespace engine {
class GameObject;
}

namespace skyhop {

class LevelController;

// The endless generator's running counters and the number plates of endless play. Used through
// static operations only.
class ProceduralLevelGenerator {
public:
    static constexpr int NUMBER_OF_PLATFORMS = 4;

    // Platform groups made since the game scene started; grouping raises it.
    static int platformNumber;
    // Sum of the generated platforms' height steps since the scene started, in cells.
    static int platformYOffsetFromStart;
    // Generated platforms since the last extra life; kept across runs.
    static int lifeCollectibleCounter;

    // Fills a new generated chunk with four platforms and what stands on them, and moves the
    // play controller's placement of the next chunk by the last platform's gap and step.
    static void generate(LevelController& level);

    // The plate under the group whose first tile is at (x, y) of the chunk, showing number;
    // nothing for number 0 (the first group of a run).
    static engine::GameObject* createNumberPlate(LevelController& level, int x, int y, int number);
};

} // namespace skyhop
