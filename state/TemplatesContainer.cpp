/*
 * Fills ten eight-digit strings, each starting one digit later and wrapping from 9 to 0.
 */
#include "state/TemplatesContainer.h"

namespace rl {

TemplatesContainer::TemplatesContainer() {
    timeBombTypingNumbersArray = {"12345678", "23456789", "34567890", "45678901", "56789012",
                                  "67890123", "78901234", "89012345", "90123456", "01234567"};
}

} // namespace rl
