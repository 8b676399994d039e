// The load of the declaration form: its 30 steps in order, the stored boxes of an opened
// declaration and the view-only presentation of a sent copy.
#include "boxcatalog.h"
#include "boxvalue.h"
#include "checkcodes.h"
#include "concepts.h"
#include "formadepago.h"
#include "formdesign.h"
#include "formutils.h"
#include "frm937.h"
#include "grillaapendice.h"
#include "layoutperiodo.h"
#include "lookups.h"
#include "paramcatalog.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"
#include "statusbar.h"
#include "taxpayers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>

namespace qx937 {

using namespace periodo;

namespace {

QString nombre(Regimen regimen, int slot) {
    return QString::fromUtf16(conceptoPorSlot(regimen, slot)->nombre);
}

// Control rows of a stored declaration: the box text as stored.
const QString kRuc = QStringLiteral("002");
// The rows named in kControles are set on widgets by controlFila and never reach the model as
// plain boxes. They are matched as the exact stored text, so "002" matches but "2" or " 002" does
// not.
const QString kTotalPagar = QStringLiteral("598");
const QString kTipoPago = QStringLiteral("599");
const QString kConceptos = QStringLiteral("871");
const QStringList kControles = {
    QStringLiteral("002"), QStringLiteral("007"), QStringLiteral("721"), QStringLiteral("722"),
    QStringLiteral("871"), QStringLiteral("015"), QStringLiteral("870"), QStringLiteral("595"),
    QStringLiteral("596"), QStringLiteral("597"), QStringLiteral("598"), QStringLiteral("599"),
    QStringLiteral("005"), QStringLiteral("999"), QStringLiteral("012"), QStringLiteral("594"),
    QStringLiteral("790"), QStringLiteral("662"), QStringLiteral("663")};
// Row counts: the box and the label of its grid (none for the totals).
struct Conteo {
    const char* casilla;
    const char* etiqueta;
};
// For 662 and 663, only the model's box takes the count. For the other four, the count also goes
// into their grid's label as "<count> Registros".
const Conteo kConteos[] = {{"595", "lblApen3"},   {"596", "lblApen4v"}, {"597", "lblApen4e"},
                           {"594", "lblApen4pv"}, {"662", nullptr},     {"663", nullptr}};

} // namespace

// Runs the load steps in order and returns false at the first read that fails. falla clears
// gCargando on the way out, so a failed load never leaves the program marked as loading, even
// after step 16 has set it.
bool frm937::Form_Load() {
    ProgramState& g = G();
    EstadoFormulario& f = modelo_.formulario();
    const bool nuevo = g.gModo == ModoNuevo;
    auto falla = [&g] {
        g.gCargando = false;
        return false;
    };

    // 1-3
    f.bCabeceraEditable = true;
    sstab1()->setProperty("HelpContextID", 1018);
    if (nuevo)
        g.gPeriodo.clear();
    // A reference, not a copy: it is empty for a new declaration because of the clear above, and
    // it follows any later change to g.gPeriodo.
    const QString& periodo = g.gPeriodo;

    // 4-6: concept names and the cigarette captions
    for (const ConceptoDef& c : conceptos(Regimen::Desde201910))
        f.aConcepto2019.at(c.j - 1) = QString::fromUtf16(c.nombre);
    // Slot 8 is filled below with the caption of the period, and slots 7 and 9 to 12 are filled
    // after PersonalizaPI.
    for (int slot : {0, 1, 2, 3, 4, 5, 6, 8})
        f.aConcepto.at(slot) = nombre(Regimen::Antes201910, slot);
    Label9(15)->setText(QStringLiteral("Cigarros"));
    ponTexto(chkConcepto(8), QStringLiteral("Apéndice IV - Cigarros"));
    if (periodo >= k201001) {
        f.aConcepto.at(8) = QStringLiteral("Apéndice IV - Lit B Cigarrillos");
        Label9(15)->setText(QStringLiteral("Lit B Cigarrillos"));
        ponTexto(chkConcepto(8), QStringLiteral("Apéndice IV Literal B - Cigarrillos"));
        if (periodo >= k201910)
            layout::titulosLiteralB(*this);
    }

    // 7-8: the week frame and the concept layout of the regime
    PersonalizaPI(periodo);

    // 9-11
    for (int slot : {7, 9, 10, 11, 12})
        f.aConcepto.at(slot) = nombre(Regimen::Antes201910, slot);
    // Five empty strings. Index 0 stays empty, and indexes 1 to 4 take the rate codes of
    // appendices 1 to 4.
    g.gTipPorPorApendice = QStringList(5);
    constexpr qxparam::Field kCodigos = qxparam::kinds::RateCodes.first(100);
    for (int k = 1; k <= 4; ++k) {
        bool leido = false;
        g.gTipPorPorApendice[k] = BuscaParam(qxparam::kAppendixKinds, QString::number(k),
                                             kCodigos.length, kCodigos.start, &leido);
        // If any appendix is left unread, the whole load stops.
        if (!leido)
            return falla();
    }
    GrillaApendice* pv = grilla(QStringLiteral("grdApendice4Pv"));
    // Each pair is (column, position) of the Pv grid. For example, column 4 goes to position 2 and
    // column 5 to position 7.
    for (auto [columna, posicion] : {std::pair{4, 2}, {3, 3}, {7, 4}, {2, 5}, {5, 7}})
        pv->setPosicion(columna, posicion);
    for (int n : {4, 5, 6})
        grilla(QStringLiteral("grdApendice4LitA_") + QString::number(n))->setPosicion(8, 4);

    // 12-16
    if (nuevo) {
        // The week is part of the key that claveDeclaracion builds, so a new declaration is keyed
        // on week 0.
        g.gSemana = 0;
        chkConcepto(11)->setEnabled(false);
    }
    g.gPeriodo200901 = k200901;
    g.gPeriodo201001 = k201001;
    FormaDePagoKVR1()->setFormapago(QStringLiteral("XX"));
    // The control offers the banks of the parameter table, so that a cheque can name one.
    QList<QPair<QString, QString>> bancos;
    bool leidos = false;
    for (const auto& [codigo, nombre] : ListaBancos(&leidos))
        bancos.append({codigo.trimmed(), nombre.trimmed()});
    // The read flag is tested only after the loop, so whatever ListaBancos returned is copied
    // before the load stops. A failed read then never reaches setBancos.
    if (!leidos)
        return falla();
    FormaDePagoKVR1()->setBancos(bancos);
    sstab1()->setCurrentIndex(0);
    f.bCerrarAlGrabar = false;
    // Set only after the parameter and bank reads, so the steps from here on run while the program
    // is marked as loading.
    g.gCargando = true;

    // 17-21
    if (!BorraTemporal())
        return falla();
    // The height is passed before the width, and each is scaled by escala with integer division:
    // 6615 becomes 9922 and 9615 becomes 14422 screen twips.
    UbicaForm(this, 0, 0, disenio::escala(disenio::kAltoForm),
              disenio::escala(disenio::kAnchoForm));
    CargaIdent();
    // Short-circuit: CargaTasas runs only when CargarCab succeeds.
    if (!CargarCab() || !CargaTasas())
        return falla();

    // 22: the box list is aCasillas of the box catalogue.

    // 23-24
    if (nuevo) {
        QComboBox* combo = cmbRuc();
        if (!CargaContribuyentes(combo))
            return falla();
        AjustaCombo(this, combo);
        AnchoCombo(this, combo, 40);
        combo->move(disenio::px(1330), disenio::px(390));
        // Filling the list chooses no taxpayer; only a choice runs its handling.
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::currentIndexChanged, this, &frm937::cmbRuc_Click);
        if (qx::BarradeEstadoKVR* b = barra()) {
            b->setNumdoc(QString());
            b->setRazonsocial(QString());
            b->setPeriodo_ejercicio(QString());
            b->setFormulario(g.gFormulario);
        }
    } else if (!cargaCasillas()) {
        return falla();
    }

