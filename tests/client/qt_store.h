// The Qt settings store of the client core's tests: its INI files in a
// temporary folder, the Qt services with their boxes recorded, and a window
// whose place the store keeps.
#pragma once

#include "test_fakes.h"

#include "Utility.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QSettings>

// The settings folder is a temporary one for each test.
class QtSettings : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    }
    void TearDown() override {
        // Never leave the path pointing at a folder about to disappear.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path()));
    }
    ScopedTempCwd dir;
    QtPlatformServices qt;
};

// The Qt services with the boxes recorded instead of shown, on a screen of
// a known size.
struct RecordingQtServices : QtPlatformServices {
    QStringList boxes;
    MsgAnswer messageBox(const QString& text, MsgIcon, MsgButtons, const QString&) override {
        boxes << text;
        return MsgAnswer::Ok;
    }
    QRect screenGeometry() override { return {0, 0, 1024, 768}; }
};

// The main window as far as its place goes: 6000 x 4500 twips.
struct PlacedWindow : PositionedWindow {
    int top = 1, left = 2;
    QString windowName() const override { return "frmSearch"; }
    int topTwips() const override { return top; }
    int leftTwips() const override { return left; }
    int widthTwips() const override { return 6000; }
    int heightTwips() const override { return 4500; }
    void setTopTwips(int v) override { top = v; }
    void setLeftTwips(int v) override { left = v; }
};

class QtStoreAtWork : public QtSettings {
protected:
    void SetUp() override {
        QtSettings::SetUp();
        ResetClientCoreForTests();
        SetPlatform(&services);
        fake::Install();
        fake::FiveClassifications();
    }
    void TearDown() override {
        SetPlatform(nullptr);
        ResetClientCoreForTests();
        QtSettings::TearDown();
    }
    // What the client does with its settings from its start to its Exit:
    // the main window's place restored, the options loaded, the window
    // moved by the coder, and its place saved, each step guarded as the
    // window's are.
    void StartAndExit() {
        Try([&] { RestoreFormPosition(window); });
        opt_LoadOptions();
        restored = QPoint(window.left, window.top);
        window.top = 1500;
        window.left = 2250;
        Try([&] { SaveFormPosition(window); });
    }
    // The options as a coder changes them all in the options dialog.
    static void ChangeEveryOption(const QStringList& selected) {
        opt_SetSelectedClassifications(selected);
        opt_SetDefaultClassificationIndex(1);
        opt_SetReadLimit(42);
        opt_SetSearchOnPaste(false);
        opt_SetShowClassification(false);
        opt_SetShowWeight(false);
        opt_SetShowToolTips(false);
    }
    QString file() const { return QString::fromStdString(dir.file("Mervo.ini")); }
    // No file nor folder of that name left by the case before.
    void RemoveFile() const {
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(file());
        QDir().rmdir(file());
    }
    RecordingQtServices services;
    PlacedWindow window;
    QPoint restored;  // where the start put the window
};
