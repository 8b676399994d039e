/*
 * Shows working appendix lines in a read-only grid whose columns come from one of several fixed
 * layout tables, picked from the grid's control name. A table model holds a copy of the bound
 * lines and formats each cell from the field its column points to, using the column's display
 * rule. The grid view binds by reading the lines for a query, handing them to the model and making
 * the first row current; refreshing repeats the stored query. Column numbers passed to the grid
 * are always indices into the layout, so moving sections on screen does not change them.
 */
#include "grillaapendice.h"

#include "appendixrepo.h"
#include "decimal.h"
#include "programstate.h"

#include <QHeaderView>
#include <QStringList>
#include <span>

namespace qx937 {

namespace {

using Campo = QString LineaApendice::*;
constexpr Campo kPartida = &LineaApendice::cod_partida;
constexpr Campo kDescripcion = &LineaApendice::des_par;
constexpr Campo kCantidad = &LineaApendice::mto_ctd_afecta;
constexpr Campo kAporte = &LineaApendice::por_mto_aporte;
constexpr Campo kTributo = &LineaApendice::mto_tributo;
constexpr Campo kTipPor = &LineaApendice::tip_por;
constexpr Campo kCasBas = &LineaApendice::cas_bas;
constexpr Campo kCasTri = &LineaApendice::cas_tri;
constexpr Campo kVigencia = &LineaApendice::fec_vigencia;
constexpr Campo kFactor = &LineaApendice::factor;
constexpr Campo kPrecio = &LineaApendice::pre_ven;

// How a cell turns its stored text into display text; an empty stored value is always shown empty,
// whatever the format.
enum class Formato {
    Texto,       // the stored text
    Mascara,     // a number through its mask; any other text as stored
    Combustible, // Apéndice III quantity: two decimals for the three fuel headings only
    Descripcion, // "1" (a heading typed by hand) reads "OTRAS TASAS"
};

// One column of a layout: a caption, the line field it reads, whether it starts hidden, its
// format, and a mask used by the Mascara and Combustible formats.
struct Columna {
    const char16_t* titulo;
    Campo campo; // nullptr: unbound
    bool oculta = false;
    Formato formato = Formato::Texto;
    const char16_t* mascara = nullptr;
};

constexpr const char16_t* kEntero = u"###,###,###,###,##0";
constexpr const char16_t* kUnDecimal = u"###,###,###,###,##0.0";
constexpr const char16_t* kTresDecimales = u"###,###,###,###,##0.##0";
constexpr const char16_t* kDosDecimales = u"###,###,###,###,##0.#0";
constexpr const char16_t* kMascaraPrecio = u"###,###,###,##0.#0";
// Short alias that keeps the layout tables below on one line each.
constexpr Formato M = Formato::Mascara;

// clang-format off
const Columna kApendice3[] = {
    {u"Partida Arancelaria", kPartida}, {u"Descripción", kDescripcion},
    {u"Cant. Afecta", kCantidad, false, Formato::Combustible, kDosDecimales},
    {u"Aporte Unitario", kAporte, false, M, kTresDecimales},
    {u"Tributo", kTributo, false, M, kEntero}, {u"", kVigencia, true}};
// The default layout: columnasDe falls back to it for any name it does not recognise.
const Columna kAlValor[] = {
    {u"Partida Arancelaria", kPartida},
    {u"Descripción", kDescripcion, false, Formato::Descripcion},
    {u"Base Imponible", kCantidad, false, M, kEntero},
    {u"Tasa", kAporte, false, M, kUnDecimal},
    {u"Tributo", kTributo, false, M, kEntero},
    {u"", kTipPor, true}, {u"", kVigencia, true}};
const Columna kEspecifico[] = {
    {u"Partida Arancelaria", kPartida}, {u"Descripción", kDescripcion},
    {u"Cas.", kCasBas}, {u"Cant. Afecta", kCantidad, false, M, kEntero},
    {u"Ap. Unit.", kAporte, false, M, kTresDecimales}, {u"Cas.", kCasTri},
    {u"Tributo", kTributo, false, M, kEntero}, {u"", kVigencia, true}};
const Columna kPrecioVenta[] = {
    {u"Partida Arancelaria", kPartida}, {u"Descripción", kDescripcion},
    {u"Base Imponible", kCantidad, false, M, kMascaraPrecio}, {u"Factor", kFactor},
    {u"Tasa", kAporte, false, M, kUnDecimal},
    {u"Tributo", kTributo, false, M, kEntero}, {u"", kVigencia, true},
    {u"Total (PVP x Cantidad)", kPrecio, false, M, kMascaraPrecio}};
const Columna kLiteralB[] = {
    {u"Partida Arancelaria", kPartida}, {u"Descripción", kDescripcion},
    {u"", kCasBas, true}, {u"Cant. Afecta", kCantidad},
    {u"M. Fijo", kAporte}, {u"", kCasTri, true}, {u"Tributo", kTributo},
    {u"", kVigencia, true}, {u"U. Med.", nullptr}};
// Tasa reads the factor field through a mask, and the same field appears again as a hidden last
// column.
const Columna kLiteralD[] = {
    {u"Partida Arancelaria", kPartida}, {u"Descripción", kDescripcion},
    {u"Base Imponible", kPrecio}, {u"Cantidad Afecta", kCantidad},
    {u"Tasa", kFactor, false, M, kUnDecimal}, {u"Monto Fijo", kAporte},
    {u"", kVigencia, true}, {u"Tributo", kTributo}, {u"", kFactor, true}};
// clang-format on

// The only value of the unbound unit column of the Literal B grids.
const QString kLitros = QStringLiteral("Litros");
// Fuel headings whose quantities carry decimals.
const QStringList kCombustibles = {QStringLiteral("270111000000"), QStringLiteral("270112000000"),
                                   QStringLiteral("270119000000")};

// Picks the layout by exact control name, or by the number after the LitA_ prefix:
// grdApendice4LitA_5 gives kLiteralB and grdApendice4LitA_8 gives kLiteralD. grdApendice4LitA_2,
// or a suffix that toInt reads as 0, falls through to kAlValor.
std::span<const Columna> columnasDe(const QString& nombre) {
    if (nombre == u"grdApendice3")
        return kApendice3;
    if (nombre == u"grdApendice4e")
        return kEspecifico;
    if (nombre == u"grdApendice4Pv")
        return kPrecioVenta;
    const QString litA = QStringLiteral("grdApendice4LitA_");
    if (nombre.startsWith(litA)) {
        const int n = nombre.mid(litA.size()).toInt();
        if (n >= 4 && n <= 6)
            return kLiteralB;
        if (n >= 7)
            return kLiteralD;
    }
    return kAlValor;
}

// Text that does not parse as a decimal is returned unchanged, so codes or other non-numeric text
// are never masked.
QString conMascara(const QString& valor, const char16_t* mascara) {
    const std::optional<qx::Decimal> n = qx::Decimal::parse(valor);
    return n ? qx::formatMask(*n, mascara) : valor;
}

} // namespace

// The lines of a binding as stored; each column reads its field and shows it through its
// format.
class ModeloApendice : public QAbstractTableModel {
public:
    // Captions are copied so that setHeaderData can rename a column without touching the shared
    // constant layout.
    ModeloApendice(std::span<const Columna> columnas, QObject* parent)
        : QAbstractTableModel(parent)
        , columnas_(columnas) {
        for (const Columna& c : columnas)
            titulos_.append(QString::fromUtf16(c.titulo));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(lineas_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
    }
    // EditRole returns the raw stored value and DisplayRole the formatted text. Only masked
    // columns are right-aligned, so a layout with no masks, such as kLiteralB, aligns every column
    // to the left.
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return texto(i.row(), i.column());
        if (role == Qt::EditRole)
            return valor(i.row(), i.column());
        if (role == Qt::TextAlignmentRole && columna(i.column()).mascara)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int seccion, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // The vertical header returns an empty string, so rows get selector boxes with no numbers.
        if (o == Qt::Horizontal)
            return seccion >= 0 && seccion < titulos_.size() ? titulos_[seccion] : QVariant();
        return QString(); // record selectors without numbers
    }
    // Only horizontal captions in EditRole can be changed; this is the path setTitulo uses, and
    // the signal makes the header repaint.
    bool setHeaderData(int seccion, Qt::Orientation o, const QVariant& v,
                       int role = Qt::EditRole) override {
        if (o != Qt::Horizontal || role != Qt::EditRole || seccion < 0 ||
            seccion >= titulos_.size())
            return false;
        titulos_[seccion] = v.toString();
        emit headerDataChanged(o, seccion, seccion);
        return true;
    }

