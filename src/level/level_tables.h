#pragma once

#include <array>

namespace skyhop {

// The hand-made levels, by level index: 0-39 normal play, 40-49 the extreme levels. The play
// controller builds them by these names, the progress store counts their coins, and the level
// checker judges the files against both, so they are written down once, here.
inline constexpr int LEVEL_COUNT = 50;

inline constexpr std::array<const char*, LEVEL_COUNT> LEVEL_NAMES{
    "lvl_1_dressed",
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
    "lvl_upd1_terrible_certainty",
};

inline constexpr std::array<int, LEVEL_COUNT> LEVEL_COINS{
    4, 7, 7, 6, 4, 7, 7, 8, 5,  8,  11, 5, 7, 5, 8,  7, 6, 6, 6, 4, 8, 10, 8, 6, 6,
    5, 6, 5, 4, 7, 6, 7, 6, 11, 11, 6,  3, 9, 5, 13, 6, 7, 5, 4, 4, 4, 5,  5, 4, 4};

} // namespace skyhop
