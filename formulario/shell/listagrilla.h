#pragma once

#include "database.h"
#include "taxpayers.h"

#include <QSqlQueryModel>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QTableView;

namespace qx937 {

// "yyyymm" as "mm/yyyy".
QString mesAnio(const QString& periodo);
// A period as the lists give it, month then year ("012010"), shown as "01/2010".
QString mesAnioListado(const QString& listado);
// How a list selects the period of its declaration (A): month first, "012010".
inline const QString kPeriodoListado =
    QStringLiteral("substr(A.periodo, 5, 2) || substr(A.periodo, 1, 4)");
// A listed period, month then year with or without the "/", back to the key "yyyymm".
QString periodoDeLista(const QString& listado);
// A stored date "yyyymmdd" as "dd/mm/yyyy"; any other text as it stands.
QString fechaVisible(const QString& fecha);
// A week as the lists show it: 0 and an empty week blank.
QString semanaVisible(const QVariant& semana);
// A week cell back to its number: blank or null is 0.
short semanaDeLista(const QString& celda);

// The rows of a list dialog: one query over the program's connection, read whole when it
// runs, so that the rows stay as read while the dialog works on the database. The grid's
// columns are the query's columns in order; a column may show a text or a picture of its
// own instead of the stored value.
class ModeloLista : public QSqlQueryModel {
    Q_OBJECT
public:
    using Formato = std::function<QVariant(const QVariant& valor)>;

    explicit ModeloLista(QObject* parent = nullptr);

    void setTitulos(const QStringList& titulos) { titulos_ = titulos; }
    void setTexto(int columna, Formato formato) { textos_[columna] = std::move(formato); }
    void setImagen(int columna, Formato imagen) { imagenes_[columna] = std::move(imagen); }

    // Runs the query with its values bound and reads every row. On failure the list is
    // empty and `error` holds the engine's error.
    bool lee(const QString& sql, const QVariantList& binds, qx::DbError* error = nullptr);

    // The stored value of a cell as text (null as the empty text).
    QString valor(int fila, int columna) const;
    QVariant valorOriginal(int fila, int columna) const;
    // The text that a cell shows.
    QString texto(int fila, int columna) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList titulos_;
    QHash<int, Formato> textos_;
    QHash<int, Formato> imagenes_;
};

// How a grid lays out its columns; kept through every reading of the list.
struct DisposicionColumnas {
    QList<int> ocultas;
    QHash<int, int> anchos; // pixels
    int estirada = -1;      // the column that takes the spare width
};

// The read-only grid of a list dialog over `modelo`: whole rows, one current row.
QTableView* creaGrilla(QWidget* parent, const QString& nombre, ModeloLista* modelo,
                       const DisposicionColumnas& columnas);

// The grid's current row, or -1 when there is none.
int filaActual(const QTableView* grid);

// After the list was read: the row `fila` (the first one by default, the last one when the
// list got shorter) becomes current; an empty list disables the grid, so that the dialog's
// commands do nothing.
void posicionaGrilla(QTableView* grid, int fila = 0);

// The declarations of form gFormulario of the user's taxpayers: `columnas` of `tabla` (as A)
// joined to the taxpayer's row of CONT (as B); `soloRuc` keeps RUC taxpayers (document type 6)
// on both sides. `tabla` is a table name written in code. Callers add their own conditions and
// order. Not `valida` when the user's type could not be read.
ConsultaSql consultaDeclaraciones(const QString& columnas, const QString& tabla, bool soloRuc);

// Reads the grid's list (`modelo`) with `consulta`, shows why when it cannot, and keeps the
// current row where it was (the first row at the first reading). A query that is not
// `valida` empties the list.
void leeGrilla(QTableView* grid, ModeloLista* modelo, const ConsultaSql& consulta);

// Writes the four declaration fields of the main window's status bar, when there is one.
void escribeBarra(const QString& numdoc, const QString& razonsocial, const QString& periodo,
                  const QString& formulario);

// A list that cannot be read: the engine's text, a line feed and its number after a blank,
// titled "Error".
void muestraErrorLista(const qx::DbError& error);

} // namespace qx937
