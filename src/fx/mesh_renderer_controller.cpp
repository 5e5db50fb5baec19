/*
 * Sets the sprite renderer's layer and order once at start, so a later change of sortingOrder has
 * no effect by itself.
 */
#include "fx/mesh_renderer_controller.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/ui_sorting_layer.h"

namespace skyhop {

void MeshRendererController::start() {
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>()) {
        renderer->sortingLayer = UI_SORTING_LAYER;
        renderer->orderInLayer = sortingOrder;
    }
}

} // namespace skyhop
