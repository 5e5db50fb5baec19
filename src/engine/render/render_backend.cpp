/*
 * Numbers backends from 1 in the order they are constructed.
 */
#include "engine/render/render_backend.h"

namespace engine {
namespace {
std::uint64_t nextBackendSerial = 1;
} // namespace

RenderBackend::RenderBackend() : serial_(nextBackendSerial++) {}

} // namespace engine
