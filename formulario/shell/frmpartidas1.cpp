#include "frmpartidas1.h"

#include "consultagrid.h"
#include "formutils.h"
#include "listagrilla.h"
#include "lookups.h"
#include "messages.h"
#include "paramcatalog.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "twips.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qx937 {

namespace {

using qxparam::Column;
using qxparam::Field;
namespace kinds = qxparam::kinds;
namespace tariff = qxparam::tariff;

// A kind entry: the kind padded to 12, five blanks, then the kind's PARAM 893 Funcion
// (title, then rate codes), so that Funcion position p stands at p + 17.
constexpr int kAnchoClave = 12;
constexpr int kSeparacion = 5;
constexpr int kPrefijo = kAnchoClave + kSeparacion;
constexpr int kLargoTitulo = 30;

QString entrada(const QString& tipo, const QString& titulo, const QString& codigos) {
    QString resto;
    kinds::Title.put(resto, titulo);
    kinds::RateCodes.put(resto, codigos);
    return tipo.leftJustified(kPrefijo) + resto;
}

// Fields of a heading row that the grid shows.
constexpr Field kDescripcion = tariff::Description.first(85);
constexpr Field kPartida = tariff::Heading.first(10);
constexpr Field kTasaCorta = tariff::Rate.first(6);
// The rate and the highest amount: an amount heading shows both.
constexpr Field kMontos{Column::Funcion, tariff::Rate.start,
                        tariff::Maximum.start + tariff::Maximum.length - tariff::Rate.start};

// The rows of one code whose rate code occurs in `codigos`, and how their rate is shown.
struct Parte {
    QString numero;
    QString codigos;
    Field tasa;
    bool porcentaje; // read as a number, shown times 100
};

enum class Orden { Lectura, Argumento, FechaDesc };

// The query of a kind: its parts (several parts list each distinct row once), the order,
// and the rate column's caption and alignment.
struct Consulta {
    QList<Parte> partes;
    Orden orden;
    QString titulo;
    bool centrada;
};

Consulta consultaDelTipo(const QString& tipo, const QString& codigos) {
    const QString& antes = qxparam::kTariffBefore201910;
    const QString& desde = qxparam::kTariffFrom201910;
    if (tipo == QStringLiteral("2") || tipo == QStringLiteral("4"))
        return {
            {{antes, codigos, kTasaCorta, true}}, Orden::Lectura, QStringLiteral("Tasa %"), true};
    if (tipo == QStringLiteral("1"))
        return {{{antes, QStringLiteral("01"), kMontos, false},
                 {desde, QStringLiteral("01"), kMontos, false}},
                Orden::FechaDesc,
                QStringLiteral("Tasa"),
                false};
    if (tipo == QStringLiteral("5"))
        return {{{desde, QStringLiteral("02030405"), tariff::Rate, true}},
                Orden::Argumento,
                QStringLiteral("Tasa"),
                false};
    if (tipo == QStringLiteral("6"))
        return {{{desde, QStringLiteral("060708"), kMontos, false}},
                Orden::Argumento,
                QStringLiteral("Monto Fijo"),
                false};
    if (tipo == QStringLiteral("7"))
        return {{{desde, QStringLiteral("09-11"), kMontos, false},
                 {desde, QStringLiteral("10-12"), tariff::Rate, true}},
                Orden::Lectura,
                QStringLiteral("Tasa/Monto Fijo"),
                false};
    return {{{antes, codigos, kTasaCorta, false}}, Orden::Argumento, QStringLiteral("Tasa"), true};
}

struct Fila {
    QString argumento;
    QStringList columnas; // Vigencia, Descripcion, Tasa, Partida
    QString fecha;        // yyyymm
};

QString tasa(const Parte& parte, const QString& funcion) {
    const QString texto = parte.tasa.cut(funcion);
    if (!parte.porcentaje)
        return texto.trimmed();
    // A text that is not a number shows nothing rather than a made-up rate.
    const std::optional<qx::Decimal> valor = qx::Decimal::parse(texto);
    return valor ? (*valor * qx::Decimal(100)).toString() : QString();
}

// Nullopt when the rows could not be read (shown).
std::optional<QList<Fila>> filasDe(const Parte& parte) {
    const std::optional<QList<QSqlRecord>> leidas =
        LeeFilas(QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND ") +
                     condicionTipoEnLista() + QStringLiteral(" ORDER BY rowid"),
                 {parte.numero, parte.codigos});
    if (!leidas)
        return std::nullopt;
    QList<Fila> filas;
    for (const QSqlRecord& r : *leidas) {
        const QString argumento = r.value(0).toString();
        const QString funcion = r.value(1).toString();
        const QString fecha = tariff::StartPeriod.cut(argumento);
        filas.append({argumento,
                      {mesAnio(fecha), kDescripcion.cut(funcion), tasa(parte, funcion),
                       kPartida.cut(argumento)},
                      fecha});
    }
    return filas;
}

// A list that cannot be read stays empty: its error has been shown.
QList<QStringList> filasDe(const Consulta& consulta) {
    QList<Fila> filas;
    QSet<QStringList> vistas;
    for (const Parte& parte : consulta.partes) {
        std::optional<QList<Fila>> deLaParte = filasDe(parte);
        if (!deLaParte)
            return {};
        for (Fila& fila : *deLaParte) {
            if (consulta.partes.size() > 1) {
                const QStringList clave = fila.columnas + QStringList{fila.fecha};
                if (vistas.contains(clave))
                    continue;
                vistas.insert(clave);
            }
            filas.append(std::move(fila));
        }
    }
    if (consulta.orden == Orden::Argumento)
        std::stable_sort(filas.begin(), filas.end(),
                         [](const Fila& a, const Fila& b) { return a.argumento < b.argumento; });
    else if (consulta.orden == Orden::FechaDesc)
        std::stable_sort(filas.begin(), filas.end(),
                         [](const Fila& a, const Fila& b) { return a.fecha > b.fecha; });
    QList<QStringList> out;
    for (const Fila& fila : filas)
        out.append(fila.columnas);
    return out;
}

} // namespace

