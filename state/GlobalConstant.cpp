/*
 * Expands the header's field list three times, to register, restore and dump the shared state, so
 * a new row there needs no edit here.
 */
#include "state/GlobalConstant.h"

#include <nlohmann/json.hpp>

#include "engine/core/ValueRegistry.h"

namespace rl {

void GlobalConstant::registerValues() {
#define RL_REGISTER_FIELD(type, name, start)                                                       \
    values().add("GlobalConstant." #name, variableAccess(GlobalConstant::name));
    RL_GLOBAL_CONSTANT_FIELDS(RL_REGISTER_FIELD)
#undef RL_REGISTER_FIELD
}

void GlobalConstant::restoreStartValues() {
#define RL_RESTORE_FIELD(type, name, start) GlobalConstant::name = start;
    RL_GLOBAL_CONSTANT_FIELDS(RL_RESTORE_FIELD)
#undef RL_RESTORE_FIELD
}

std::string GlobalConstant::toJson() {
    // ordered_json keeps insertion order; plain nlohmann::json would sort the keys by name.
    nlohmann::ordered_json j;
#define RL_JSON_FIELD(type, name, start) j[#name] = GlobalConstant::name;
    RL_GLOBAL_CONSTANT_FIELDS(RL_JSON_FIELD)
#undef RL_JSON_FIELD
    return j.dump();
}

} // namespace rl
