// Recording stand-in of the platform services for headless tests: boxes,
// beeps, pointer changes, clipboard changes, help pages, timers and program
// starts are recorded in order; box answers and start outcomes are scripted;
// settings and the clipboard live in memory; timers fire when the test says.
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
    // Each box is also shown as a real modal window that takes the focus
    // and runs its own event loop until it closes, as a real box does.
    bool modalBoxes = false;
    // Set by answerBoxesAtOnce: each later box still recorded, answered as Esc.
    bool boxesAnsweredAtOnce = false;
    // "beep", "box", "busy", "normal", "clipboard-clear", "clipboard-set",
    // "help", "timer", "start", "end" in the order they happened.
    QStringList events;
    int beeps = 0;
    int endCount = 0;

    QMap<QString, QString> settings;  // "application/section/key" -> text
    bool settingsFail = false;         // every settings call fails
    int settingsWrites = 0;            // saveSettings calls, failed ones too
    std::optional<QString> logon = QStringLiteral("coder");
    QString commandLineText;
    QRect screen{0, 0, 1024, 768};  // pixels, the primary monitor
    QList<QRect> otherScreens;      // pixels, the other monitors

    QString clipboard;
    // Pages shown, in order; showHelpPage answers helpShows.
    QStringList helpPages;
    bool helpShows = true;
    struct Timer {
        int milliseconds;
        std::function<void()> action;
    };
    std::vector<Timer> timers;  // started and not fired yet
    struct Start {
        QString program;
        QString workingDirectory;
    };
    std::vector<Start> starts;
    ProcessStart startOutcome{0, QString(), 4242};  // what every start answers

    MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                         const QString& caption) override;
    void answerBoxesAtOnce() override { boxesAnsweredAtOnce = true; }
    void beep() override;
    void setBusyPointer(bool busy) override;
    bool busyPointer() const override { return busy_; }
    void setApplicationTitle(const QString& title) override { title_ = title; }
    QString applicationTitle() const override { return title_; }
    QString getSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void saveSettings(const QString& application, const QString& section,
                      const SettingValues& values) override;
    std::optional<QString> logonName() override { return logon; }
    QString commandLine() override { return commandLineText; }
    QRect screenGeometry() override { return screen; }
    QList<QRect> screenGeometries() override { return QList<QRect>{screen} + otherScreens; }
    void setClipboardText(const QString& text) override;
    QString clipboardText() override { return clipboard; }
    void clearClipboard() override;
    bool showHelpPage(const QString& file) override;
    void startOneShotTimer(int milliseconds, std::function<void()> action) override;
    ProcessStart startProcess(const QString& program, const QString& workingDirectory) override;
    void endProcess() override { ++endCount; events << QStringLiteral("end"); }

    // Fires every timer started so far, once each, in the order they were
    // started (timers that their actions start wait for the next call).
    void fireTimers();

    // The texts of the boxes shown so far.
    QStringList boxTexts() const;
    // Forgets what was recorded (not the settings, the answers, the
    // clipboard or the timers still to fire).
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
