/*
 * Tells web addresses from others by comparing the start of the text with the two known schemes,
 * ignoring ASCII case.
 */
#include "engine/platform/HttpAddress.h"

#include <algorithm>

namespace rl {
namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `scheme` must be lower-case, since only `address` is folded.
bool hasScheme(std::string_view address, std::string_view scheme) {
    return address.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), address.begin(),
                      [](char wanted, char given) { return asciiLower(given) == wanted; });
}

} // namespace

bool isHttpAddress(std::string_view address) {
    return hasScheme(address, "http://") || hasScheme(address, "https://");
}

} // namespace rl
