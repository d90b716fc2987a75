// Recording stand-in of the platform services for headless tests: boxes,
// beeps and pointer changes are recorded in order, box answers are scripted,
// settings live in memory.
#pragma once

#include "PlatformServices.h"

#include <QMap>
#include <QStringList>

#include <deque>
#include <vector>

class FakePlatformServices : public PlatformServices {
public:
    struct Box {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        QString caption;  // as shown: the application title when none was given
    };

    // Answers given to the next boxes with Yes/No (or OK/Cancel) buttons, in
    // order; when none is left, the box gets its first button.
    std::deque<MsgAnswer> answers;
    std::vector<Box> boxes;
    // "beep", "box", "busy", "normal" in the order they happened.
    QStringList events;
    int beeps = 0;
    int endCount = 0;

    QMap<QString, QString> settings;  // "application/section/key" -> text
    bool settingsFail = false;         // every settings call fails
    std::optional<QString> logon = QStringLiteral("coder");
    QString commandLineText;
    QSize screen{1024 * 15, 768 * 15};

    MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                         const QString& caption) override;
    void beep() override;
    void setBusyPointer(bool busy) override;
    bool busyPointer() const override { return busy_; }
    void setApplicationTitle(const QString& title) override { title_ = title; }
    QString applicationTitle() const override { return title_; }
    QString getSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void saveSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value) override;
    std::optional<QString> logonName() override { return logon; }
    QString commandLine() override { return commandLineText; }
    QSize screenSizeTwips() override { return screen; }
    void endProcess() override { ++endCount; events << QStringLiteral("end"); }

    // The texts of the boxes shown so far.
    QStringList boxTexts() const;
    // Forgets what was recorded (not the settings or the answers).
    void clearRecord();

private:
    bool busy_ = false;
    QString title_;
};

// Installs a fake for the lifetime of a test and removes it after.
class ScopedFakePlatform {
public:
    ScopedFakePlatform() { SetPlatform(&fake); }
    ~ScopedFakePlatform() { SetPlatform(nullptr); }
    FakePlatformServices fake;
    FakePlatformServices* operator->() { return &fake; }
};
