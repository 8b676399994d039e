#pragma once

#include <QIcon>
#include <QPixmap>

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

} // namespace qx937