frmPartidas1::frmPartidas1(QWidget* parent)
    : QDialog(parent) {
    dialogoFijo(this, QStringLiteral("frmPartidas1"),
                QStringLiteral("Tasas por Partida Arancelaria"), 8400, 5325);

    auto* layout = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Tipo de Apéndice"), this);
    marco->setObjectName(QStringLiteral("fraTrabajado_13"));
    auto* fila = new QHBoxLayout(marco);
    auto* label14 = new QLabel(QStringLiteral("Cod. T&ipo :"), marco);
    label14->setObjectName(QStringLiteral("Label14"));
    tipo_ = new QComboBox(marco);
    tipo_->setObjectName(QStringLiteral("cboTipTrab"));
    tipo_->setEditable(false);
    tipo_->setFixedWidth(qx::twipsToPixels(795));
    // The entries are columns of characters: the titles and the code lists line up.
    tipo_->setFont(FuenteFija(tipo_->font().pointSizeF()));
    label14->setBuddy(tipo_);
    auto* label13 = new QLabel(QStringLiteral("Tipo :"), marco);
    label13->setObjectName(QStringLiteral("Label13"));
    titulo_ = new QLineEdit(marco);
    titulo_->setObjectName(QStringLiteral("txtTipo"));
    titulo_->setEnabled(false);
    TextoLegible(titulo_);
    fila->addWidget(label14);
    fila->addWidget(tipo_);
    fila->addWidget(label13);
    fila->addWidget(titulo_, 1);
    layout->addWidget(marco);

    auto* tasas = new QGroupBox(QStringLiteral("Tasas"), this);
    tasas->setObjectName(QStringLiteral("Frame1"));
    auto* tasasLayout = new QVBoxLayout(tasas);
    grid_ = grillaConsulta(tasas, QStringLiteral("grdBancos"),
                           {QStringLiteral("Periodo de vigencia (desde)"),
                            QStringLiteral("Descripción"), QStringLiteral("Tasa"),
                            QStringLiteral("Partida")});
    // The description takes the width left by the others, on as many lines as it needs; the
    // long caption of the validity column goes on two lines rather than widen it.
    QHeaderView* cabecera = grid_->horizontalHeader();
    cabecera->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    cabecera->setSectionResizeMode(Vigencia, QHeaderView::Fixed);
    const QFontMetrics fm(cabecera->font());
    grid_->setColumnWidth(Vigencia, fm.horizontalAdvance(QStringLiteral("vigencia (desde)")) +
                                        4 * fm.averageCharWidth());
    cabecera->setMinimumHeight(2 * fm.lineSpacing() + fm.height() / 2);
    for (int c : {Tasa, Partida})
        cabecera->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    cabecera->setSectionResizeMode(Descripcion, QHeaderView::Stretch);
    grid_->setWordWrap(true);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tasasLayout->addWidget(grid_);
    layout->addWidget(tasas, 1);

    salir_ = botonSalir(this, layout);

    Load();
    connect(tipo_, &QComboBox::activated, this, [this] { cboTipTrab_Click(); });
}

