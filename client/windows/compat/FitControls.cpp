// The label and the combo that draw a cut caption, show it whole in the
// tool tip, and (the combo) refit on every change of the current text.
#include "FitControls.h"

#include "Captions.h"
#include "Grow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace compat {

namespace {

bool ShowsWholeCaption(QWidget* control, QEvent* event) {
    return event->type() == QEvent::ToolTip &&
           ShowWholeCaption(control, static_cast<QHelpEvent*>(event)->globalPos());
}

class FittingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        const QString shown = ShownCaption(this);
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        // Where QLabel would draw the text, with the same margin and indent.
        QPainter painter(this);
        drawFrame(&painter);
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (indent() > 0) {
            if (align & Qt::AlignLeft) r.setLeft(r.left() + indent());
            if (align & Qt::AlignRight) r.setRight(r.right() - indent());
        }
        style()->drawItemText(&painter, r, int(align), palette(), isEnabled(), shown,
                              foregroundRole());
    }
    bool event(QEvent* event) override {
        return ShowsWholeCaption(this, event) || QLabel::event(event);
    }
};

class FittingCombo : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The coder's picks and typing; the layer's setters, which change the
    // text under a signal blocker, fit the combo themselves (Click.h).
    void keepFitting() {
        connect(this, &QComboBox::currentIndexChanged, this, [this] { FitCaption(this); });
        if (QLineEdit* box = lineEdit())
            connect(box, &QLineEdit::textChanged, this, [this] { FitCaption(this); });
    }

    void showPopup() override {
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // Qt widens a list of the menu kind to its widest item itself; a
        // plain list would keep the box's width and cut its items.
        if (!style()->styleHint(QStyle::SH_ComboBox_Popup, &opt, this)) {
            QAbstractItemView* list = view();
            int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
            if (count() > maxVisibleItems())
                width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
            list->setMinimumWidth(width);
        }
        QComboBox::showPopup();
    }

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override {
        QComboBox::initStyleOption(option);
        if (!isEditable()) option->currentText = ShownCaption(this);
    }
    bool event(QEvent* event) override {
        return ShowsWholeCaption(this, event) || QComboBox::event(event);
    }
};

// Qt's margin on each side of a line edit's text, inside its frame.
constexpr int kLineEditTextMargin = 2;

class GrowingBox : public QObject {
public:
    explicit GrowingBox(QLineEdit* box) : QObject(box), box_(box) {
        connect(box, &QLineEdit::textChanged, this, [this] { GrowToWidth(box_, neededWidth()); });
    }

private:
    // The width the box needs to show its text whole.
    int neededWidth() const {
        const QRect place = DesignPlace(box_);
        QStyleOptionFrame opt;
        opt.initFrom(box_);
        opt.rect = QRect(QPoint(0, 0), place.size());
        opt.lineWidth = box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box_);
        const int contents = box_->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box_).width();
        const QMargins m = box_->textMargins();
        const int chrome = place.width() - contents + 2 * kLineEditTextMargin + m.left() + m.right();
        return box_->fontMetrics().horizontalAdvance(box_->text()) + chrome;
    }

    QLineEdit* box_;
};

}  // namespace

void GrowToShowText(QLineEdit* box) { new GrowingBox(box); }

QLabel* NewFittingLabel(QWidget* parent) {
    auto* label = new FittingLabel(parent);
    LetCutCaption(label);
    return label;
}

QComboBox* NewFittingCombo(QWidget* parent, bool editable) {
    auto* combo = new FittingCombo(parent);
    combo->setEditable(editable);
    combo->keepFitting();
    LetCutCaption(combo);
    return combo;
}

}  // namespace compat
