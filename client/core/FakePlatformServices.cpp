// The recording platform-services double.
#include "FakePlatformServices.h"

#include "ClientError.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// A real modal window in place of the box: it takes the focus from the
// window that asked and runs its own event loop until it closes (once it
// has been active), so that focus moves and events posted before the box
// run while it is open, as under a real message box; then the window that
// asked becomes active again, as the desktop makes it.
static void ShowModalStandIn(const QString& text) {
    const QPointer<QWidget> asking = QApplication::activeWindow();
    QDialog box(asking);
    box.setObjectName(QStringLiteral("FakeMessageBox"));
    box.setWindowTitle(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setFocus();
    QTimer closer;
    int ticks = 0;
    QObject::connect(&closer, &QTimer::timeout, &box, [&] {
        // Offscreen activation is quick; a box that never becomes active
        // closes all the same.
        if (box.isActiveWindow() || ++ticks > 500) box.accept();
    });
    closer.start(1);
    box.exec();
    if (asking) asking->activateWindow();
}

MsgAnswer FakePlatformServices::messageBox(const QString& text, MsgIcon icon,
                                           MsgButtons buttons, const QString& caption) {
    boxes.push_back({text, icon, buttons, caption.isEmpty() ? title_ : caption});
    events << QStringLiteral("box");
    if (boxesAnsweredAtOnce) return EscapeAnswer(buttons);
    if (modalBoxes && qobject_cast<QApplication*>(QCoreApplication::instance()))
        ShowModalStandIn(text);
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
}

void FakePlatformServices::beep() {
    ++beeps;
    events << QStringLiteral("beep");
}

void FakePlatformServices::setBusyPointer(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    events << (busy ? QStringLiteral("busy") : QStringLiteral("normal"));
}

static QString SettingKey(const QString& a, const QString& s, const QString& k) {
    return a + QLatin1Char('/') + s + QLatin1Char('/') + k;
}

QString FakePlatformServices::getSetting(const QString& application, const QString& section,
                                         const QString& key, const QString& defaultValue) {
    if (settingsFail) throw ClientError::Settings(application);
    return settings.value(SettingKey(application, section, key), defaultValue);
}

void FakePlatformServices::saveSettings(const QString& application, const QString& section,
                                        const SettingValues& values) {
    ++settingsWrites;
    if (settingsFail) throw ClientError::Settings(application);
    for (const auto& [key, value] : values) settings.insert(SettingKey(application, section, key), value);
}

void FakePlatformServices::setClipboardText(const QString& text) {
    clipboard = text;
    events << QStringLiteral("clipboard-set");
}

void FakePlatformServices::clearClipboard() {
    clipboard.clear();
    events << QStringLiteral("clipboard-clear");
}

bool FakePlatformServices::showHelpPage(const QString& file) {
    helpPages << file;
    events << QStringLiteral("help");
    return helpShows;
}

void FakePlatformServices::startOneShotTimer(int milliseconds, std::function<void()> action) {
    timers.push_back({milliseconds, std::move(action)});
    events << QStringLiteral("timer");
}

void FakePlatformServices::fireTimers() {
    std::vector<Timer> due;
    due.swap(timers);
    for (Timer& t : due)
        if (t.action) t.action();
}

ProcessStart FakePlatformServices::startProcess(const QString& program,
                                                const QString& workingDirectory) {
    starts.push_back({program, workingDirectory});
    events << QStringLiteral("start");
    return startOutcome;
}

QStringList FakePlatformServices::boxTexts() const {
    QStringList out;
    for (const Box& b : boxes) out << b.text;
    return out;
}

void FakePlatformServices::clearRecord() {
    boxes.clear();
    events.clear();
    beeps = 0;
    endCount = 0;
    helpPages.clear();
    starts.clear();
}
