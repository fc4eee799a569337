/*
 * Gives each setting kind the lower-case word that the SQLite store compares with its type column.
 */
#include "engine/platform/SettingsStore.h"

namespace rl {

const char* settingKindName(SettingKind kind) {
    switch (kind) {
    case SettingKind::Int:
        return "int";
    case SettingKind::Float:
        return "float";
    case SettingKind::String:
        return "string";
    }
    return "?";
}

} // namespace rl
