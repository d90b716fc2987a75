// The look shared by the client's windows and the launcher's banner.
#pragma once

class QApplication;
class QStyle;

// Fusion style (deterministic, and it honours colours) and a small sans font
// with narrow, Arial-like metrics, so that controls sized for the legacy
// toolkit hold their captions.
void PrepareApplication(QApplication& app);
// A new object of the application's style (Fusion with the client's few
// corrections), for a widget that lays a style of its own over it. The
// caller owns it.
QStyle* NewApplicationStyle();
