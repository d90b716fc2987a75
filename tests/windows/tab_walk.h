// Walks of the Tab key through a real window: the controls that the focus
// visits, by their names, as real key presses move it.
#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The name of the control with the focus (a combo's own parts count as the
// combo), or "(none)".
inline QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Presses key (Tab or Shift+Tab) in the window until the focus is back
// where it started, at most limit times; the controls visited on the way.
inline QStringList WalkTabs(QWidget& window, Qt::Key key, int limit = 60) {
    const QString start = FocusName();
    QStringList walked;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window.windowHandle(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        const QString name = FocusName();
        if (name == start) break;
        walked << name;
    }
    return walked;
}

// The walk backwards, as a forward walk would list it.
inline QStringList Reversed(QStringList list) {
    std::reverse(list.begin(), list.end());
    return list;
}
