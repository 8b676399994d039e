#pragma once

#include <QIcon>
#include <QPixmap>

namespace qx937 {

// Pictures of the main window, drawn by the program itself.
enum class Icono { Nueva, Abrir, Eliminar, Imprimir, Salir, NumeroOrden, Ayuda, Programa };

QIcon icono(Icono kind);

// The background picture of the main window, drawn for the given size.
QPixmap fondo(const QSize& size);

} // namespace qx937
