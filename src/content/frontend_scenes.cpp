/*
 * Gathers the popup, intro and title registrations behind one call, popups first.
 */
#include "content/frontend_scenes.h"

#include "content/popup_templates.h"

namespace skyhop {

void registerFrontendScenes(engine::World& world) {
    registerPopupTemplates(world);
    registerIntroScene(world);
    registerTitleScene(world);
}

} // namespace skyhop
