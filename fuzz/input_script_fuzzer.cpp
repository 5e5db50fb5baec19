#include "engine/core/log.h"
#include "engine/input/input_script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Any bytes as a script: the parser must either accept them or refuse them with one line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogToStderr(false), true);
    (void)quiet;
    std::string error;
    engine::InputScriptLimits limits;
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
