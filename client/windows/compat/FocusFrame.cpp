// The item delegate that draws the focus frame of a list's current row.
#include "FocusFrame.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace compat {

namespace {

class FocusFrameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!(option.state & QStyle::State_HasFocus)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem row = option;
        row.state &= ~QStyle::State_HasFocus;  // our frame instead of the style's
        QStyledItemDelegate::paint(painter, row, index);
        // Dots in the row's text colour stand out on a selected row and on
        // a plain one alike.
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole role =
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        QPen pen(option.palette.color(group, role), 1, Qt::DotLine);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

void ShowFocusFrame(QAbstractItemView* list) { list->setItemDelegate(new FocusFrameDelegate(list)); }

}  // namespace compat
