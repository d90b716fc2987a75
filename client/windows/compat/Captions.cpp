// Caption widths against the room the style leaves, and the narrow face.
#include "Captions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace compat {

namespace {

constexpr const char* kNarrowFamily = "Liberation Sans Narrow";

// The caption as drawn: "&&" is one "&", a single "&" marks the access key.
QString Drawn(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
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
    return -1;
}

bool CaptionFits(const QWidget* control) {
    QString caption;
    const int room = CaptionRoom(control, caption);
    if (room < 0 || caption.isEmpty()) return true;
    return QFontMetrics(control->font()).horizontalAdvance(caption) <= room;
}

void FitCaption(QWidget* control) {
    QString caption;
    if (CaptionRoom(control, caption) < 0) return;
    QFont font = QApplication::font();
    font.setBold(control->font().bold());
    control->setFont(font);
    if (CaptionFits(control)) return;
    font.setFamilies({QString::fromLatin1(kNarrowFamily)});
    control->setFont(font);
}

void FitCaptions(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) FitCaption(w);
}

}  // namespace compat
