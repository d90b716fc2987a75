// The windows' message boxes: plain text, the application title as caption,
// through the platform services (which tests record), with the beep before
// the box where the window's rule asks for one.
#pragma once

#include <QString>

namespace compat {

enum class Beep { No, Yes };

// A box with the warning icon and one OK button.
void Warn(const QString& text, Beep beep = Beep::No);

}  // namespace compat
