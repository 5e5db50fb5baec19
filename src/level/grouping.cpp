// Grouping of LevelController: platform cells → numbered platform groups with their shadows.

#include "elements/falling_platform.h"
#include "elements/platform.h"
#include "engine/core/world.h"
#include "level/level_controller.h"
#include "level/path_mover.h"
#include "level/procedural_level_generator.h"
#include "level/tile.h"
#include "play/game_controller.h"
#include "services/global_settings.h"

#include <algorithm>

namespace skyhop {
namespace {

// Null comes back for a missing record, a record without an object and an object without the
// component alike, so makeGroups tests only the result. The second record of a two-cell piece
// takes this path, because makeTwoCellPiece gives the object to the first one.
PathMover* pathMoverOf(const std::shared_ptr<Tile>& tile) {
    engine::GameObject* object = tile ? tile->go.get() : nullptr;
    return object ? object->getComponent<PathMover>() : nullptr;
}

// Rows of shadow under a group, by the group's kind (tested in this order).
int shadowDepth(int type) {
    // Types are bit flags and may be combined, so the first match decides: a pipe piece, PIPE |
    // NORMAL, gets 6 rows and never reaches the final 9.
    if (type & (Tile::TYPE::PIPE | Tile::TYPE::JUMP_PAD)) {
        return 6;
    }
    if (type & Tile::TYPE::MOVING) {
        return 1;
    }
    if (type & Tile::TYPE::FALLING) {
        return 7;
    }
    if (type & Tile::TYPE::CRUMBLE) {
        return 5;
    }
    return 9;
}

// Shadow pieces: the corner, the lower corner, the side, the lower edge and the fill.
constexpr std::size_t SHADOW_CORNER = 0;
constexpr std::size_t SHADOW_LOWER_CORNER = 1;
constexpr std::size_t SHADOW_SIDE = 2;
constexpr std::size_t SHADOW_EDGE = 3;
// The highest index of the five; createShadow compares the template list with it, so one check
// covers every piece.
constexpr std::size_t SHADOW_FILL = 4;
constexpr float SHADOW_DEPTH = 2;

} // namespace

// Walks the rows from the lowest up and each row from left to right. A cell that no group owns yet
// starts one and takes in its right-hand neighbours; the finished groups are then sorted by column
// and numbered. All cells must be placed beforehand, since a later tile would join no group.
void LevelController::makeGroups() {
    std::vector<std::shared_ptr<Tile>> groups;
    for (int y = 0; y < HEIGHT && hasGrid(); ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            std::shared_ptr<Tile> first = gridAt(x, y);
            // Skips cells a run from the left has already claimed, and records without an object,
            // such as the right half of a two-cell piece.
            if (!first || first->firstTileInGroup || !first->go ||
                first->type == Tile::TYPE::UNDEFINED ||
                first->type == Tile::TYPE::PLATFORM_ELEMENT) {
                continue;
            }
            first->firstTileInGroup = first;
            groups.push_back(first);
            const PathMover* pathSource = nullptr;
            int width = 1;
            for (int j = 1; x + j < WIDTH; ++j) {
                std::shared_ptr<Tile> next = gridAt(x + j, y);
                // One shared bit with the first tile is enough, so a NORMAL piece followed by a
                // PIPE | NORMAL one continues the same group.
                if (!next || (next->type & first->type) == 0) {
                    break;
                }
                next->firstTileInGroup = first;
                ++width;
                const PathMover* mover = pathMoverOf(next);
                // A later member with points replaces an earlier one, so the rightmost path is the
                // one handed to the whole group below.
                if ((next->type & Tile::TYPE::MOVING) && mover && !mover->getPathPoints().empty()) {
                    pathSource = mover;
                }
            }
            // The width counts cells, not pieces: three two-cell pieces give 6.
            createShadow(first, width);
            if (first->type == Tile::TYPE::FALLING) {
                if (auto* falling = first->go->getComponent<FallingPlatform>()) {
                    falling->addRailing(width);
                }
            }
            for (int k = 0; k < width; ++k) {
                std::shared_ptr<Tile> member = gridAt(x + k, y);
                member->groupWidth = width;
                if (PathMover* mover = pathSource ? pathMoverOf(member) : nullptr) {
                    mover->assignPath(*pathSource);
                }
            }
        }
    }

