/*
 * Hands out the progress store, making it on first need and filling its empty character sprite
 * lists from the sprite atlas.
 */
#include "frontend/progress_store_access.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_atlas.h"
#include "services/global_settings.h"

#include <string>
#include <vector>

namespace skyhop {
namespace {

void fillFromArt(engine::World& world, std::vector<const engine::Sprite*>& list,
                 const std::string& prefix) {
    // A filled list is kept, so repeated calls do not replace a scene's own sprites. Without a
    // render system the list stays empty and the next call tries again.
    if (!list.empty()) {
        return;
    }
    if (auto* render = world.service<engine::RenderSystem>()) {
        list = render->sprites().spriteList(prefix);
    }
}

} // namespace

GlobalSettings& ensureProgressStore(engine::World& world) {
    GlobalSettings* store = GlobalSettings::instance;
    if (!store) {
        store = GlobalSettings::create(world);
    }
    fillFromArt(world, store->characterNormalSprites, "character_normal");
    fillFromArt(world, store->characterDeathSprites, "character_death");
    fillFromArt(world, store->characterLimbSprites, "character_limbs");
    return *store;
}

} // namespace skyhop
