#pragma once
// Conversions between registered values and JSON.
#include <nlohmann/json.hpp>

#include "engine/core/Value.h"

namespace rl {

nlohmann::ordered_json toJson(const Value& value);
Value fromJson(const nlohmann::ordered_json& json);
// Numbers compare within `tolerance`; arrays element by element; other kinds exactly.
bool sameValue(const nlohmann::ordered_json& want, const nlohmann::ordered_json& got,
               double tolerance = 1e-4);

} // namespace rl