    // The scan found groups row by row, but numbers must rise to the right. A group at column 10
    // in row 3 is found before one at column 4 in row 9 and is numbered after it. Groups in the
    // same column keep the lower row first.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const std::shared_ptr<Tile>& a, const std::shared_ptr<Tile>& b) {
                         return a->gridX < b->gridX;
                     });
    GameController* controller = GameController::instance;
    bool endless = GlobalSettings::instance && GlobalSettings::instance->endlessMode;
    for (const std::shared_ptr<Tile>& first : groups) {
        if (controller) {
            controller->tileGroups.push_back(first);
        }
        // The counter is shared by all chunks, so numbering continues from one to the next.
        // Indices start at zero: at 12, this group gets 12 and the counter moves to 13.
        ++ProceduralLevelGenerator::platformNumber;
        first->indexTileGroup = ProceduralLevelGenerator::platformNumber - 1;
        if (endless) {
            ProceduralLevelGenerator::createNumberPlate(*this, first->gridX, first->gridY,
                                                        first->indexTileGroup);
        }
    }
}

void LevelController::createShadow(const std::shared_ptr<Tile>& tile, int width) {
    engine::GameObject* object = tile->go.get();
    auto* platform = object ? object->getComponent<Platform>() : nullptr;
    GameController* controller = GameController::instance;
    if (!platform) {
        return;
    }
    platform->addShadowContainer();
    engine::GameObject* container = platform->shadowContainer.get();
    if (!controller || !container) {
        return;
    }
    if (controller->shadows_pref.size() <= SHADOW_FILL) {
        reportProblem("fewer than 5 shadow templates");
        return;
    }
    auto piece = [&](std::size_t entry, float x, float y, bool mirrored) {
        const std::string& prefab = controller->shadows_pref[entry];
        engine::GameObject* shadow =
            world().hasTemplate(prefab) ? world().instantiate(prefab, container) : nullptr;
        if (!shadow) {
            reportProblem("no template \"" + prefab + "\"");
            // The cast gives both returns of the lambda the same type, which its deduced return
            // type requires.
            return static_cast<engine::GameObject*>(nullptr);
        }
        shadow->setLocalPosition({x, y, SHADOW_DEPTH});
        if (mirrored) {
            engine::Vec2 scale = shadow->localScale();
            shadow->setLocalScale({-scale.x, scale.y});
        }
        return shadow;
    };

    const int n = shadowDepth(tile->type);
    const float w = static_cast<float>(width);
    const float left = CELL / 2;
    const float right = CELL * w - CELL / 2;
    for (int i = 0; i < n; ++i) {
        // c is the centre of row i and a the centre of the row below it. With n = 6 the last pass
        // has c = -88 and a = -104, so the lower corners form one extra row.
        float c = -CELL / 2 - CELL * static_cast<float>(i);
        float a = c - CELL;
        if (i < n - 1) {
            piece(SHADOW_SIDE, left, c, true);
            piece(SHADOW_SIDE, right, c, false);
        } else {
            piece(SHADOW_CORNER, left, c, true);
            piece(SHADOW_LOWER_CORNER, left, a, true);
            piece(SHADOW_LOWER_CORNER, right, a, false);
            piece(SHADOW_CORNER, right, c, false);
        }
    }
    const float rows = static_cast<float>(n);
    // The side pieces cover the outer columns, so the fill spans the w - 2 columns between them.
    // For w = 6 and n = 6 it is centred at (48, -48) and stretched 4 by 6.
    if (engine::GameObject* fill = piece(SHADOW_FILL, CELL / 2 * w, -CELL / 2 * rows, false)) {
        engine::Vec2 s = fill->localScale();
        fill->setLocalScale({s.x * (w - 2), s.y * rows});
    }
    // Lies in the extra row of the lower corners: -16 · 6 - 8 = -104, the same height as a.
    if (engine::GameObject* edge =
            piece(SHADOW_EDGE, CELL / 2 * w, -CELL * rows - CELL / 2, false)) {
        engine::Vec2 s = edge->localScale();
        edge->setLocalScale({s.x * (w - 2), s.y});
    }
}

} // namespace skyhop
