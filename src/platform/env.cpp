/*
 * Reads environment variables as strings, so callers see no difference between an unset and an
 * empty one.
 */
#include "platform/env.h"

#include <cstdlib>

namespace platform {

std::string GetEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::string(v) : std::string();
}

bool EnvFlag(const std::string& name) {
    std::string v = GetEnv(name);
    return !v.empty() && v != "0";
}

}  // namespace platform
