// Fusion (deterministic, honours colours) and a small sans font with narrow,
// Arial-like metrics.
#include "LauncherLook.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void PrepareLauncherLook(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}
