// Shared pieces of the window tests: a fixture with one running client over
// the shared test database, and readers of menus and message boxes.
#pragma once

#include "client_session.h"

#include "Language.h"
#include "Popup.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << "{\n";
    for (const QString& s : l) *os << "  \"" << s.toStdString() << "\"\n";
    *os << '}';
}
QT_END_NAMESPACE

// The visible entries of a menu, in order: "text\tshortcut" for an item
// (with "[x]" or "[ ]" for a check mark), "-" for a separator, and the
// items of a sub-menu indented under "text >".
inline void DumpMenu(const QMenu* menu, QStringList& out, const QString& indent = QString()) {
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible()) continue;
        if (a->isSeparator()) {
            out << indent + QLatin1Char('-');
        } else if (a->menu()) {
            out << indent + a->text() + QStringLiteral(" >");
            DumpMenu(a->menu(), out, indent + QStringLiteral("  "));
        } else {
            QString line = indent + a->text();
            if (a->isCheckable()) line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
            if (!a->shortcut().isEmpty()) line += QLatin1Char('\t') + a->shortcut().toString();
            out << line;
        }
    }
}

inline QStringList DumpMenuBar(QMenuBar* bar) {
    QStringList out;
    for (const QAction* top : bar->actions()) {
        if (!top->isVisible()) continue;
        out << top->text() + QStringLiteral(" >");
        if (top->menu()) DumpMenu(top->menu(), out, QStringLiteral("  "));
    }
    return out;
}

// A test with the client started (Main over the shared test database).
class WindowTest : public ::testing::Test {
protected:
    // Starts the client with a command line and waits until its window is active.
    void start(const QString& commandLine = QString()) {
        session.start(commandLine);
        ASSERT_FALSE(ProgramEnding()) << boxes().join('|').toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        startBoxes = boxes();
        session.platform.clearRecord();
    }
    frmSearch& w() { return session.main(); }
    FakePlatformServices& platform() { return session.platform; }
    QStringList boxes() const { return session.platform.boxTexts(); }
    static int calls(const char* adapterExport) {
        return adapter_binding::CallCountForTests(adapterExport);
    }
    // The description typed and Enter pressed in the description box.
    void searchFor(const QString& text) {
        w().txtSearch->setText(text);
        QTest::keyClick(w().txtSearch, Qt::Key_Return);
    }

    ClientSession session;
    QStringList startBoxes;
};

// Chooses the named pop-up item (when it is enabled) instead of the coder,
// and records the pop-ups shown.
struct ChoosingPopups : compat::PopupRunner {
    QString choose;
    QStringList shown;
    QAction* run(QMenu& menu) override {
        shown << menu.objectName();
        for (QAction* a : menu.actions())
            if (a->objectName() == choose && a->isEnabled()) {
                a->trigger();
                return a;
            }
        return nullptr;
    }
};

// Lets the events that the last step posted run and every message box it
// opened (as a real modal window, FakePlatformServices::modalBoxes) close.
inline void SettleBoxes() {
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }));
        QTest::qWait(5);
    }
}

// The closing advice as every composed message ends.
inline QString Advice() { return QStringLiteral("\n\n") + LoadText(4902); }
