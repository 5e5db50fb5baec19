/*
 * Passes the same world in turn to the seven registration functions of the content areas, so a new
 * area becomes known to the game once its function is called here.
 */
#include "content/content.h"

#include "content/ad_overlay_templates.h"
#include "content/character_templates.h"
#include "content/frontend_scenes.h"
#include "content/game_content.h"
#include "content/selection_scenes.h"
#include "content/services_views_templates.h"
#include "content/ui_test_layout.h"

namespace skyhop {

void registerContent(engine::World& world) {
    registerGameContent(world);
    registerCharacterTemplates(world);
    registerFrontendScenes(world);
    registerSelectionScenes(world);
    registerAdOverlayTemplates(world);
    registerServicesViewTemplates(world);
    registerUiTestLayout(world);
}

} // namespace skyhop
