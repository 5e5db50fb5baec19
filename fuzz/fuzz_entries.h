#pragma once

// The entry functions of the fuzz targets. libFuzzer calls them through LLVMFuzzerTestOneInput;
// the regression test feeds them the kept crashers in the normal build. Each takes any bytes,
// must never crash, hang or leak, and traps when the code under test breaks a promise of its own.

#include <cstddef>
#include <cstdint>

namespace skyhop::fuzz {

// The bytes as a chunk file, built once as a playing chunk and once as a background chunk in a
// headless world holding the game's level templates and a play controller.
int readChunk(const std::uint8_t* data, std::size_t size);

// The bytes as a downloaded advert configuration, read by a fresh scheduler.
int readAdsConfiguration(const std::uint8_t* data, std::size_t size);

// The bytes as an input script.
int readInputScript(const std::uint8_t* data, std::size_t size);

} // namespace skyhop::fuzz