    // 25: captions of the specific appendix
    QLabel* label6 = etiqueta(QStringLiteral("Label6"));
    QLabel* label10 = etiqueta(QStringLiteral("Label10"));
    if (periodo >= k201305) {
        label6->setText(QStringLiteral("Cigarros y Cervezas Lit. D"));
        layout::ubicaEtiqueta(label6, 2200, 1900);
    }
    // When both conditions hold, this later text wins, and the place set at the previous step
    // stays.
    if (periodo >= k201307)
        label6->setText(QStringLiteral("Cigarros y Cervezas "));

    // 26: the cigar or the pisco block of the specific appendix
    if (!modelo_.Vacio(209) && periodo < k201001) {
        lblnum(265)->setText(QStringLiteral("209"));
        lblnum(266)->setText(QStringLiteral("220"));
        modelo_.setVisible(359, false);
        modelo_.setVisible(350, false);
        modelo_.setVisible(209, true);
    } else {
        label10->setText(QStringLiteral("Pisco"));
        if (periodo >= k201305) {
            label10->setText(QStringLiteral("Pisco y Licores Lit. D."));
            layout::ubicaEtiqueta(label10, 2200, 1550);
        }
        if (periodo >= k201307)
            label10->setText(QStringLiteral("Pisco y Licores "));
        layout::bloquePisco(*this);
    }

