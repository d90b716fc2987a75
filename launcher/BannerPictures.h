// The banner's pictures, drawn at run time so that the launcher ships no
// image files: the maker's emblem, its colour band and its stripe mark, and
// the product picture. Each is drawn to the size it is shown at.
#pragma once

#include <QPixmap>
#include <QSize>

QPixmap MakerEmblem(QSize size);
QPixmap MakerBand(QSize size);
QPixmap MakerStripes(QSize size);
QPixmap ProductPicture(QSize size);
