#pragma once
// Integer arrays in the settings store: one text per array, the Base64 of a byte block whose
// byte 0 is the element kind (1 for 32-bit integers) followed by each element as four bytes,
// least significant first. Saved files depend on this layout.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class PrefsArrays {
public:
    static constexpr uint8_t Int32Tag = 1;

    // Writes the array under `key`; true when stored.
    static bool SetIntArray(const std::string& key, const std::vector<int32_t>& values);
    // A missing key gives `defaultSize` elements of `defaultValue`; a stored text that cannot be
    // read gives an empty array and a logged error, and the text stays as it is.
    static std::vector<int32_t> GetIntArray(const std::string& key, int32_t defaultValue = 0,
                                            int defaultSize = 0);

    static std::string encode(const std::vector<int32_t>& values);
    // Decodes a stored text; the error names the key as the log line should.
    static std::optional<std::vector<int32_t>> decode(const std::string& key,
                                                      const std::string& text);
};

} // namespace rl
