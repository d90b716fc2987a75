// A widget's picture as a screen of the given device pixel ratio shows it:
// the widget painted into an image of that ratio.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <QWidget>

inline QImage RenderedAt(QWidget& widget, double ratio) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);  // what nobody paints stands out
    widget.render(&image);
    return image;
}
