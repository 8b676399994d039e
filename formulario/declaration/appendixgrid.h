#pragma once

#include "concepts.h"
#include "taxpayers.h"

#include <QString>
#include <QTableView>
#include <span>

class QStandardItemModel;

namespace qx937 {

// A read-only grid of the working appendix table: the lines of one appendix kind, with the
// fixed columns of its grid (captions, fields, hidden columns). Binding it reads the lines
// afresh; the grid keeps no line of its own beyond what it shows.
class GrillaApendice : public QTableView {
    Q_OBJECT
public:
    // `nombre` is the grid's control name (grdApendice3, grdApendice4LitA_5, ...).
    GrillaApendice(const QString& nombre, QWidget* parent);

    // Shows the working table's lines of kind `tipo`, only those that meet `filtro` when it
    // is given; false when they cannot be read (the caller reports the failure).
    bool enlaza(int tipo, const ConsultaSql& filtro = {});
    // Lines shown.
    int registros() const;
    // The text of a column (grid numbering) of a row.
    QString valor(int fila, int columna) const;

    void setTitulo(int columna, const QString& titulo);
    // Moves column `columna` (grid numbering) to display position `posicion`.
    void setPosicion(int columna, int posicion);

private:
    QStandardItemModel* modelo_;
    QString campos_;
};

// A condition on the working table's lines: those of the rate codes `codigos` (an empty code
// takes every line of its kind). No codes: no line.
ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos);

} // namespace qx937
