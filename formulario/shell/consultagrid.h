#pragma once

#include "formutils.h"

#include <QList>
#include <QStringList>

class QBoxLayout;
class QDialog;
class QPushButton;
class QTableView;
class QTableWidget;
class QWidget;

// Pieces shared by the read-only query dialogs.
namespace qx937 {

// The "&Salir" button that closes the dialog, at the right of a row added to `layout`.
QPushButton* botonSalir(QDialog* dialog, QBoxLayout* layout,
                        const QString& nombre = QStringLiteral("CmdSalir"));

// Makes a grid read-only, of whole rows, with one current row and no row numbers.
void grillaSoloLectura(QTableView* grid);

// A read-only grid of whole rows with one column per caption.
QTableWidget* grillaConsulta(QWidget* parent, const QString& name, const QStringList& captions);

// Shows the rows in the grid, replacing what it held. With rows the grid is enabled and on
// its first row; without, it is disabled, so that nothing acts on it.
void muestraFilas(QTableWidget* grid, const QList<QStringList>& rows);

} // namespace qx937
