#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

namespace qx937 {

// Pictures of the main window, drawn by the program itself.
enum class Icono { Nueva, Abrir, Eliminar, Imprimir, Salir, NumeroOrden, Ayuda, Programa };

// The state of a stored declaration as the lists show it: saved without inconsistencies,
// sent, saved with inconsistencies (or recovered).
enum class EstadoDeclaracion { Conforme, Enviada, Inconsistente };

QIcon icono(EstadoDeclaracion estado);

QIcon icono(Icono kind);

// The background picture of the main window, drawn for the given size.
QPixmap fondo(const QSize& size);

// A text of a picture, in the place where it is drawn.
struct TextoDibujado {
    QString texto;
    QFont fuente;
    QColor color;
    QRectF lugar;
};

// The texts of the background picture of that size: each font made small enough for its
// text to fit its place, and the places one under the other, so that no text covers another.
// A wide, low picture (the About banner) puts the titles beside the emblem.
QList<TextoDibujado> textosDeFondo(const QSize& size);

} // namespace qx937