    // 27-28
    if (periodo.isEmpty()) {
        // With no period, both loaders run. If the first fails, the second does not run and the
        // load stops.
        if (!CargaTemporal() || !CargaTemporal_2019())
            return falla();
    } else if (!(periodo >= k201910 ? CargaTemporal_2019() : CargaTemporal())) {
        return falla();
    }
    CalcularAlvalor();

    // The debt section of the period: a sent copy's tabs apply nothing, and a declaration
    // opens in the layout of its period whichever command opened it.
    layout::deudaDelPeriodo(*this, periodo);

    // 29-30
    if (g.gEnviada)
        vistaEnviada();
    // Cleared last, so the values the load itself set do not count as changes.
    modelo_.setModificado(false);
    g.gCargando = false;
    return true;
}

// Shows the database's last error and returns false, so a reader can end with return
// falloLectura().
bool frm937::falloLectura() {
    MuestraErrorSQL(G().gBase->lastError());
    return false;
}

// The binds follow the placeholders in order: taxpayer, period, form, week, and then the correl
// when the copy is a sent one. The document-type condition is a literal and takes no bind.
ConsultaSql frm937::claveDeclaracion(const QString& periodo, bool tipoDocumento) {
    const ProgramState& g = G();
    ConsultaSql c{QStringLiteral(" WHERE doc_id_d = ? AND periodo = ? AND formulario = ? AND "
                                 "semana = ?"),
                  {g.gNumRuc, periodo, g.gFormulario, g.gSemana}};
    if (tipoDocumento)
        c.sql += QStringLiteral(" AND tip_doc_d = 6");
    if (g.gEnviada) {
        c.sql += QStringLiteral(" AND correl = ?");
        c.binds.append(g.gCorrel);
    }
    return c;
}

// A sent copy reads the history table, and the correl condition applies to it as well. `mas` comes
// right after the key, so it must continue the WHERE clause. Rows come back in rowid order, so a
// later row for the same box overwrites an earlier one.
QSqlQuery frm937::leeDeclaracion(const QString& columnas, const QString& tabla,
                                 const QString& historia, const QString& periodo,
                                 bool tipoDocumento, const QString& mas) {
    const ConsultaSql clave = claveDeclaracion(periodo, tipoDocumento);
    return G().gBase->select(QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") +
                                 (G().gEnviada ? historia : tabla) + clave.sql + mas +
                                 QStringLiteral(" ORDER BY rowid"),
                             clave.binds);
}

