#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace skyhop {

// Registers every template the level chunks are built from.
void registerLevelTemplates(engine::World& world);

// The tile templates looked up by cell name (the play controller's `prefabs`).
const std::vector<std::string>& levelPrefabNames();
// The seven shadow pieces, in the order grouping and the street's shadow band use them.
std::vector<std::string> shadowTemplateNames();

} // namespace skyhop
