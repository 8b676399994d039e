/*
 * Shared helpers for list dialogs. Conversions move periods, dates and weeks between their stored
 * and shown forms. ModeloLista is a query model that reads whole results and lets chosen columns
 * replace the shown text or add an icon. Grid functions build a read-only grid whose column layout
 * is applied again after each read, run a query while keeping the current row, and position the
 * grid. Status bar writing and list error display complete the set.
 */
#include "listagrilla.h"

#include "consultagrid.h"
#include "formutils.h"
#include "messages.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "statusbar.h"

#include <QHeaderView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

namespace qx937 {

// Takes characters 4–5 as the month and 0–3 as the year, so a stored period of six digits shows as
// month/year.
QString mesAnio(const QString& periodo) {
    return periodo.mid(4, 2) + QLatin1Char('/') + periodo.left(4);
}

// Keeps only the first two and the last four characters, dropping anything between them.
QString mesAnioListado(const QString& listado) {
    return listado.left(2) + QLatin1Char('/') + listado.right(4);
}

// The inverse of mesAnioListado: last four characters, then first two.
QString periodoDeLista(const QString& listado) {
    return listado.right(4) + listado.left(2);
}

// Only exactly eight digits are read as year, month and day and shown as day/month/year. Any other
// text, empty included, comes back unchanged.
QString fechaVisible(const QString& fecha) {
    if (fecha.size() != 8)
        return fecha;
    for (QChar c : fecha)
        if (!c.isDigit())
            return fecha;
    return fecha.mid(6, 2) + QLatin1Char('/') + fecha.mid(4, 2) + QLatin1Char('/') + fecha.left(4);
}

// Week 0 shows as blank. Any other value shows trimmed.
QString semanaVisible(const QVariant& semana) {
    const QString text = semana.toString().trimmed();
    return text == QStringLiteral("0") ? QString() : text;
}

// Blank or non-numeric text gives 0, since toInt returns 0 on failure.
short semanaDeLista(const QString& celda) {
    return static_cast<short>(celda.trimmed().toInt());
}

ModeloLista::ModeloLista(QObject* parent)
    : QSqlQueryModel(parent) {}

// A failure can come from three places: no connection, prepare or exec (read from the query's
// lastError), or fetching. On any of them the model is cleared, so the grid shows no stale rows.
// error may be null.
bool ModeloLista::lee(const QString& sql, const QVariantList& binds, qx::DbError* error) {
    qx::DbError fallo;
    if (!G().gBase) {
        fallo = kSinConexion;
    } else {
        QSqlQuery q(G().gBase->connection());
        if (q.prepare(sql)) {
            for (const QVariant& v : binds)
                q.addBindValue(v);
            q.exec();
        }
        fallo = qx::mapSqlError(q.lastError());
        if (!fallo) {
            setQuery(std::move(q));
            // Reading to the end lets the engine release the statement.
            while (canFetchMore())
                fetchMore();
            fallo = qx::mapSqlError(lastError());
        }
    }
    if (fallo)
        clear();
    if (error)
        *error = fallo;
    return !fallo;
}

// EditRole skips the overrides, which data applies only to DisplayRole and DecorationRole.
QVariant ModeloLista::valorOriginal(int fila, int columna) const {
    return QSqlQueryModel::data(index(fila, columna), Qt::EditRole);
}

QString ModeloLista::valor(int fila, int columna) const {
    return valorOriginal(fila, columna).toString();
}

QString ModeloLista::texto(int fila, int columna) const {
    return data(index(fila, columna), Qt::DisplayRole).toString();
}

// Each formatter gets the raw value, not text formatted by another override.
QVariant ModeloLista::data(const QModelIndex& idx, int role) const {
    if (role == Qt::DisplayRole) {
        const auto f = textos_.constFind(idx.column());
        if (f != textos_.constEnd())
            return (*f)(QSqlQueryModel::data(idx, Qt::EditRole));
    } else if (role == Qt::DecorationRole) {
        const auto f = imagenes_.constFind(idx.column());
        if (f != imagenes_.constEnd())
            return (*f)(QSqlQueryModel::data(idx, Qt::EditRole));
    }
    return QSqlQueryModel::data(idx, role);
}

// Sections past the given titles fall back to the base model's header.
QVariant ModeloLista::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titulos_.size())
        return titulos_[section];
    return QSqlQueryModel::headerData(section, orientation, role);
}

