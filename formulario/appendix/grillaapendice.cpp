#include "grillaapendice.h"

#include "decimal.h"
#include "programstate.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QStringList>
#include <array>
#include <span>

namespace qx937 {

namespace {

// The fields every binding reads, in this order.
const std::array<const char*, 12> kCampos = {
    "tip_apendice", "cod_partida", "mto_ctd_afecta", "por_mto_aporte", "mto_tributo", "des_par",
    "tip_por",      "cas_bas",     "cas_tri",        "fec_vigencia",   "factor",      "pre_ven"};
constexpr int kTipo = 0;
constexpr int kPartida = 1;
constexpr int kVigencia = 9;

int indiceCampo(const QString& nombre) {
    for (int i = 0; i < static_cast<int>(kCampos.size()); ++i)
        if (nombre == QLatin1String(kCampos[i]))
            return i;
    return -1;
}

enum class Formato {
    Texto,       // the stored text
    Mascara,     // a number through its mask; any other text as stored
    Combustible, // Apéndice III quantity: two decimals for the three fuel headings only
    Descripcion, // "1" (a heading typed by hand) reads "OTRAS TASAS"
};

struct Columna {
    const char16_t* titulo;
    const char* campo; // nullptr: unbound
    bool oculta = false;
    Formato formato = Formato::Texto;
    const char16_t* mascara = nullptr;
};

constexpr const char16_t* kEntero = u"###,###,###,###,##0";
constexpr const char16_t* kUnDecimal = u"###,###,###,###,##0.0";
constexpr const char16_t* kTresDecimales = u"###,###,###,###,##0.##0";
constexpr const char16_t* kDosDecimales = u"###,###,###,###,##0.#0";
constexpr const char16_t* kPrecio = u"###,###,###,##0.#0";
constexpr Formato M = Formato::Mascara;

// clang-format off
const Columna kApendice3[] = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Cant. Afecta", "mto_ctd_afecta", false, Formato::Combustible, kDosDecimales},
    {u"Aporte Unitario", "por_mto_aporte", false, M, kTresDecimales},
    {u"Tributo", "mto_tributo", false, M, kEntero}, {u"", "fec_vigencia", true}};
const Columna kAlValor[] = {
    {u"Partida Arancelaria", "cod_partida"},
    {u"Descripción", "des_par", false, Formato::Descripcion},
    {u"Base Imponible", "mto_ctd_afecta", false, M, kEntero},
    {u"Tasa", "por_mto_aporte", false, M, kUnDecimal},
    {u"Tributo", "mto_tributo", false, M, kEntero},
    {u"", "tip_por", true}, {u"", "fec_vigencia", true}};
const Columna kEspecifico[] = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Cas.", "cas_bas"}, {u"Cant. Afecta", "mto_ctd_afecta", false, M, kEntero},
    {u"Ap. Unit.", "por_mto_aporte", false, M, kTresDecimales}, {u"Cas.", "cas_tri"},
    {u"Tributo", "mto_tributo", false, M, kEntero}, {u"", "fec_vigencia", true}};
const Columna kPrecioVenta[] = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Base Imponible", "mto_ctd_afecta", false, M, kPrecio}, {u"Factor", "factor"},
    {u"Tasa", "por_mto_aporte", false, M, kUnDecimal},
    {u"Tributo", "mto_tributo", false, M, kEntero}, {u"", "fec_vigencia", true},
    {u"Total (PVP x Cantidad)", "pre_ven", false, M, kPrecio}};
const Columna kLiteralB[] = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"", "cas_bas", true}, {u"Cant. Afecta", "mto_ctd_afecta"},
    {u"M. Fijo", "por_mto_aporte"}, {u"", "cas_tri", true}, {u"Tributo", "mto_tributo"},
    {u"", "fec_vigencia", true}, {u"U. Med.", nullptr}};
const Columna kLiteralD[] = {
    {u"Partida Arancelaria", "cod_partida"}, {u"Descripción", "des_par"},
    {u"Base Imponible", "pre_ven"}, {u"Cantidad Afecta", "mto_ctd_afecta"},
    {u"Tasa", "factor", false, M, kUnDecimal}, {u"Monto Fijo", "por_mto_aporte"},
    {u"", "fec_vigencia", true}, {u"Tributo", "mto_tributo"}, {u"", "factor", true}};
// clang-format on

// The only value of the unbound unit column of the Literal B grids.
const QString kLitros = QStringLiteral("Litros");
// Fuel headings whose quantities carry decimals.
const QStringList kCombustibles = {QStringLiteral("270111000000"), QStringLiteral("270112000000"),
                                   QStringLiteral("270119000000")};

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

QString conMascara(const QString& valor, const char16_t* mascara) {
    const std::optional<qx::Decimal> n = qx::Decimal::parse(valor);
    return n ? qx::formatMask(*n, mascara) : valor;
}

} // namespace

