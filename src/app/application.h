#pragma once

#include <string>
#include <vector>

namespace app {

// The whole program behind main(): options, backends, content, the frame loop, the outputs.
// Returns the process exit status (0 fine, 1 could not start, 2 bad command line).
int runApplication(const std::vector<std::string>& args);

} // namespace app
