// The launcher's look: the same style and font as the client's windows, so
// that captions sized for the legacy toolkit fit.
#pragma once

class QApplication;

void PrepareLauncherLook(QApplication& app);