void frmPartidas1::Load() {
    grid_->setEnabled(false);
    // The whole Funcion: a kind's codes may run past its first 60 characters ("13" of the
    // ad-valorem kind does).
    LlenaComboParam(tipo_, qxparam::kAppendixKinds, QStringLiteral("*"), Field::kToEnd,
                    kinds::Title.start);
    tipo_->addItem(entrada(QStringLiteral("5"), QStringLiteral("APENDICE IV LITERAL A"),
                           QStringLiteral("05  ")));
    tipo_->addItem(entrada(QStringLiteral("6"), QStringLiteral("APENDICE IV LITERAL B"),
                           QStringLiteral("06  ")));
    tipo_->addItem(entrada(QStringLiteral("7"), QStringLiteral("APENDICE IV LITERAL D"),
                           QStringLiteral("07  ")));
    // Nothing is chosen until the user picks a kind.
    tipo_->setCurrentIndex(-1);
    AjustaCombo(this, tipo_);
    AnchoCombo(this, tipo_, 40);
}

void frmPartidas1::LlenaComboParam(QComboBox* combo, const QString& numero, const QString& patron,
                                   int largo, int inicio) {
    const bool hastaElFinal = largo == Field::kToEnd;
    const std::optional<QList<QSqlRecord>> filas = LeeFilas(
        QStringLiteral("SELECT Argumento, substr(Funcion, ?%1) FROM PARAM WHERE Numero = ? AND "
                       "Argumento GLOB ? ORDER BY 2, rowid")
            .arg(hastaElFinal ? QString() : QStringLiteral(", ?")),
        hastaElFinal ? QVariantList{inicio, numero, patron}
                     : QVariantList{inicio, largo, numero, patron});
    const QString sinFuncion(15, QLatin1Char(' '));
    if (!filas)
        return;
    for (const QSqlRecord& r : *filas) {
        const QString funcion = r.value(1).toString();
        QString item = Utilitarios().RellenaEspacios(r.value(0).toString(), kAnchoClave) +
                       QString(kSeparacion, QLatin1Char(' '));
        if (!funcion.startsWith(sinFuncion))
            item += funcion;
        // Kind 1 always shows as the third appendix, whatever its row says.
        if (item.startsWith(QLatin1Char('1')))
            item = entrada(QStringLiteral("1"), QStringLiteral("APENDICE III"), QString());
        combo->addItem(item);
    }
}

void frmPartidas1::cboTipTrab_Click() {
    const QString item = tipo_->currentText();
    if (item.isEmpty()) {
        qx::MsgBox(QStringLiteral("Debe Seleccionar el tipo de Partida Arancelaria cuyas tasas "
                                  "desea consultar."),
                   qx::mb::Critical | qx::mb::OKOnly, windowTitle());
        return;
    }
    const QString resto = item.mid(kPrefijo);
    titulo_->setText(kinds::Title.first(kLargoTitulo).cut(resto));
    // The title is drawn before the query runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString tipo = item.left(2).remove(QLatin1Char(' '));
    const Consulta consulta = consultaDelTipo(tipo, kinds::RateCodes.cut(resto));
    grid_->horizontalHeaderItem(Tasa)->setText(consulta.titulo);
    muestraFilas(grid_, filasDe(consulta));
    const Qt::Alignment alineacion =
        (consulta.centrada ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    const QFont fija = FuenteFija(grid_->font().pointSizeF());
    for (int r = 0; r < grid_->rowCount(); ++r) {
        grid_->item(r, Tasa)->setTextAlignment(alineacion);
        grid_->item(r, Partida)->setFont(fija);
    }
}

} // namespace qx937
