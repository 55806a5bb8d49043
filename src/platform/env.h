// Environment look-ups.
#pragma once

#include <string>

namespace platform {

// The value of an environment variable, "" when unset (as the programs expect for "SYSTEMROOT").
std::string GetEnv(const std::string& name);

// True when the variable is set to something other than "", "0".
bool EnvFlag(const std::string& name);

}  // namespace platform
