// The per-user settings file when it is not what it should be: a file that
// cannot be read as settings (random bytes, a binary file) is known as
// damaged, so that the client starts on its defaults and its next write
// replaces the file whole; and a file that may not be written (read-only, a
// folder) is never touched.
#pragma once

#include "SaveLock.h"

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>

namespace settings_file {

// Whether the file that settings reads cannot be read as settings. Qt
// reports this only to the first QSettings that parses the file (later ones
// get its cached partial parse without an error), so a damaged file is
// remembered here until it changes.
bool Damaged(QSettings& settings);

// False for a file that exists and is no regular file that may be written:
// a folder, or a file whose mode grants writing to nobody (also for root,
// who could write it all the same).
bool MayWrite(const QString& file);

// Replaces the file of the save lock held by a new settings file that holds
// only values (pairs of a "section/key" path and its text). The new file is
// written beside it and renamed over it, so that no reader ever finds half
// a file. False when it could not be done; the old file is then left as it
// was.
bool Replace(const SaveLock& held, const QList<QPair<QString, QString>>& values);

}  // namespace settings_file
