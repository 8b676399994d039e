/*
 * Shows the tmpapendices rows of one appendix kind in a read-only table view. The widget's object
 * name picks a column layout, whose fields become the SELECT list and whose titles become the
 * header. enlaza runs the query on the program's database with the kind and an optional extra
 * condition, then replaces the model's rows with the results as text; condicionCodigos builds that
 * condition from rate codes. Columns are addressed by their position in the layout, so valor,
 * setTitulo and setPosicion depend on the same order as the field list.
 */
#include "appendixgrid.h"

#include "programstate.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <vector>

namespace qx937 {

namespace {

struct Columna {
    const char16_t* titulo;
    // The text goes into the SELECT list as it stands, so a quoted literal such as 'Litros' yields
    // the same constant on every row.
    const char* campo; // a field of tmpapendices, or a constant for an unbound column
    bool oculta = false;
};

// clang-format off
const std::vector<Columna> kApendice3 = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Cant. Afecta", "mto_ctd_afecta"}, {u"Aporte Unitario", "por_mto_aporte"},
    {u"Tributo", "mto_tributo"}, {u"", "fec_vigencia", true}};
const std::vector<Columna> kAlValor = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Base Imponible", "mto_ctd_afecta"}, {u"Tasa", "por_mto_aporte"},
    {u"Tributo", "mto_tributo"}, {u"", "tip_por", true}, {u"", "fec_vigencia", true}};
const std::vector<Columna> kEspecifico = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Cas.", "cas_bas"}, {u"Cant. Afecta", "mto_ctd_afecta"},
    {u"Ap. Unit.", "por_mto_aporte"}, {u"Cas.", "cas_tri"}, {u"Tributo", "mto_tributo"},
    {u"", "fec_vigencia", true}};
const std::vector<Columna> kPrecioVenta = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Base Imponible", "mto_ctd_afecta"}, {u"Factor", "factor"},
    {u"Tasa", "por_mto_aporte"}, {u"Tributo", "mto_tributo"}, {u"", "fec_vigencia", true},
    {u"Total (PVP x Cantidad)", "pre_ven"}};
const std::vector<Columna> kLiteralB = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"", "cas_bas", true}, {u"Cant. Afecta", "mto_ctd_afecta"},
    {u"M. Fijo", "por_mto_aporte"}, {u"", "cas_tri", true}, {u"Tributo", "mto_tributo"},
    {u"", "fec_vigencia", true}, {u"U. Med.", "'Litros'"}};
const std::vector<Columna> kLiteralD = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Base Imponible", "pre_ven"}, {u"Cantidad Afecta", "mto_ctd_afecta"},
    {u"Tasa", "factor"}, {u"Monto Fijo", "por_mto_aporte"}, {u"", "fec_vigencia", true},
    {u"Tributo", "mto_tributo"}, {u"", "factor", true}};
// clang-format on

const std::vector<Columna>& columnasDe(const QString& nombre) {
    // Names matched by none of the tests below fall through to the ad-valorem layout.
    if (nombre == QStringLiteral("grdApendice3"))
        return kApendice3;
    if (nombre == QStringLiteral("grdApendice4e"))
        return kEspecifico;
    if (nombre == QStringLiteral("grdApendice4Pv"))
        return kPrecioVenta;
    const QString litA = QStringLiteral("grdApendice4LitA_");
    if (nombre.startsWith(litA)) {
        // The suffix after the prefix is read as an integer: 4-6 take the Literal B layout and 7
        // or more the Literal D one. A non-numeric suffix reads as 0 and, like 1-3, falls to the
        // ad-valorem layout.
        const int n = nombre.mid(litA.size()).toInt();
        if (n >= 4 && n <= 6)
            return kLiteralB;
        if (n >= 7)
            return kLiteralD;
    }
    return kAlValor;
}

} // namespace

GrillaApendice::GrillaApendice(const QString& nombre, QWidget* parent)
    : QTableView(parent)
    , modelo_(new QStandardItemModel(this)) {
    setObjectName(nombre);
    const std::vector<Columna>& columnas = columnasDe(nombre);
    modelo_->setColumnCount(static_cast<int>(columnas.size()));
    QStringList campos;
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
        modelo_->setHeaderData(c, Qt::Horizontal, QString::fromUtf16(columnas[c].titulo));
        campos.append(QString::fromLatin1(columnas[c].campo));
    }
    // The joined list is kept for every enlaza call. Query column c is model column c, which is
    // what lets the fill loop use q.value(c).
    campos_ = campos.join(QStringLiteral(", "));
    setModel(modelo_);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
        setColumnHidden(c, columnas[c].oculta);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1 is the description in every layout, so it takes the leftover width while the others
    // fit their contents.
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

ConsultaSql condicionCodigos(std::span<const CodigoTasa> codigos) {
    ConsultaSql c;
    QStringList partes;
    for (const CodigoTasa& ct : codigos) {
        // Each code's kind is bound before its code, matching the order of the placeholders in its
        // part. An empty code matches the whole kind.
        c.binds.append(ct.tipo);
        if (*ct.codigo) {
            partes.append(QStringLiteral("(tip_apendice = ? AND tip_por = ?)"));
            c.binds.append(QString::fromLatin1(ct.codigo));
        } else {
            partes.append(QStringLiteral("tip_apendice = ?"));
        }
    }
    // With no codes the condition is "0", which is false in SQL, so the grid shows no rows rather
    // than the whole kind. {1,"02"} and {2,""} give "((tip_apendice = ? AND tip_por = ?) OR
    // tip_apendice = ?)" with the binds 1, "02", 2.
    c.sql = partes.isEmpty()
                ? QStringLiteral("0")
                : QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

bool GrillaApendice::enlaza(int tipo, const ConsultaSql& filtro) {
    // The kind is bound first because its placeholder comes before those of the filter.
    QVariantList binds{tipo};
    binds.append(filtro.binds);
    QSqlQuery q = G().gBase->select(
        QStringLiteral("SELECT ") + campos_ +
            QStringLiteral(" FROM tmpapendices WHERE tip_apendice = ?") +
            (filtro.sql.isEmpty() ? QString() : QStringLiteral(" AND ") + filtro.sql) +
            QStringLiteral(" ORDER BY rowid"),
        binds);
    // A failed query returns before the old rows are removed, so the grid keeps showing what it
    // had.
    if (!G().gBase->ok())
        return false;
    modelo_->removeRows(0, modelo_->rowCount());
    const int columnas = modelo_->columnCount();
    while (q.next()) {
        QList<QStandardItem*> fila;
        for (int c = 0; c < columnas; ++c)
            fila.append(new QStandardItem(q.value(c).toString()));
        modelo_->appendRow(fila);
    }
    return true;
}

int GrillaApendice::registros() const {
    return modelo_->rowCount();
}

QString GrillaApendice::valor(int fila, int columna) const {
    return modelo_->data(modelo_->index(fila, columna)).toString();
}

void GrillaApendice::setTitulo(int columna, const QString& titulo) {
    modelo_->setHeaderData(columna, Qt::Horizontal, titulo);
}

void GrillaApendice::setPosicion(int columna, int posicion) {
    QHeaderView* h = horizontalHeader();
    // moveSection works on visual indexes, so the logical column is first translated to where it
    // is shown now; posicion is a visual position.
    h->moveSection(h->visualIndex(columna), posicion);
}

} // namespace qx937
