// Warning boxes of the windows.
#include "Messages.h"

#include "ClientMessages.h"
#include "PlatformServices.h"

namespace compat {

void Warn(const QString& text, Beep beep) {
    if (beep == Beep::Yes) Platform().beep();
    MsgBox(text, MsgIcon::Exclamation);
}

}  // namespace compat
