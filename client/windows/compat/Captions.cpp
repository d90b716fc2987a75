// Caption widths against the room the style leaves, the narrow face, and
// captions cut in the middle with the whole one in the tool tip.
#include "Captions.h"

#include "Grow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace compat {

namespace {

constexpr const char* kNarrowFamily = "Liberation Sans Narrow";
// The mark of a control that draws its caption cut where it does not fit.
constexpr const char* kCutsCaption = "compat.cutsCaption";
// Qt's line edit keeps this much on each side of its text.
constexpr int kLineEditMargin = 2;
// The style draws a drop-down list's text this far in from its field.
constexpr int kComboLabelInset = 1;

// The caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString Drawn(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

int ComboRoom(const QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    if (const QLineEdit* e = c->lineEdit()) {
        // The box takes the whole field; the text must leave room for the cursor.
        const QMargins m = e->textMargins();
        return field.width() - m.left() - m.right() - 2 * kLineEditMargin -
               e->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, e);
    }
    return field.width() - 2 * kComboLabelInset;
}

// Controls that draw their caption cut: a typed text or a caption of
// several lines never is.
bool MayCut(const QWidget* w) {
    if (!w->property(kCutsCaption).toBool()) return false;
    if (const auto* l = qobject_cast<const QLabel*>(w)) return !l->wordWrap();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return !c->isEditable();
    return false;
}

}  // namespace

int CaptionRoom(const QWidget* w, QString& caption) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        caption = Drawn(b->text());
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        QStyle::SubElement e = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(w)) e = QStyle::SE_CheckBoxContents;
        if (qobject_cast<const QRadioButton*>(w)) e = QStyle::SE_RadioButtonContents;
        return b->style()->subElementRect(e, &opt, b).width();
    }
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        caption = l->text();
        int room = l->contentsRect().width() - 2 * l->margin();
        if (l->indent() > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight))) room -= l->indent();
        return room;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        caption = Drawn(g->title());
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        // The title starts where the style puts it and must end inside the frame.
        return g->width() - label.left() - 1;
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        caption = c->currentText();
        return ComboRoom(c);
    }
    return -1;
}

bool CaptionFits(const QWidget* control) {
    QString caption;
    const int room = CaptionRoom(control, caption);
    if (room < 0 || caption.isEmpty()) return true;
    return QFontMetrics(control->font()).horizontalAdvance(caption) <= room;
}

QFont NarrowFace(QFont font) {
    font.setFamilies({QString::fromLatin1(kNarrowFamily)});
    return font;
}

void FitCaption(QWidget* control) {
    QString caption;
    int room = CaptionRoom(control, caption);
    if (room < 0) return;
    // A combo is measured at its own place: grown for an earlier text, it
    // takes that place back when the new one fits there.
    const bool combo = qobject_cast<const QComboBox*>(control) != nullptr;
    const int ownWidth = DesignPlace(control).width();
    if (combo) room -= control->width() - ownWidth;
    QFont font = QApplication::font();
    font.setBold(control->font().bold());
    // Set once: a combo refits at every change of its text, and each
    // change of font lays out its box and list again.
    int width = QFontMetrics(font).horizontalAdvance(caption);
    if (width > room) {
        font = NarrowFace(font);
        width = QFontMetrics(font).horizontalAdvance(caption);
    }
    control->setFont(font);
    if (combo) GrowToWidth(control, ownWidth + std::max(0, width - room));
}

void FitCaptions(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) FitCaption(w);
}

void LetCutCaption(QWidget* control) { control->setProperty(kCutsCaption, true); }

QString ShownCaption(const QWidget* control) {
    QString caption;
    const int room = CaptionRoom(control, caption);
    if (room < 0 || !MayCut(control)) return caption;
    const QFontMetrics fm(control->font());
    if (fm.horizontalAdvance(caption) <= room) return caption;
    return fm.elidedText(caption, Qt::ElideMiddle, room);
}

bool ShowWholeCaption(QWidget* control, const QPoint& globalPos) {
    QString caption;
    CaptionRoom(control, caption);
    if (ShownCaption(control) == caption) return false;
    QString tip = caption;
    if (!control->toolTip().isEmpty()) tip += QLatin1Char('\n') + control->toolTip();
    // A name from the database is plain text, whatever it looks like.
    if (Qt::mightBeRichText(tip))
        tip = QStringLiteral("<p style='white-space:pre'>") + tip.toHtmlEscaped() +
              QStringLiteral("</p>");
    QToolTip::showText(globalPos, tip, control);
    return true;
}

}  // namespace compat
