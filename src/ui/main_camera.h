#pragma once

namespace engine {
class Camera;
class World;
} // namespace engine

namespace skyhop {

// The camera that maps the pointer into the world: the enabled camera tagged "MainCamera" on an
// active object, otherwise the enabled camera drawing to the screen with the lowest depth;
// nullptr when there is none.
engine::Camera* findMainCamera(const engine::World& world);

} // namespace skyhop
