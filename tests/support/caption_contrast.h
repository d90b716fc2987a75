// Captions read back from their pixels, for the Qt tests (header only): how
// far a control's caption stands out from the ground it is drawn on, and a
// dark palette as dark desktop themes give the programs (light text on dark
// grounds), to draw the windows under.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

// What text needs against its ground to be read (WCAG's contrast for body text).
constexpr double kReadableContrast = 4.5;

// The relative luminance of a colour (sRGB), 0 for black to 1 for white.
inline double Luminance(const QColor& colour) {
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a label's, button's or frame's caption with its ground:
// the control is drawn with its caption and without it, and each pixel
// that the caption changes is set against the same pixel without it; the
// highest ratio is the caption's (its glyphs' cores; their smoothed edges
// come lower). Nothing for a control of another kind, one without a
// caption, or a caption that changes no pixel.
inline std::optional<double> CaptionContrast(QWidget* control) {
    auto* label = qobject_cast<QLabel*>(control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    auto* frame = qobject_cast<QGroupBox*>(control);
    QString caption;
    if (label) caption = label->text();
    if (button) caption = button->text();
    if (frame) caption = frame->title();
    if (caption.isEmpty()) return std::nullopt;
    auto setCaption = [&](const QString& text) {
        if (label) label->setText(text);
        if (button) button->setText(text);
        if (frame) frame->setTitle(text);
    };
    const QImage with = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    setCaption(QString());
    const QImage without = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    setCaption(caption);
    if (with.size() != without.size()) return std::nullopt;
    std::optional<double> best;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb drawn = with.pixel(x, y), ground = without.pixel(x, y);
            if (drawn == ground) continue;
            best = std::max(best.value_or(1.0), Contrast(QColor(drawn), QColor(ground)));
        }
    }
    return best;
}

// Light text on dark grounds, in the shades of GNOME's dark theme.
inline QPalette DarkPalette() {
    const QColor ground(0x35, 0x35, 0x35), text(0xee, 0xee, 0xec), field(0x2d, 0x2d, 0x2d);
    QPalette p(ground, ground);  // the button and window colours; the shades follow them
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text,
                                     QPalette::ToolTipText, QPalette::PlaceholderText})
        p.setColor(role, text);
    p.setColor(QPalette::Base, field);
    p.setColor(QPalette::AlternateBase, ground);
    p.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    const QColor greyed(0x91, 0x91, 0x90);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, greyed);
    return p;
}

// The application drawn under a palette while it lives, then under the one before.
class ScopedApplicationPalette {
public:
    explicit ScopedApplicationPalette(const QPalette& palette) : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
    }
    ~ScopedApplicationPalette() { QApplication::setPalette(before_); }
    ScopedApplicationPalette(const ScopedApplicationPalette&) = delete;
    ScopedApplicationPalette& operator=(const ScopedApplicationPalette&) = delete;

private:
    QPalette before_;
};
