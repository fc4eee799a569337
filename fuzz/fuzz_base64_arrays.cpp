// Base64 and the saved integer arrays: any text decodes or is refused, what decodes encodes back
// to the same text, and any bytes survive a round trip.
#include "engine/platform/Base64.h"
#include "fuzz/FuzzCheck.h"
#include "state/PrefsArrays.h"

using namespace rl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = fuzz::text(data, size);
    if (const auto bytes = Base64::decode(input))
        fuzz::require(Base64::encode(*bytes) == input, "decoding is strict: one text per block");
    if (const auto values = PrefsArrays::decode("fuzz", input))
        fuzz::require(PrefsArrays::encode(*values) == input, "an array encodes back the same");
    const auto back = Base64::decode(Base64::encode(input));
    fuzz::require(back && std::string(back->begin(), back->end()) == input, "bytes round-trip");
    return 0;
}
