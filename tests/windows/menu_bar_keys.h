// F10 and Alt pressed alone in the main window, as real key presses, in
// either build: the menu bar takes the keyboard with its first title lit
// (drawn so, not only current),
// Esc gives the focus back to the control that had it, Down and Enter open
// the lit menu.
#pragma once

#include "frmSearch.h"
#include "tab_walk.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

inline void ExpectMenuBarByKeys(frmSearch& w) {
    QMenuBar* bar = w.menuBar();
    const struct {
        const char* name;
        std::function<void(QWindow*)> press;
    } keys[] = {
        {"F10", [](QWindow* window) { QTest::keyClick(window, Qt::Key_F10); }},
        {"Alt alone",
         [](QWindow* window) {
             QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
         }},
    };
    for (const auto& key : keys) {
        QWidget* const starts[] = {w.txtSearch, w.cboFilterClassification};
        for (QWidget* from : starts) {
            SCOPED_TRACE(std::string(key.name) + " from " + from->objectName().toStdString());
            QWindow* window = w.windowHandle();
            from->setFocus();
            key.press(window);
            EXPECT_EQ(bar->activeAction(), w.mnuFile->menuAction());
            EXPECT_EQ(QApplication::focusWidget(), bar);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opens yet";
            const QRect title = bar->actionGeometry(w.mnuFile->menuAction());
            const QImage lit = bar->grab(title).toImage();
            QTest::keyClick(window, Qt::Key_Escape);
            EXPECT_EQ(bar->activeAction(), nullptr);
            EXPECT_EQ(FocusName(), from->objectName());
            EXPECT_NE(lit, bar->grab(title).toImage()) << "the title looks as when not lit";

            for (Qt::Key open : {Qt::Key_Down, Qt::Key_Return}) {
                SCOPED_TRACE(open == Qt::Key_Down ? "Down" : "Enter");
                from->setFocus();
                key.press(window);
                QTest::keyClick(window, open);
                EXPECT_EQ(QApplication::activePopupWidget(), w.mnuFile);
                // Esc closes the menu and leaves its title lit; a second
                // Esc leaves the bar.
                if (QWidget* menu = QApplication::activePopupWidget())
                    QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                QTest::keyClick(window, Qt::Key_Escape);
                EXPECT_EQ(bar->activeAction(), nullptr);
                EXPECT_EQ(FocusName(), from->objectName());
            }
        }
    }
}