// Returns false only when the query fails; rows that cannot be used are skipped.
bool frm937::cargaCasillas() {
    // The period as the period box shows it; no condition on the document type.
    QSqlQuery q = leeDeclaracion(QStringLiteral("casilla, i_valor"), QStringLiteral("DET"),
                                 QStringLiteral("HDET"), periodoTecleado(), false);
    ProgramState& g = G();
    if (!g.gBase->ok())
        return falloLectura();
    while (q.next()) {
        const QString casilla = q.value(0).toString();
        const QString valor = q.value(1).toString();
        if (kControles.contains(casilla)) {
            controlFila(casilla, valor);
            continue;
        }
        bool esNumero = false;
        // The code is trimmed before parsing, so " 101" reads as 101, while "1a" is not a number.
        const int n = casilla.trimmed().toInt(&esNumero);
        const std::optional<qx::Decimal> numero = numeroDeTexto(valor);
        // A row of a box the form does not have, or whose value is no amount, is left out:
        // the saves never write such rows.
        if (!esNumero || !modelo_.existe(n) || !numero)
            continue;
        // A row goes to its own box, to its copy when copiaDe gives a nonzero box, and from
        // k201001 on, row 362 also goes to 2200 and 220, and row 361 to 209. For example, 362 with
        // value "15" sets every one of those boxes to 15 and formats each one.
        QList<int> destinos{n};
        if (const int copia = copiaDe(n))
            destinos.append(copia);
        if (g.gPeriodo >= g.gPeriodo201001) {
            if (n == 362)
                destinos.append({2200, 220});
            else if (n == 361)
                destinos.append(209);
        }
        for (int destino : destinos) {
            // The box takes the amount as parsed, not the stored text.
            modelo_.setText(destino, numero->toString());
            Forma(destino);
        }
    }
    return true;
}

void frm937::controlFila(const QString& casilla, const QString& valor) {
    qx::FormaDePagoKVR* pago = FormaDePagoKVR1();
    const std::optional<qx::Decimal> numero = numeroDeTexto(valor);
    if (casilla == kRuc) {
        texto(QStringLiteral("txtNumRuc"))->setText(valor);
    } else if (casilla == kTotalPagar) {
        // The total to pay takes the thousands mask when it parses as an amount, and the raw text
        // otherwise.
        pago->setImporte(numero ? qx::formatMask(*numero, u"##,###,###,##0") : valor);
    } else if (casilla == kTipoPago) {
        pago->setFormapago(valor);
    } else if (casilla == kConceptos || casilla == QStringLiteral("870") ||
               casilla == QStringLiteral("999")) {
        ActivaBotonesForm(casilla, valor);
    } else {
        for (const Conteo& c : kConteos) {
            // A count row whose value is not an amount changes nothing.
            if (casilla != QLatin1String(c.casilla) || !numero)
                continue;
            if (c.etiqueta)
                etiqueta(QString::fromLatin1(c.etiqueta))
                    ->setText(qx::formatMask(*numero, u"##,###,###,##0") +
                              QStringLiteral(" Registros"));
            modelo_.setText(casilla.toInt(), numero->toString());
        }
    }
}

void frm937::vistaEnviada() {
    ProgramState& g = G();
    DesTodo();
    control<QWidget>(QStringLiteral("fraOrden"))->show();
    texto(QStringLiteral("txtOrden"))->show();
    texto(QStringLiteral("txtverifica"))->show();
    const QString orden = g.gNroOrden.trimmed();
    // With any length other than 8, txtverifica stays empty and gNroOrden is left unchanged.
    if (orden.size() != 8)
        return;
    // Its numeric value: the leading digits.
    qsizetype digitos = 0;
    while (digitos < orden.size() && orden.at(digitos).isDigit())
        ++digitos;
    // Only the leading digits count. "0000A123" gives "0000", which is 0, so gNroOrden becomes
    // "0". "12345678" gives a code built from the control number and the untrimmed order number.
    if (orden.left(digitos).toLongLong() > 0)
        texto(QStringLiteral("txtverifica"))
            ->setText(qxcheck::CodigoVerificacion(g.gNroControl, g.gNroOrden));
    else
        g.gNroOrden = QStringLiteral("0");
}

} // namespace qx937
