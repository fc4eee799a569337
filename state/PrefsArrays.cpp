/*
 * Converts integer lists to Base64 text and back for the settings store. encode and decode must
 * mirror each other byte for byte.
 */
#include "state/PrefsArrays.h"

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Settings.h"

namespace rl {

std::string PrefsArrays::encode(const std::vector<int32_t>& values) {
    std::vector<uint8_t> block;
    block.reserve(1 + 4 * values.size());
    block.push_back(Int32Tag);
    for (int32_t v : values) {
        // Unsigned, so the shifts work on the plain bit pattern. The list {300} gives the block 1,
        // 44, 1, 0, 0, and -1 gives four bytes of 255.
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back(static_cast<uint8_t>(u >> shift));
    }
    return Base64::encode(block);
}

std::optional<std::vector<int32_t>> PrefsArrays::decode(const std::string& key,
                                                        const std::string& text) {
    const auto block = Base64::decode(text);
    // A valid block is one tag byte plus four per element: 5 bytes hold one element, 1 byte an
    // empty list, and 7 are rejected. Emptiness is tested first because size() - 1 would wrap at
    // zero.
    if (!block || block->empty() || (block->size() - 1) % 4 != 0) {
        Log::error("Corrupt preference file for " + key);
        return std::nullopt;
    }
    if ((*block)[0] != Int32Tag) {
        Log::error(key + " is not a " + "Int32" + " array");
        return std::nullopt;
    }
    std::vector<int32_t> values((block->size() - 1) / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        uint32_t u = 0;
        // Puts the low byte back first: 44 + (1 << 8) = 300.
        for (int b = 0; b < 4; ++b)
            u |= static_cast<uint32_t>((*block)[1 + 4 * i + b]) << (8 * b);
        values[i] = static_cast<int32_t>(u);
    }
    return values;
}

bool PrefsArrays::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
    Settings::store().setString(key, encode(values));
    return true;
}

std::vector<int32_t> PrefsArrays::GetIntArray(const std::string& key, int32_t defaultValue,
                                              int defaultSize) {
    SettingsStore& store = Settings::store();
    if (!store.hasKey(key))
        return std::vector<int32_t>(static_cast<size_t>(std::max(defaultSize, 0)), defaultValue);
    return decode(key, store.getString(key, "")).value_or(std::vector<int32_t>{});
}

} // namespace rl
