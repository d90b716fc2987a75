// The busy pointer through the platform services.
#include "Busy.h"

#include "PlatformServices.h"

namespace compat {

void Busy::set(bool busy) {
    // The legacy pointer is a property: setting it to what it is changes nothing.
    if (Platform().busyPointer() != busy) Platform().setBusyPointer(busy);
}

bool Busy::isSet() { return Platform().busyPointer(); }

}  // namespace compat
