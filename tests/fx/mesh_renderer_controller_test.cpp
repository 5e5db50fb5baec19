/*
 * Checks that one round of updates puts the SpriteRenderer of the same object on the interface
 * layer with the controller's sortingOrder; the look before it shows that adding the component
 * alone does not move the renderer there.
 */
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/ui_sorting_layer.h"
#include "fx/mesh_renderer_controller.h"

#include <gtest/gtest.h>

namespace skyhop {
namespace {

TEST(MeshRendererControllerTest, PutsTheRendererOnTheInterfaceLayerAtItsOrder) {
    engine::World world;
    engine::GameObject* o = world.create("blend");
    auto* renderer = o->addComponent<engine::SpriteRenderer>();
    o->addComponent<MeshRendererController>()->sortingOrder = 7;
    EXPECT_NE(renderer->sortingLayer, UI_SORTING_LAYER);
    world.runUpdates();
    EXPECT_EQ(renderer->sortingLayer, UI_SORTING_LAYER);
    EXPECT_EQ(renderer->orderInLayer, 7);
}

} // namespace
} // namespace skyhop
