/*
 * Makes Deactive callable by name; with no Obj set the call does nothing.
 */
#include "menus/DeActiveEvent.h"

namespace rl {

void DeActiveEvent::onCreate() {
    expose("Deactive", [this] { Deactive(); });
}

void DeActiveEvent::Deactive() {
    if (Obj) Obj->setActive(false);
}

} // namespace rl
