/*
 * Passes each libFuzzer input unchanged to readInputScript, using C linkage because libFuzzer
 * links against the unmangled name.
 */
#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return skyhop::fuzz::readInputScript(data, size);
}
