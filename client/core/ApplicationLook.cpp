// The application style and font of the client and the launcher.
#include "ApplicationLook.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// Fusion, with two things put right:
// - A frame's line (a list's, a text box's) is drawn inside the frame's
//   rectangle. Fusion strokes its one-pixel line on the rectangle's edge,
//   half of it outside; under a scaling of a fractional ratio a widget may
//   start between two device pixels, and the top and left lines then fall
//   outside what the widget may paint and are lost.
// - A group box's title starts over the box's line, one pixel in, not left
//   of it: a control laid over the boxes from there (the zoomed result
//   list) leaves no piece of a title beside it.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_Frame && painter &&
            !(widget && widget->inherits("QComboBoxPrivateContainer"))) {
            // Half a pixel in: the line's whole width lies inside the
            // rectangle (at a ratio of 1 the very pixels Fusion draws).
            painter->save();
            painter->translate(0.5, 0.5);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox)) {
            const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
            const Qt::Alignment along = box ? box->textAlignment & Qt::AlignHorizontal_Mask
                                            : Qt::Alignment(Qt::AlignLeft);
            if (along == Qt::AlignLeft || along == 0) r.translate(kTitleInset, 0);
        }
        return r;
    }

private:
    // Where Fusion draws a group box's line, from the box's left edge.
    static constexpr int kTitleInset = 1;
};

}  // namespace

QStyle* NewApplicationStyle() { return new ApplicationStyle; }

void PrepareApplication(QApplication& app) {
    app.setStyle(NewApplicationStyle());
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Helvetica")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}
