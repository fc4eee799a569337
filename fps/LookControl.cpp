#include "fps/LookControl.h"

#include "engine/core/ValueRegistry.h"

namespace rl {

void LookControl::registerValues() {
    FieldTable<LookControl>()
        .field("senstivity", &LookControl::senstivity)
        .field("minimumX", &LookControl::minimumX)
        .field("maximumX", &LookControl::maximumX)
        .registerAs("LookControl");
}

} // namespace rl
