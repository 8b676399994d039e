#pragma once

#include "appendixline.h"
#include "taxpayers.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <optional>
#include <vector>

namespace qx937 {

class ModeloApendice;

// A read-only grid of working appendix lines: the columns of its layout (captions, fields,
// display masks, hidden columns), chosen by its control name. It shows what its last binding
// read and keeps that binding's condition, so a refresh reads the same lines again. Column
// numbers are the layout's, whatever the display order.
class GrillaApendice : public QTableView {
    Q_OBJECT
public:
    // `nombre` is the grid's control name (grdApendice3, grdApendice4LitA_5, ...).
    GrillaApendice(const QString& nombre, QWidget* parent);

    // Shows the lines of tmpapendices that meet `condicion` and makes the first one current;
    // false when they cannot be read (the caller shows the failure; the grid keeps its lines).
    bool enlaza(const ConsultaSql& condicion);
    // Every line of one kind or sub-kind.
    bool enlaza(int tipo);
    // Reads the lines of the last binding again.
    bool refresca();

    // Lines bound, as the database counts them.
    int registros() const { return registros_; }
    // The current row; -1 when there is none.
    int filaActual() const;
    void ponFilaActual(int fila);

    // The stored text of a column, and the text it shows.
    QString valor(int fila, int columna) const;
    QString texto(int fila, int columna) const;
    // A field of the row's line (any field of tmpapendices).
    QString campo(int fila, const QString& nombre) const;
    // The key of the current row's line; nullopt when there is no current row.
    std::optional<ClaveLinea> claveActual() const;
    // Column 0 (the heading) of the current row, and its hidden validity-date column; empty
    // without a current row.
    QString partidaActual() const;
    QString vigenciaActual() const;
    // The layout's hidden validity-date column.
    int columnaVigencia() const;

    void setTitulo(int columna, const QString& titulo);
    // Moves column `columna` to display position `posicion`.
    void setPosicion(int columna, int posicion);

private:
    ModeloApendice* modelo_;
    ConsultaSql condicion_{QStringLiteral("0"), {}};
    int registros_ = 0;
};

} // namespace qx937
