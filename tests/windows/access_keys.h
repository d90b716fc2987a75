// Access keys as the coder presses them: Alt with the letter that the
// control's caption marks (the builds mark different letters), then the
// events that the press posted.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

inline void PressAccessKey(QWidget* focused, const QAbstractButton* button) {
    const QKeySequence key = QKeySequence::mnemonic(button->text());
    ASSERT_FALSE(key.isEmpty()) << button->text().toStdString();
    QTest::keyClick(focused, key[0].key(), Qt::AltModifier);
    for (int round = 0; round < 3; ++round) QApplication::processEvents();
}
