// The screen check: every registered window of this build is grabbed
// offscreen into a PNG file (and the main window's menus and the opened
// drop-down lists beside it), then checked: each caption must fit its
// control (labels, buttons, check and option boxes, frame titles, the
// current text of combos; menu items are exempt), a caption too wide even
// for the narrow face may only be cut where the whole one shows in the tool
// tip, each control must lie inside its parent, a combo or one-line box
// may not show its text cut where the free room beside it would hold it
// whole, nothing inside a frame may paint a background of its own, and the
// caption of each enabled label, button and frame must stand out from its
// ground, read back from its pixels. Lists the faults and fails when there
// is one; lists every cut caption.
//   screen_check_<lang> [--dark] OUTPUT_FOLDER [DATABASE]
// --dark draws the windows under a dark palette, as a dark desktop theme
// gives it. DATABASE is an .mdb file to open, or an .sql script run over
// the shared test database; without it, the shared test database.
#include "screen_registry.h"

#include "caption_contrast.h"

#include "Captions.h"
#include "ClientApp.h"
#include "Language.h"
#include "ScreenTwips.h"
#include "TopLevels.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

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

// What the control's tool tip shows when the mouse rests on it.
QString HoverText(QWidget* w) {
    const QPoint at = w->rect().center();
    // A mark first, so that a tip left up by the control before is not read.
    QToolTip::showText(w->mapToGlobal(at), QStringLiteral("(no tool tip)"), w);
    QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

QStringList CaptionFaults(QWidget* w) {
    QStringList faults;
    QString caption;
    const int room = compat::CaptionRoom(w, caption);
    if (room < 0 || caption.isEmpty()) return faults;
    const QFontMetrics fm(w->font());
    const QString shown = compat::ShownCaption(w);
    const int width = fm.horizontalAdvance(shown);
    if (width > room)
        faults << QStringLiteral("%1: caption \"%2\" needs %3 px, the control leaves %4")
                      .arg(Where(w), shown).arg(width).arg(room);
    if (shown != caption) {
        // Listed, faulty or not: where nothing is cut at the design DPI,
        // nothing may be at another (the check's runs at a larger one).
        std::printf("  cut caption %s: \"%s\" shown as \"%s\"\n", qPrintable(Where(w)),
                    qPrintable(caption), qPrintable(shown));
        // Cut only where the narrow face is in use and too wide still, and
        // never without the whole caption at hand.
        const QFont narrow = compat::NarrowFace(w->font());
        if (w->font().family() != narrow.family() ||
            QFontMetrics(narrow).horizontalAdvance(caption) <= room)
            faults << QStringLiteral("%1: caption \"%2\" is cut to \"%3\" although the narrow face "
                                     "would hold more")
                          .arg(Where(w), caption, shown);
        if (!HoverText(w).contains(caption))
            faults << QStringLiteral("%1: caption \"%2\" is cut to \"%3\" and its tool tip does not "
                                     "show it whole")
                          .arg(Where(w), caption, shown);
    }
    if (fm.height() > w->height())
        faults << QStringLiteral("%1: caption \"%2\" is %3 px high, the control %4")
                      .arg(Where(w), caption).arg(fm.height()).arg(w->height());
    // A disabled control's caption is greyed on purpose.
    if (w->isEnabled()) {
        const std::optional<double> contrast = CaptionContrast(w);
        if (contrast && *contrast < kReadableContrast)
            faults << QStringLiteral("%1: caption \"%2\" stands out from its ground by %3 to 1 only")
                          .arg(Where(w), caption).arg(*contrast, 0, 'f', 2);
    }
    return faults;
}

// Qt's line edit keeps this much on each side of its text.
constexpr int kLineEditTextMargin = 2;

// The text a combo or a one-line box (a combo's own excepted) shows, and the
// width it leaves for it; -1 for other controls.
int TextRoom(const QWidget* w, QString& text) {
    if (qobject_cast<const QComboBox*>(w)) return compat::CaptionRoom(w, text);
    const auto* box = qobject_cast<const QLineEdit*>(w);
    if (!box || qobject_cast<const QComboBox*>(box->parentWidget())) return -1;
    text = box->displayText();
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    const QMargins m = box->textMargins();
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width() - m.left() -
           m.right() - 2 * kLineEditTextMargin;
}

// The width free beside the control, on its left and right together: up to
// the nearest shown control of its parent beside its rows, or the parent's
// edge, inside the window.
int FreeWidthBeside(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    const QRect g = w->geometry();
    // The part of the parent that the window shows, in the parent.
    const QRect inWindow(parent->mapFrom(w->window(), QPoint(0, 0)), w->window()->size());
    const QRect room = parent->rect().intersected(inWindow);
    int left = room.left(), right = room.right();
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect o = other->geometry();
        if (other == w || other->isWindow() || other->isHidden() || o.bottom() < g.top() ||
            o.top() > g.bottom())
            continue;
        if (o.left() > g.right()) right = std::min(right, o.left() - 1);
        if (o.right() < g.left()) left = std::max(left, o.right() + 1);
    }
    return std::max(0, g.left() - left) + std::max(0, right - g.right());
}

