// The per-user settings folder of a process started without HOME.
#include "SettingsFolder.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <pwd.h>
#include <unistd.h>

void UseHomeFolderOfUser() {
    if (!qEnvironmentVariableIsEmpty("HOME")) return;
    if (qgetenv("XDG_CONFIG_HOME").startsWith('/')) return;  // Qt honours it
    const passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_dir || pw->pw_dir[0] != '/') return;  // nothing better than Qt's
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromLocal8Bit(pw->pw_dir) + QStringLiteral("/.config"));
}
