#pragma once

#include "appendixline.h"
#include "listascodigo.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <optional>
#include <vector>

namespace qx937 {

class ModeloApendice;

// A read-only grid of working appendix lines: the columns of its layout (captions, fields,
// display masks, hidden columns), chosen by its control name. It shows every line its last
// binding read from the working table (never a part of them, so its count is the lines
// bound) and keeps that binding, so a refresh reads the same lines again. Column numbers are
// the layout's, whatever the display order.
class GrillaApendice : public QTableView {
    Q_OBJECT
public:
    // `nombre` is the grid's control name (grdApendice3, grdApendice4LitA_5, ...).
    GrillaApendice(const QString& nombre, QWidget* parent);

    // Shows the working lines that meet `consulta` and makes the first one current; false
    // when they cannot be read (the error is gBase's lastError(), for the caller to show; the
    // grid keeps its lines).
    bool enlaza(const ConsultaGrilla& consulta);
    // Reads the lines of the last binding again; the current row stays where it was.
    bool refresca();
    // The last binding.
    const ConsultaGrilla& consulta() const { return consulta_; }

    // The lines bound.
    int registros() const;
    // The current row; -1 when there is none.
    int filaActual() const;
    void ponFilaActual(int fila);

    // The stored text of a column, and the text it shows.
    QString valor(int fila, int columna) const;
    QString texto(int fila, int columna) const;
    // The line of a row; nullopt when there is no such row.
    std::optional<LineaApendice> linea(int fila) const;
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
    ConsultaGrilla consulta_{0, QString()};
};

} // namespace qx937
