#pragma once

// How readable a text box is as it is drawn.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qxtest {

// The WCAG contrast ratio of two colours.
inline double contraste(const QColor& a, const QColor& b) {
    auto luminancia = [](const QColor& c) {
        auto lineal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text box as it is drawn, inside its frame: its background (the commonest colour) and the
// darkest colour, which is its text's.
inline std::pair<QColor, QColor> comoSeVe(QWidget* box) {
    const QImage imagen = box->grab().toImage();
    QHash<QRgb, int> cuenta;
    QRgb texto = qRgb(255, 255, 255);
    for (int y = 3; y < imagen.height() - 3; ++y)
        for (int x = 3; x < imagen.width() - 3; ++x) {
            const QRgb p = imagen.pixel(x, y);
            ++cuenta[p];
            if (qGray(p) < qGray(texto))
                texto = p;
        }
    QRgb fondo = texto;
    for (auto it = cuenta.cbegin(); it != cuenta.cend(); ++it)
        if (it.value() > cuenta.value(fondo))
            fondo = it.key();
    return {QColor(fondo), QColor(texto)};
}

} // namespace qxtest
