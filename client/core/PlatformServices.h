// What the client and the launcher need of the desktop, behind one small
// interface: message boxes, the beep, the screen-wide busy pointer, the
// application title, the per-user settings store, the logon name, the
// command line, the clipboard, the help viewer, a one-shot timer, the start
// of another program, the screen and the end of the process. The Qt
// implementation serves the programs; the recording double
// (FakePlatformServices.h) serves the tests.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class HelpViewer;
class QMessageBox;

enum class MsgIcon { None, Critical, Exclamation, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The answer of a box closed by Esc: Cancel where it has that button, else
// No, else OK.
MsgAnswer EscapeAnswer(MsgButtons buttons);

// Keys of one settings section with their texts, in the order written.
using SettingValues = QList<QPair<QString, QString>>;

// The outcome of starting a program.
struct ProcessStart {
    int error = 0;          // 0 when it started, else the system's error number
    QString errorText;      // the system's description of error ("" when it started)
    int64_t processId = 0;  // the process started, 0 when nothing was started
    bool started() const { return error == 0; }
};

class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // A modal box with plain text over the active window; an empty caption
    // means the application title.
    virtual MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                                 const QString& caption) = 0;
    // From now on no box waits for an answer (the program is ending): a box
    // open now closes, and each box gets its EscapeAnswer at once.
    virtual void answerBoxesAtOnce() = 0;
    virtual void beep() = 0;
    // The screen-wide pointer: busy or normal. Setting it twice is harmless.
    virtual void setBusyPointer(bool busy) = 0;
    virtual bool busyPointer() const = 0;

    virtual void setApplicationTitle(const QString& title) = 0;
    virtual QString applicationTitle() const = 0;

    // Settings store: one text per (application, section, key); a missing key
    // reads as the default. A failing store throws ClientError; the Qt store
    // reads a file that it cannot read (no settings in it, a folder) as
    // empty, so that only its writes fail.
    virtual QString getSetting(const QString& application, const QString& section,
                               const QString& key, const QString& defaultValue) = 0;
    // Writes every key of values in one write of the store: a reader (or a
    // client ended half-way) finds all of them or none.
    virtual void saveSettings(const QString& application, const QString& section,
                              const SettingValues& values) = 0;
    void saveSetting(const QString& application, const QString& section, const QString& key,
                     const QString& value) {
        saveSettings(application, section, {{key, value}});
    }

    // The logon name of the current user, or nothing when it cannot be found.
    virtual std::optional<QString> logonName() = 0;
    // The argument text of the command line (what follows the program name).
    virtual QString commandLine() = 0;
    // The primary screen, in pixels.
    virtual QRect screenGeometry() = 0;
    // Every monitor, the primary one first, in pixels.
    virtual QList<QRect> screenGeometries() { return {screenGeometry()}; }
    // The primary screen's size in twips.
    QSize screenSizeTwips();
    // Every monitor in twips, the primary one first (never empty).
    QList<QRect> screensTwips();

    // The clipboard, as plain text.
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual void clearClipboard() = 0;

    // Shows a help page (an HTML file) in the help viewer; false when the
    // file cannot be read, so that the caller can say so.
    virtual bool showHelpPage(const QString& file) = 0;

    // Runs action once, on the user-interface thread, when the given number
    // of milliseconds have passed.
    virtual void startOneShotTimer(int milliseconds, std::function<void()> action) = 0;

    // Starts program (a file path) as a process of its own, with no
    // arguments, in workingDirectory ("" keeps the current one), and does
    // not wait for it.
    virtual ProcessStart startProcess(const QString& program,
                                      const QString& workingDirectory) = 0;

    // Ends the program through its event loop (or before it starts).
    virtual void endProcess() = 0;
};

// The services in use; the Qt implementation unless a test installed another.
PlatformServices& Platform();
// Installs services (nullptr: back to the Qt implementation). Not owned.
void SetPlatform(PlatformServices* services);

// Qt implementation.
class QtPlatformServices : public PlatformServices {
public:
    MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons,
                         const QString& caption) override;
    void answerBoxesAtOnce() override;
    void beep() override;
    void setBusyPointer(bool busy) override;
    bool busyPointer() const override { return busy_; }
    void setApplicationTitle(const QString& title) override { title_ = title; }
    QString applicationTitle() const override { return title_; }
    QString getSetting(const QString& application, const QString& section, const QString& key,
                       const QString& defaultValue) override;
    void saveSettings(const QString& application, const QString& section,
                      const SettingValues& values) override;
    std::optional<QString> logonName() override;
    QString commandLine() override;
    QRect screenGeometry() override;
    QList<QRect> screenGeometries() override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void clearClipboard() override;
    bool showHelpPage(const QString& file) override;
    void startOneShotTimer(int milliseconds, std::function<void()> action) override;
    ProcessStart startProcess(const QString& program, const QString& workingDirectory) override;
    void endProcess() override;

    // True once endProcess ran; main() checks it when the end came before
    // the event loop started.
    bool endRequested() const { return endRequested_; }

    // The INI file that holds an application's settings.
    static QString settingsFile(const QString& application);

private:
    bool busy_ = false;
    bool endRequested_ = false;
    bool answerAtOnce_ = false;
    // The boxes waiting for an answer, each opened inside the one before.
    QList<QPointer<QMessageBox>> openBoxes_;
    QString title_;
    QPointer<HelpViewer> helpViewer_;  // the window deletes itself when closed
};
