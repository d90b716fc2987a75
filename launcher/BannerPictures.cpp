// Simple vector drawings for the banner's picture places: flat shapes in the
// product's blues on white, so they print and scale cleanly.
#include "BannerPictures.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {
const QColor kDeepBlue(0x1f, 0x3a, 0x6e);
const QColor kMidBlue(0x3c, 0x6e, 0xb4);
const QColor kLightBlue(0xa9, 0xc6, 0xe8);
const QColor kAmber(0xe0, 0x9a, 0x2b);

// A white pixmap of size and a painter on it, smoothing on.
struct Canvas {
    explicit Canvas(QSize size) : pixmap(size) {
        pixmap.fill(Qt::white);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
    }
    QPixmap done() {
        painter.end();
        return pixmap;
    }
    QPixmap pixmap;
    QPainter painter;
};
}  // namespace

QPixmap MakerEmblem(QSize size) {
    Canvas c(size);
    const QRectF r(0, 0, size.width(), size.height());
    // A tall shield of three stacked bars under a ring.
    const qreal w = r.width(), h = r.height();
    c.painter.setBrush(kDeepBlue);
    c.painter.drawRoundedRect(r.adjusted(w * 0.04, h * 0.03, -w * 0.04, -h * 0.03), w * 0.12,
                              w * 0.12);
    c.painter.setBrush(Qt::NoBrush);
    c.painter.setPen(QPen(Qt::white, w * 0.09));
    c.painter.drawEllipse(QPointF(w / 2, h * 0.30), w * 0.24, w * 0.24);
    c.painter.setPen(Qt::NoPen);
    const QColor bars[] = {kLightBlue, kMidBlue.lighter(140), kAmber};
    for (int i = 0; i < 3; ++i)
        c.painter.fillRect(QRectF(w * 0.2, h * (0.58 + 0.12 * i), w * 0.6, h * 0.07), bars[i]);
    return c.done();
}

QPixmap MakerBand(QSize size) {
    Canvas c(size);
    // Squares of falling weight, left to right.
    const int n = 12;
    const qreal step = qreal(size.width()) / n;
    const qreal side = std::min(step * 0.8, qreal(size.height()) * 0.8);
    for (int i = 0; i < n; ++i) {
        QColor colour = kDeepBlue;
        colour.setAlphaF(1.0 - 0.07 * i);
        c.painter.setBrush(colour);
        c.painter.drawRect(QRectF(i * step + (step - side) / 2, (size.height() - side) / 2, side,
                                  side));
    }
    return c.done();
}

QPixmap MakerStripes(QSize size) {
    Canvas c(size);
    const qreal w = size.width(), h = size.height();
    QLinearGradient fade(0, 0, w, 0);
    fade.setColorAt(0, kMidBlue);
    fade.setColorAt(1, kDeepBlue);
    c.painter.setBrush(fade);
    c.painter.drawRect(QRectF(0, h * 0.15, w, h * 0.45));
    c.painter.setBrush(kAmber);
    c.painter.drawRect(QRectF(0, h * 0.70, w * 0.62, h * 0.15));
    return c.done();
}

QPixmap ProductPicture(QSize size) {
    Canvas c(size);
    const qreal w = size.width(), h = size.height();
    // A boxed product seen from the front: cover, spine shadow, a grid of
    // code cells and a title band.
    const QRectF cover(w * 0.10, h * 0.04, w * 0.80, h * 0.92);
    c.painter.setBrush(kDeepBlue.darker(130));
    c.painter.drawRect(cover.translated(w * 0.04, h * 0.02));
    c.painter.setBrush(kDeepBlue);
    c.painter.drawRect(cover);
    c.painter.fillRect(QRectF(cover.left(), cover.top() + h * 0.08, cover.width(), h * 0.16),
                       kAmber);
    const qreal cell = cover.width() / 5;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QColor colour = (row + col) % 2 ? kLightBlue : kMidBlue.lighter(130);
            c.painter.fillRect(QRectF(cover.left() + cell * (1 + col) + 1,
                                      cover.top() + h * 0.36 + cell * row + 1, cell - 2, cell - 2),
                               colour);
        }
    c.painter.fillRect(QRectF(cover.left() + cell, cover.bottom() - h * 0.12, cell * 3, h * 0.03),
                       Qt::white);
    return c.done();
}
