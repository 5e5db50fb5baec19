#include "level_table.h"

#include <array>

namespace levelcheck {
namespace {

// Same order and values as GameController::levelNames and GlobalSettings::totalCoinsInLevel; the
// checker is built without the game's library so that it can judge levels on its own.
const std::array<const char*, LevelTable::LEVELS> NAMES{"lvl_1_dressed",
                                                        "lvl_crumble_1_dressed",
                                                        "lvl_dog_crate_2_dressed",
                                                        "lvl_moving_3_dressed",
                                                        "lvl_crumble_crates_2_dressed",
                                                        "lvl_crumble_walkers_2_dressed",
                                                        "lvl_drop_moving_1_dressed",
                                                        "lvl_cloud_1_dressed",
                                                        "lvl_pipe_1_dressed",
                                                        "lvl_cloud_dog_2_dressed",
                                                        "lvl_cloud_walker_1_dressed",
                                                        "lvl_crumble_walkers_1_dressed",
                                                        "lvl_cloud_flying_1_dressed",
                                                        "lvl_jump_walkers_1_dressed",
                                                        "lvl_moving_2_dressed",
                                                        "lvl_crumble_dog_1_dressed",
                                                        "lvl_moving_1_dressed",
                                                        "lvl_conveyor_lifter_1_dressed",
                                                        "lvl_dog_crate_1_dressed",
                                                        "lvl_moving_lifter_1_dressed",
                                                        "lvl_conveyor_walkers_2_dressed",
                                                        "lvl_flying_1_dressed",
                                                        "lvl_crumble_crate_falling_1_dressed",
                                                        "lvl_cloud_dog_1_b_dressed",
                                                        "lvl_moving_break_1_dressed",
                                                        "lvl_conveyor_walkers_1_dressed",
                                                        "lvl_moving_lifter_2_dressed",
                                                        "lvl_normal_1_dressed",
                                                        "lvl_drop_dog_1_dressed",
                                                        "lvl_crumble_crates_1_dressed",
                                                        "lvl_pipe_walkers_1_dressed",
                                                        "lvl_moving_flying_1_dressed",
                                                        "lvl_jump_walkers_2_dressed",
                                                        "lvl_drop_moving_2_dressed",
                                                        "lvl_moving_break_2_dressed",
                                                        "lvl_drop_flying_1_dressed",
                                                        "lvl_moving_lifter_3_dressed",
                                                        "lvl_crumble_normal_1_dressed",
                                                        "lvl_crumble_pipe_1_dressed",
                                                        "lvl_cloud_dog_3_dressed",
                                                        "lvl_upd1_double_gates",
                                                        "lvl_upd1_odyssey",
                                                        "lvl_upd1_barell_land",
                                                        "lvl_upd1_bouncy_bird",
                                                        "lvl_upd1_hell_conveyer",
                                                        "lvl_upd1_verti_q",
                                                        "lvl_upd1_operation_fracture",
                                                        "lvl_upd1_small_case",
                                                        "lvl_upd1_big_case",
                                                        "lvl_upd1_terrible_certainty"};

const std::array<int, LevelTable::LEVELS> COINS{
    4, 7, 7, 6, 4, 7, 7, 8, 5,  8,  11, 5, 7, 5, 8,  7, 6, 6, 6, 4, 8, 10, 8, 6, 6,
    5, 6, 5, 4, 7, 6, 7, 6, 11, 11, 6,  3, 9, 5, 13, 6, 7, 5, 4, 4, 4, 5,  5, 4, 4};

} // namespace

std::optional<int> LevelTable::indexOf(const std::string& chunkName) {
    for (int i = 0; i < LEVELS; ++i) {
        if (chunkName == NAMES[static_cast<std::size_t>(i)]) {
            return i;
        }
    }
    return std::nullopt;
}

const char* LevelTable::name(int index) {
    return NAMES.at(static_cast<std::size_t>(index));
}

int LevelTable::coins(int index) {
    return COINS.at(static_cast<std::size_t>(index));
}

} // namespace levelcheck
