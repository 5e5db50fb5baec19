/*
 * Parses arbitrary bytes as an input script, looks up the events of each frame an accepted script
 * lists, and traps when a refusal has an empty message or one with a line break.
 */
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "fuzz_entries.h"

#include <string>
#include <string_view>

namespace skyhop::fuzz {

// The parser must either accept the bytes or refuse them with one line.
int readInputScript(const std::uint8_t* data, std::size_t size) {
    engine::setLogToStderr(false);
    std::string error;
    engine::InputScriptLimits limits;
    // Caps one input at 65536 bytes and 4096 lines.
    limits.maxBytes = 1 << 16;
    limits.maxLines = 4096;
    auto script = engine::InputScript::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), error, limits);
    if (script) {
        for (const auto& entry : script->entries()) {
            (void)script->eventsAt(entry.frame);
        }
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        __builtin_trap();
    }
    return 0;
}

} // namespace skyhop::fuzz