// The lines of a binding, every field as stored; each column reads its field and shows it
// through its format.
class ModeloApendice : public QAbstractTableModel {
public:
    ModeloApendice(std::span<const Columna> columnas, QObject* parent)
        : QAbstractTableModel(parent)
        , columnas_(columnas)
        , titulos_(static_cast<qsizetype>(columnas.size())) {
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            titulos_[static_cast<qsizetype>(c)] = QString::fromUtf16(columnas[c].titulo);
            campos_.push_back(columnas[c].campo ? indiceCampo(QString::fromLatin1(columnas[c].campo))
                                                : -1);
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(filas_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return texto(i.row(), i.column());
        if (role == Qt::EditRole)
            return valor(i.row(), i.column());
        if (role == Qt::TextAlignmentRole && columnas_[static_cast<std::size_t>(i.column())].mascara)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int seccion, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return seccion >= 0 && seccion < titulos_.size() ? titulos_[seccion] : QVariant();
        return QString(); // record selectors without numbers
    }
    bool setHeaderData(int seccion, Qt::Orientation o, const QVariant& v,
                       int role = Qt::EditRole) override {
        if (o != Qt::Horizontal || role != Qt::EditRole || seccion < 0 ||
            seccion >= titulos_.size())
            return false;
        titulos_[seccion] = v.toString();
        emit headerDataChanged(o, seccion, seccion);
        return true;
    }

    void reemplaza(std::vector<std::array<QString, kCampos.size()>> filas) {
        beginResetModel();
        filas_ = std::move(filas);
        endResetModel();
    }
    QString campo(int fila, int indice) const {
        if (fila < 0 || fila >= rowCount() || indice < 0)
            return {};
        return filas_[static_cast<std::size_t>(fila)][static_cast<std::size_t>(indice)];
    }
    QString valor(int fila, int columna) const {
        if (columna < 0 || columna >= columnCount())
            return {};
        const int indice = campos_[static_cast<std::size_t>(columna)];
        return indice < 0 ? (fila >= 0 && fila < rowCount() ? kLitros : QString())
                          : campo(fila, indice);
    }
    QString texto(int fila, int columna) const {
        const QString v = valor(fila, columna);
        if (v.isEmpty())
            return v;
        const Columna& c = columnas_[static_cast<std::size_t>(columna)];
        switch (c.formato) {
        case Formato::Texto:
            return v;
        case Formato::Mascara:
            return conMascara(v, c.mascara);
        case Formato::Combustible:
            return kCombustibles.contains(campo(fila, kPartida).left(12)) ? conMascara(v, c.mascara)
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
    std::vector<int> campos_;
    std::vector<std::array<QString, kCampos.size()>> filas_;
};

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
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize());
    verticalHeader()->setFixedWidth(fontMetrics().height());
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

bool GrillaApendice::enlaza(const ConsultaSql& condicion) {
    qx::Database& db = *G().gBase;
    QStringList campos;
    for (const char* c : kCampos)
        campos.append(QString::fromLatin1(c));
    const QString donde = QStringLiteral(" FROM tmpapendices WHERE ") + condicion.sql;
    const QVariant n = db.scalar(QStringLiteral("SELECT count(*)") + donde, condicion.binds);
    if (!db.ok())
        return false;
    QSqlQuery q = db.select(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + donde +
                                QStringLiteral(" ORDER BY rowid"),
                            condicion.binds);
    if (!db.ok())
        return false;
    std::vector<std::array<QString, kCampos.size()>> filas;
    while (q.next()) {
        std::array<QString, kCampos.size()> fila;
        for (std::size_t i = 0; i < kCampos.size(); ++i)
            fila[i] = q.value(static_cast<int>(i)).toString();
        filas.push_back(std::move(fila));
    }
    condicion_ = condicion;
    registros_ = n.toInt();
    modelo_->reemplaza(std::move(filas));
    ponFilaActual(0);
    return true;
}

bool GrillaApendice::enlaza(int tipo) {
    return enlaza(ConsultaSql{QStringLiteral("tip_apendice = ?"), {tipo}});
}

bool GrillaApendice::refresca() {
    const int fila = filaActual();
    if (!enlaza(condicion_))
        return false;
    ponFilaActual(fila);
    return true;
}

int GrillaApendice::filaActual() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GrillaApendice::ponFilaActual(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount()) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    int columna = 0;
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

QString GrillaApendice::campo(int fila, const QString& nombre) const {
    return modelo_->campo(fila, indiceCampo(nombre));
}

std::optional<ClaveLinea> GrillaApendice::claveActual() const {
    const int fila = filaActual();
    if (fila < 0)
        return std::nullopt;
    return ClaveLinea{modelo_->campo(fila, kTipo).toInt(), modelo_->campo(fila, kPartida),
                      modelo_->campo(fila, kVigencia)};
}

QString GrillaApendice::partidaActual() const {
    return valor(filaActual(), 0);
}

QString GrillaApendice::vigenciaActual() const {
    return valor(filaActual(), columnaVigencia());
}

int GrillaApendice::columnaVigencia() const {
    const std::span<const Columna> columnas = modelo_->columnas();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        if (columnas[c].oculta && columnas[c].campo &&
            indiceCampo(QString::fromLatin1(columnas[c].campo)) == kVigencia)
            return static_cast<int>(c);
    return -1;
}

void GrillaApendice::setTitulo(int columna, const QString& titulo) {
    modelo_->setHeaderData(columna, Qt::Horizontal, titulo);
}

void GrillaApendice::setPosicion(int columna, int posicion) {
    QHeaderView* h = horizontalHeader();
    h->moveSection(h->visualIndex(columna), posicion);
}

} // namespace qx937
