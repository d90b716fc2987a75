// The look shared by the client's windows and the launcher's banner.
#pragma once

class QApplication;

// Fusion style (deterministic, and it honours colours) and a small sans font
// with narrow, Arial-like metrics, so that controls sized for the legacy
// toolkit hold their captions.
void PrepareApplication(QApplication& app);