QTableView* creaGrilla(QWidget* parent, const QString& nombre, ModeloLista* modelo,
                       const DisposicionColumnas& columnas) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(nombre);
    grid->setModel(modelo);
    // The columns exist only once a query has run, and anew after each.
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grid, [grid, columnas] {
        const int n = grid->model()->columnCount();
        // Runs first, so the explicit widths below override the measured ones.
        grid->resizeColumnsToContents();
        for (int c : columnas.ocultas)
            if (c < n)
                grid->setColumnHidden(c, true);
        for (auto it = columnas.anchos.cbegin(); it != columnas.anchos.cend(); ++it)
            if (it.key() < n)
                grid->setColumnWidth(it.key(), it.value());
        if (columnas.estirada >= 0 && columnas.estirada < n)
            grid->horizontalHeader()->setSectionResizeMode(columnas.estirada, QHeaderView::Stretch);
    });
    grillaSoloLectura(grid);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    return grid;
}

int filaActual(const QTableView* grid) {
    const QModelIndex current = grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The grid is disabled when empty. Otherwise the row is clamped: row 7 of a five-row list becomes
// row 4.
void posicionaGrilla(QTableView* grid, int fila) {
    const int filas = grid->model()->rowCount();
    grid->setEnabled(filas > 0);
    if (filas == 0)
        return;
    fila = std::clamp(fila, 0, filas - 1);
    // The first visible column, so that the current row shows even with hidden columns.
    int columna = 0;
    // Stops at the last column even if it is hidden.
    while (columna < grid->model()->columnCount() - 1 && grid->isColumnHidden(columna))
        ++columna;
    grid->setCurrentIndex(grid->model()->index(fila, columna));
}

// Always joins CONT and filters by the global form. filtroUsuario appends the user condition, adds
// its binds and reports in valida whether it could be built.
ConsultaSql consultaDeclaraciones(const QString& columnas, const QString& tabla, bool soloRuc) {
    ConsultaSql c;
    c.sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + tabla +
            QStringLiteral(" AS A, CONT AS B WHERE A.doc_id_d = B.Doc_id_d");
    if (soloRuc)
        c.sql += QStringLiteral(" AND A.tip_doc_d = 6 AND B.Tip_doc_d = 6");
    c.sql += QStringLiteral(" AND A.formulario = ?");
    c.binds = {G().gFormulario};
    c.sql += filtroUsuario(c.binds, QStringLiteral("B.Usuario"), &c.valida);
    return c;
}

void leeGrilla(QTableView* grid, ModeloLista* modelo, const ConsultaSql& consulta) {
    // Read before the model reset. A missing row (-1) becomes row 0 below.
    const int fila = filaActual(grid);
    qx::DbError error;
    // A list whose user filter could not be read stays empty: that error has been shown.
    if (!consulta.valida)
        modelo->clear();
    else if (!modelo->lee(consulta.sql, consulta.binds, &error))
        muestraErrorLista(error);
    posicionaGrilla(grid, std::max(fila, 0));
}

void escribeBarra(const QString& numdoc, const QString& razonsocial, const QString& periodo,
                  const QString& formulario) {
    qx::BarradeEstadoKVR* barra = BarraPrincipal();
    // Does nothing when there is no main status bar.
    if (!barra)
        return;
    barra->setNumdoc(numdoc);
    barra->setRazonsocial(razonsocial);
    barra->setPeriodo_ejercicio(periodo);
    barra->setFormulario(formulario);
}

void muestraErrorLista(const qx::DbError& error) {
    qx::MsgBox(error.text + QStringLiteral("\n ") + QString::number(error.number), qx::mb::OKOnly,
               QStringLiteral("Error"));
}

} // namespace qx937
