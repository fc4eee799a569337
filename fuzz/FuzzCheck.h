#pragma once
// What every fuzz target shares: quiet logs, the input as text, and a check that stops the run
// (a crash to the fuzzer) when something that must hold does not.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace rl::fuzz {

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// An error must be printable as it is: JSON refuses text that is not UTF-8.
inline void requirePrintable(const std::string& message) {
    require(!message.empty(), "an error says something");
    try {
        (void)nlohmann::json(message).dump();
    } catch (const nlohmann::json::exception&) {
        require(false, "an error is valid UTF-8");
    }
}

inline void quietLogs() {
    Log::setStderrEnabled(false);
}

} // namespace rl::fuzz