QStringList CutTextFaults(const QWidget* w) {
    QString text;
    const int room = TextRoom(w, text);
    if (room < 0 || text.isEmpty()) return {};
    const int missing = QFontMetrics(w->font()).horizontalAdvance(text) - room;
    const int free = FreeWidthBeside(w);
    if (missing <= 0 || free < missing) return {};
    return {QStringLiteral("%1: text \"%2\" is cut by %3 px, while %4 px beside it are free")
                .arg(Where(w), text).arg(missing).arg(free)};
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
        if (w->isVisibleTo(top)) faults << CaptionFaults(w) << CutTextFaults(w);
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

// The drop-down list of each shown combo that holds items, opened, as a
// picture of its own.
void SaveLists(QWidget* top, const QString& folder, const QString& name) {
    for (QComboBox* combo : top->findChildren<QComboBox*>()) {
        if (!IsControl(combo) || !combo->isVisibleTo(top) || combo->count() == 0) continue;
        combo->showPopup();
        QApplication::processEvents();
        Save(combo->view()->window(),
             folder + QLatin1Char('/') + name + QLatin1Char('_') + combo->objectName() + ".png");
        combo->hidePopup();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrepareApplication(app);
    compat::EquipTopLevels(app);
    const bool dark = argc > 1 && argv[1] == std::string_view("--dark");
    if (dark) {
        QApplication::setPalette(DarkPalette());
        --argc;
        ++argv;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--dark] OUTPUT_FOLDER [DATABASE]\n", argv[0]);
        return 2;
    }
    // Absolute: every session works in a temporary folder of its own.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 2;
    }
    QTemporaryDir built;
    std::string database;
    if (argc > 2) {
        database = QDir(QString::fromLocal8Bit(argv[2])).absolutePath().toStdString();
        if (QString::fromLocal8Bit(argv[2]).endsWith(QLatin1String(".sql"))) {
            const std::string script = database;
            database = built.filePath(QStringLiteral("screens.mdb")).toStdString();
            try {
                BuildDatabase(database, {SourcePath("tests/data/testdb.sql"), script});
            } catch (const std::runtime_error& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 2;
            }
        }
        if (!QFileInfo::exists(QString::fromStdString(database))) {
            std::fprintf(stderr, "no database %s\n", database.c_str());
            return 2;
        }
        std::printf("database: %s\n", argv[2]);
    }
    std::printf("font: %s %.2f pt at %d dpi%s\n", qPrintable(QFontInfo(QApplication::font()).family()),
                QApplication::font().pointSizeF(), ScreenDpi(), dark ? ", dark palette" : "");
    int faults = 0;
    bool written = true;
    for (const Screen& screen : Screens()) {
        ClientSession session(database);
        // Copy All shown, and a description on screen with its page.
        session.start(QStringLiteral("-c -t compact"));
        QWidget* top = screen.show(session);
        QApplication::processEvents();
        if (!top) {
            std::printf("%s:\n  FAULT the window did not open\n", screen.name);
            ++faults;
            continue;
        }
        std::printf("%s (%s):\n", screen.name, qPrintable(top->windowTitle()));
        written &= Save(top, folder + QLatin1Char('/') + screen.name + ".png");
        SaveMenus(top, folder, screen.name);
        for (const QString& fault : Faults(top)) {
            std::printf("  FAULT %s\n", qPrintable(fault));
            ++faults;
        }
        SaveLists(top, folder, screen.name);
    }
    std::printf("%d fault(s)\n", faults);
    return faults == 0 && written ? 0 : 1;
}
