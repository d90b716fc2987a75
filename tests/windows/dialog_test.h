// Shared pieces of the secondary windows' tests: the running client over
// the shared test database with rows of the test's own added, the
// settings it keeps, and the boxes it showed with their icons and beeps.
#pragma once

#include "window_test.h"

#include <QApplication>
#include <QStringList>

#include <string>

class DialogTest : public WindowTest {
protected:
    // Starts the client over the shared test database with extraSql run
    // after it (before the client connects).
    void startWith(const std::string& extraSql, const QString& commandLine = QString()) {
        WriteFile(session.dir.file("extra.sql"), extraSql);
        BuildDatabase(session.database,
                      {SourcePath("tests/data/testdb.sql"), session.dir.file("extra.sql")});
        start(commandLine);
    }
    // A setting of this build's application, or "(none)" when never written.
    QString setting(const QString& section, const QString& key) const {
        return session.platform.settings.value(LoadText(5407) + '/' + section + '/' + key,
                                               QStringLiteral("(none)"));
    }
    void setSetting(const QString& section, const QString& key, const QString& value) {
        session.platform.settings.insert(LoadText(5407) + '/' + section + '/' + key, value);
    }
    // The boxes shown, each as "icon|text", with "beep" before the box it preceded.
    QStringList shown() const {
        QStringList out;
        size_t box = 0;
        for (const QString& e : session.platform.events) {
            if (e == QLatin1String("beep")) out << QStringLiteral("beep");
            if (e != QLatin1String("box") || box >= session.platform.boxes.size()) continue;
            const auto& b = session.platform.boxes[box++];
            out << Icon(b.icon) + '|' + b.text;
        }
        return out;
    }
    static QString Icon(MsgIcon icon) {
        switch (icon) {
        case MsgIcon::None: return QStringLiteral("plain");
        case MsgIcon::Critical: return QStringLiteral("critical");
        case MsgIcon::Exclamation: return QStringLiteral("warning");
        case MsgIcon::Information: return QStringLiteral("information");
        case MsgIcon::Question: return QStringLiteral("question");
        }
        return QString();
    }
    static QString Warning(const QString& text) { return QStringLiteral("warning|") + text; }
    static QString Plain(const QString& text) { return QStringLiteral("plain|") + text; }
};

// Shows a loaded window and makes it the active one, as its modal show
// would. A dialog over the main window is not activated by its show alone
// (Qt counts it active while the main window is), and the offscreen
// platform keeps a hidden window as its focus window: the main window is
// activated first, so that the activation is a change.
inline void ShowActive(QWidget& window) {
    if (QWidget* parent = window.parentWidget()) {
        parent->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == parent->window(); }));
    }
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

// The items of a list or combo, in order.
template <class List>
QStringList Items(const List* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if constexpr (requires { list->itemText(i); })
            out << list->itemText(i);
        else
            out << list->item(i)->text();
    }
    return out;
}
