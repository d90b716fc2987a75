// The screen check: every registered window of this build is grabbed
// offscreen into a PNG file (and the main window's menus beside it), then
// checked: each caption must fit its control (labels, buttons, check and
// option boxes, frame titles; menu items are exempt), each control must lie
// inside its parent, and nothing inside a frame may paint a background of
// its own. Lists the faults and fails when there is one.
//   screen_check_<lang> OUTPUT_FOLDER
#include "screen_registry.h"

#include "Captions.h"
#include "ClientApp.h"
#include "Language.h"

#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <cstdio>

std::vector<Screen>& Screens() {
    static std::vector<Screen> screens;
    return screens;
}

bool RegisterScreen(const char* name, std::function<QWidget*(ClientSession&)> show) {
    Screens().push_back({name, std::move(show)});
    return true;
}

namespace {

bool IsControl(const QWidget* w) {
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));
}

QString Where(const QWidget* w) {
    return w->window()->objectName() + QLatin1Char('.') + w->objectName();
}

// A frame draws one background for itself and everything in it. A control
// in it that fills its own, or a frame inside it, lays a patch of another
// shade over it, which cuts its border line where the control sits on it.
QStringList FramePatches(QWidget* top) {
    QStringList faults;
    QList<QWidget*> frames;
    for (QGroupBox* g : top->findChildren<QGroupBox*>()) frames << g;
    for (QTabWidget* t : top->findChildren<QTabWidget*>()) frames << t;
    for (QWidget* frame : frames) {
        if (!frame->isVisibleTo(top)) continue;
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            if (!IsControl(w) || w->isWindow() || !w->isVisibleTo(top)) continue;
            if (qobject_cast<QGroupBox*>(w))
                faults << QStringLiteral("%1 is a frame inside the frame %2")
                              .arg(Where(w), frame->objectName());
            else if (w->autoFillBackground())
                faults << QStringLiteral("%1 fills a background of its own (%2) inside the frame %3")
                              .arg(Where(w), w->palette().color(w->backgroundRole()).name(),
                                   frame->objectName());
        }
    }
    return faults;
}

QStringList Faults(QWidget* top) {
    QStringList faults;
    QList<QWidget*> all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!IsControl(w) || qobject_cast<QMenu*>(w)) continue;
        QWidget* parent = w->parentWidget();
        // The parts of Qt's own widgets (a tab widget's pages and scroll
        // buttons) are placed by them.
        if (parent && parent != top && !IsControl(parent)) continue;
        if (parent && parent != top && !w->isWindow() && !parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 lies outside its parent %2: %3,%4 %5x%6 in %7x%8")
                          .arg(Where(w), parent->objectName())
                          .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                          .arg(parent->width()).arg(parent->height());
        if (!w->isVisibleTo(top)) continue;
        QString caption;
        const int room = compat::CaptionRoom(w, caption);
        if (room < 0 || caption.isEmpty()) continue;
        const QFontMetrics fm(w->font());
        const int width = fm.horizontalAdvance(caption);
        if (width > room)
            faults << QStringLiteral("%1: caption \"%2\" needs %3 px, the control leaves %4")
                          .arg(Where(w), caption).arg(width).arg(room);
        if (fm.height() > w->height())
            faults << QStringLiteral("%1: caption \"%2\" is %3 px high, the control %4")
                          .arg(Where(w), caption).arg(fm.height()).arg(w->height());
    }
    return faults << FramePatches(top);
}

bool Save(QWidget* w, const QString& file) {
    const QPixmap picture = w->grab();
    if (!picture.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("  %s\n", qPrintable(file));
    return true;
}

// Each menu of the menu bar, opened, as a picture of its own.
void SaveMenus(QWidget* top, const QString& folder, const QString& name) {
    auto* mainWindow = qobject_cast<QMainWindow*>(top);
    if (!mainWindow) return;
    for (QAction* entry : mainWindow->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu || !entry->isVisible()) continue;
        menu->popup(top->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        Save(menu, folder + QLatin1Char('/') + name + QLatin1Char('_') + menu->objectName() + ".png");
        menu->hide();
        for (QAction* item : menu->actions()) {
            if (QMenu* sub = item->menu(); sub && item->isVisible()) {
                sub->popup(top->mapToGlobal(QPoint(0, 0)));
                QApplication::processEvents();
                Save(sub, folder + QLatin1Char('/') + name + QLatin1Char('_') + sub->objectName() + ".png");
                sub->hide();
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // Absolute: every session works in a temporary folder of its own.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 2;
    }
    std::printf("font: %s %.2f pt\n", qPrintable(QFontInfo(QApplication::font()).family()),
                QApplication::font().pointSizeF());
    int faults = 0;
    bool written = true;
    for (const Screen& screen : Screens()) {
        ClientSession session;
        // Copy All shown, and a description on screen with its page.
        session.start(QStringLiteral("-c -t compact"));
        QWidget* top = screen.show(session);
        QApplication::processEvents();
        std::printf("%s (%s):\n", screen.name, qPrintable(top->windowTitle()));
        written &= Save(top, folder + QLatin1Char('/') + screen.name + ".png");
        SaveMenus(top, folder, screen.name);
        for (const QString& fault : Faults(top)) {
            std::printf("  FAULT %s\n", qPrintable(fault));
            ++faults;
        }
    }
    std::printf("%d fault(s)\n", faults);
    return faults == 0 && written ? 0 : 1;
}