    // A full model reset drops the view's current index and selection, so callers have to set the
    // current row again afterwards.
    void reemplaza(QList<LineaApendice> lineas) {
        beginResetModel();
        lineas_ = std::move(lineas);
        endResetModel();
    }
    const LineaApendice* linea(int fila) const {
        return fila >= 0 && fila < lineas_.size() ? &lineas_[fila] : nullptr;
    }
    const Columna& columna(int c) const { return columnas_[static_cast<std::size_t>(c)]; }
    // A column with no field (the unit column in kLiteralB) always reads kLitros. An unknown row
    // or a column outside the layout reads empty.
    QString valor(int fila, int c) const {
        const LineaApendice* l = linea(fila);
        if (!l || c < 0 || c >= columnCount())
            return {};
        const Campo campo = columna(c).campo;
        return campo ? l->*campo : kLitros;
    }
    QString texto(int fila, int c) const {
        const QString v = valor(fila, c);
        if (v.isEmpty())
            return v;
        const Columna& col = columna(c);
        switch (col.formato) {
        case Formato::Texto:
            return v;
        case Formato::Mascara:
            return conMascara(v, col.mascara);
        case Formato::Combustible:
            // Looking up the line here cannot return null, because a non-empty value means valor
            // found the row. Only the first 12 characters of the heading are compared with the
            // fuel list.
            return kCombustibles.contains(linea(fila)->cod_partida.left(12))
                       ? conMascara(v, col.mascara)
                       : v;
        case Formato::Descripcion:
            return v == u"1" ? QStringLiteral("OTRAS TASAS") : v;
        }
        return v;
    }
    std::span<const Columna> columnas() const { return columnas_; }

private:
    std::span<const Columna> columnas_;
    QStringList titulos_;
    QList<LineaApendice> lineas_;
};

// Each column is hidden or shown as the layout says. Column 1 stretches because every layout puts
// the description there, and the other columns size to their contents.
GrillaApendice::GrillaApendice(const QString& nombre, QWidget* parent)
    : QTableView(parent)
    , modelo_(new ModeloApendice(columnasDe(nombre), this)) {
    setObjectName(nombre);
    setModel(modelo_);
    const std::span<const Columna> columnas = modelo_->columnas();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        setColumnHidden(static_cast<int>(c), columnas[c].oculta);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Rows get the header's minimum height, and the row-selector strip is as wide as one line of
    // text.
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    verticalHeader()->setFixedWidth(fontMetrics().height());
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

// When the read fails, nothing is assigned, so the grid keeps both its old lines and its old
// query.
bool GrillaApendice::enlaza(const ConsultaGrilla& consulta) {
    RepositorioApendices repo(*G().gBase);
    std::optional<QList<LineaApendice>> lineas = lineasDeGrilla(repo, consulta);
    if (!lineas)
        return false;
    consulta_ = consulta;
    modelo_->reemplaza(std::move(*lineas));
    ponFilaActual(0);
    return true;
}

// The current row is saved before binding because enlaza always moves the selection to row 0. If
// the saved row is now past the end, for example row 5 of a grid that drops to 3 lines,
// ponFilaActual leaves the grid with no current row.
bool GrillaApendice::refresca() {
    const int fila = filaActual();
    if (!enlaza(consulta_))
        return false;
    ponFilaActual(fila);
    return true;
}

int GrillaApendice::registros() const {
    return modelo_->rowCount();
}

int GrillaApendice::filaActual() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A row outside the model, including -1, clears both the current index and the selection.
void GrillaApendice::ponFilaActual(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount()) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    int columna = 0;
    // The current cell goes in the first visible column. The search stops at the last column even
    // if that column is hidden, so the index always exists.
    while (columna < modelo_->columnCount() - 1 && isColumnHidden(columna))
        ++columna;
    setCurrentIndex(modelo_->index(fila, columna));
    selectRow(fila);
}

QString GrillaApendice::valor(int fila, int columna) const {
    return modelo_->valor(fila, columna);
}

QString GrillaApendice::texto(int fila, int columna) const {
    return modelo_->texto(fila, columna);
}

std::optional<LineaApendice> GrillaApendice::linea(int fila) const {
    const LineaApendice* l = modelo_->linea(fila);
    return l ? std::optional(*l) : std::nullopt;
}

std::optional<ClaveLinea> GrillaApendice::claveActual() const {
    const LineaApendice* l = modelo_->linea(filaActual());
    return l ? std::optional(l->clave()) : std::nullopt;
}

QString GrillaApendice::partidaActual() const {
    return valor(filaActual(), 0);
}

QString GrillaApendice::vigenciaActual() const {
    return valor(filaActual(), columnaVigencia());
}

// Only a hidden column that reads fec_vigencia counts. Every layout has one, but the function
// returns -1 if none matches, and valor then reads empty.
int GrillaApendice::columnaVigencia() const {
    const std::span<const Columna> columnas = modelo_->columnas();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        if (columnas[c].oculta && columnas[c].campo == kVigencia)
            return static_cast<int>(c);
    return -1;
}

void GrillaApendice::setTitulo(int columna, const QString& titulo) {
    modelo_->setHeaderData(columna, Qt::Horizontal, titulo);
}

// `columna` is a logical index; visualIndex finds where that column is shown now, so repeated
// moves still act on the right column.
void GrillaApendice::setPosicion(int columna, int posicion) {
    QHeaderView* h = horizontalHeader();
    h->moveSection(h->visualIndex(columna), posicion);
}

} // namespace qx937
