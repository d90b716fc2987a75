// The application's filter that equips each top-level window at its show.
#include "TopLevels.h"

#include "FramePlace.h"
#include "NoMinimise.h"
#include "ScreenRatio.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace compat {

namespace {

class TopLevelEquipper : public QObject {
public:
    explicit TopLevelEquipper(QObject* parent) : QObject(parent) {
        setObjectName(QStringLiteral("TopLevelEquipper"));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The application's filters run before the window's own: the
        // filters installed here take this very show.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (IsFramedTopLevel(*widget)) {
                PlaceByFrame(*widget);
                RefuseMinimise(*widget);
                KeepFixedSizeOnScreens(*widget);
            }
        }
        return false;
    }
};

}  // namespace

bool IsFramedTopLevel(const QWidget& widget) {
    if (!widget.isWindow() || widget.windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

void EquipTopLevels(QApplication& app) {
    if (!app.findChild<TopLevelEquipper*>(QStringLiteral("TopLevelEquipper"),
                                         Qt::FindDirectChildrenOnly))
        app.installEventFilter(new TopLevelEquipper(&app));
}

}  // namespace compat
