// Start of the client program: look, windows, Main and the event loop.
#include "ClientApp.h"

#include "ClientWindows.h"
#include "TalvekMain.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

void PrepareApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

int RunClient(QApplication& app) {
    ClientWindows windows;
    SetWindowHost(&windows);
    Main();
    // When the program ended before the loop (connection refused, load
    // failed), there is no loop to leave.
    const int rc = ProgramEnding() ? 0 : app.exec();
    SetWindowHost(nullptr);
    return rc;
}
