// Warning boxes of the windows.
#include "Messages.h"

#include "PlatformServices.h"
#include "TalvekMain.h"

namespace compat {

void Warn(const QString& text, Beep beep) {
    if (beep == Beep::Yes) Platform().beep();
    MsgBox(text, MsgIcon::Exclamation);
}

}  // namespace compat
