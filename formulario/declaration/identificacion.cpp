// The identification of the declaration: the controls of the key for the open mode, the
// taxpayer choice, and the key checks that the tab change, the commands and the
// whole-declaration validation run.
#include "claves.h"
#include "formdesign.h"
#include "frm937.h"
#include "lookups.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "statusbar.h"
#include "utilitarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace qx937 {

// In new mode the typed RUC box is hidden and the taxpayer list is offered instead. In open mode
// the list is hidden and the stored key (RUC, name, period, week) is shown with each of its
// controls disabled. Any other mode leaves the controls as they are.
void frm937::CargaIdent() {
    ProgramState& g = G();
    QLineEdit* ruc = texto(QStringLiteral("txtNumRuc"));
    QLineEdit* razon = texto(QStringLiteral("txtRazon"));
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    if (g.gModo == ModoNuevo) {
        ruc->setEnabled(false);
        ruc->hide();
        cmbRuc()->setEnabled(true);
        cmbRuc()->show();
        razon->setEnabled(false);
    } else if (g.gModo == ModoAbrir) {
        cmbRuc()->setEnabled(false);
        cmbRuc()->hide();
        for (QLineEdit* t : {ruc, razon, mkeperiodo(), semana})
            t->setEnabled(false);
        ruc->setText(g.gNumRuc);
        // The stored period is year then month, shown month first: "201905" becomes "05/2019".
        mkeperiodo()->setText(g.gPeriodo.right(2) + QLatin1Char('/') + g.gPeriodo.left(4));
        razon->setText(g.gRazonSocial);
        ruc->show();
        semana->setText(QString::number(g.gSemana));
        // A week of zero or less selects option 0 (no week), any positive week selects option 1.
        optSemana(g.gSemana <= 0 ? 0 : 1)->setChecked(true);
        optSemana(0)->setEnabled(false);
        optSemana(1)->setEnabled(false);
        semana->setEnabled(false);
    }
}

namespace {

// The RUC of the taxpayer chosen in the list: the first 11 characters of its line.
QString rucElegido(const QComboBox* lista) {
    // Trimming drops the padding of the fixed-width line, so a line with no number yields an empty
    // RUC, which the checks treat as no taxpayer chosen.
    return lista->currentText().left(kAnchoNumeroLista).trimmed();
}

// The taxpayer list takes no key but F1: a taxpayer is changed only by picking one. The keys
// that move the focus are not the list's.
class SoloEleccion : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event: each key press other than F1, Tab and Backtab is dropped,
    // while non-key events pass on.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        return k != Qt::Key_F1 && k != Qt::Key_Tab && k != Qt::Key_Backtab;
    }
};

} // namespace

void frm937::conectaIdentificacion() {
    // The filter is parented to the list, so Qt deletes it with the list.
    cmbRuc()->installEventFilter(new SoloEleccion(cmbRuc()));
}

void frm937::cmbRuc_Click() {
    // An index of -1 means nothing is selected, as with an empty or cleared list.
    if (cmbRuc()->currentIndex() < 0)
        return;
    ProgramState& g = G();
    QLineEdit* razon = texto(QStringLiteral("txtRazon"));
    // The name is read from a fixed column of the line, at most 50 characters.
    g.gRazonSocial = cmbRuc()->currentText().mid(kInicioNombreLista, 50);
    razon->setText(g.gRazonSocial);
    g.gNumRuc = rucElegido(cmbRuc());
    if (qx::BarradeEstadoKVR* b = barra()) {
        b->setNumdoc(g.gNumRuc);
        b->setRazonsocial(razon->text().trimmed());
    }
    // Once chosen, the list shows the RUC only; the name stands in txtRazon.
    cmbRuc()->resize(disenio::px(1340), cmbRuc()->height());
    // An opened declaration's key is fixed, so only a new one is looked up.
    if (g.gModo != ModoNuevo)
        return;
    const std::optional<bool> existe =
        existeDeclaracion(g.gNumRuc, periodoTecleado(), g.gFormulario, g.gSemana, false);
    // An empty result means the lookup itself failed, which is distinct from the declaration not
    // existing.
    if (!existe) {
        falloLectura();
        return;
    }
    // If the declaration already exists, the identification tab is brought back. The period box
    // gets the focus in either case, so the period can be corrected.
    if (*existe)
        sstab1()->setCurrentIndex(0);
    mkeperiodo()->setFocus();
}

bool frm937::ValIdent(const QString& modo, QStringList* inconsistencias) {
    ProgramState& g = G();
    // With modo "0" every failure is appended to inconsistencias and checking continues, so the
    // result is false if any check failed; any other modo shows the first failure in a message
    // box, focuses its control and returns false at once.
    const bool lista = modo == QStringLiteral("0");
    bool completa = true;
    // False when checking stops: a failure shown in a message box. Listed, checking goes on.
    auto prueba = [&](bool falla, const QString& mensaje, QWidget* foco) {
        if (!falla)
            return true;
        completa = false;
        sstab1()->setCurrentIndex(0);
        if (lista) {
            if (inconsistencias)
                inconsistencias->append(mensaje);
            return true;
        }
        qx::MsgBox(mensaje, qx::mb::Critical, kCaption);
        sstab1()->setCurrentIndex(0);
        if (foco)
            foco->setFocus();
        return false;
    };
    QLineEdit* ruc = texto(QStringLiteral("txtNumRuc"));
    QLineEdit* razon = texto(QStringLiteral("txtRazon"));
    // In new mode the RUC comes from the list, so it is only checked to be present.
    if (g.gModo != ModoNuevo && !prueba(!componente().ValidaRuc(ruc->text().trimmed()),
                                        QStringLiteral("¡El RUC no es válido!"), ruc))
        return false;
    if (g.gModo == ModoNuevo &&
        !prueba(rucElegido(cmbRuc()).isEmpty(),
                QStringLiteral("¡Debe seleccionar un Contribuyente!"), cmbRuc()))
        return false;
    if (!prueba(razon->text().trimmed().isEmpty(), QStringLiteral("¡Ingrese la Razón Social!"),
                razon))
        return false;
    // An opened declaration keeps its stored period, which is not checked again.
    if (g.gModo != ModoAbrir &&
        !prueba(!componente().PeriodoEnRango(textoPeriodo(), periodo::kDesde199907,
                                             QDate::currentDate()),
                QStringLiteral("El Período tributario no es Válido"), mkeperiodo()))
        return false;
    if (rectifica()) {
        // Periods are fixed-width year-month strings, so string order is date order: "201905"
        // selects the earlier slot list.
        const bool desde2019 = !(periodoTecleado() < periodo::k201910);
        const QList<int> lista2019{0, 1, 2, 7, 8, 9, 10, 12, 15, 16, 17, 18};
        const QList<int> listaAntes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        bool alguno = false;
        for (int slot : desde2019 ? lista2019 : listaAntes)
            alguno = alguno || marcado(chkConcepto(slot));
        if (!alguno) {
            // Unlike the other checks, this failure returns false even in list mode, after the
            // message is appended.
            prueba(true, QStringLiteral("Ingrese el concepto que rectifica"), nullptr);
            return false;
        }
    }
    return completa;
}

// Checks a new declaration's key once more before its period is accepted, and then the week
// against the month. Only when every check passes does it store the key and load the rates.
bool frm937::ValidaSemana() {
    ProgramState& g = G();
    auto falla = [this](const QString& mensaje, QWidget* foco) {
        sstab1()->setCurrentIndex(0);
        qx::MsgBox(mensaje, qx::mb::Critical, kCaption);
        if (foco && foco->isEnabled())
            foco->setFocus();
        return false;
    };
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    const bool nuevo = g.gModo == ModoNuevo;
    // A new declaration's key is taken only once all of it is accepted.
    const QString periodo = nuevo ? periodoTecleado() : g.gPeriodo;
    const QString ruc = rucElegido(cmbRuc());
    if (nuevo) {
        if (ruc.isEmpty())
            return falla(QStringLiteral("¡Debe Seleccionar un Contribuyente!"), cmbRuc());
        if (optSemana(1)->isChecked() && semana->text().trimmed().isEmpty())
            return falla(QStringLiteral("Debe ingresar el número de semana"), semana);
        const std::optional<bool> existe =
            existeDeclaracion(ruc, periodo, g.gFormulario, g.gSemana, true);
        if (!existe)
            return falloLectura();
        if (*existe) {
            sstab1()->setCurrentIndex(0);
            const QString t = textoPeriodo().trimmed();
            if (qx::BarradeEstadoKVR* b = barra())
                b->setPeriodo_ejercicio(t.left(2) + QLatin1Char('/') + t.right(4));
            return falla(QStringLiteral("¡El formulario que desea ingresar ya existe, elija la "
                                        "opción Modificar formularios o corrija el periodo!"),
                         mkeperiodo());
        }
    }
    // toInt gives 0 for empty or non-numeric text, so the month check is skipped then.
    const int enCaja = semana->text().trimmed().toInt();
    if (enCaja > 0) {
        const std::optional<int> semanas = semanasDelMes(periodo);
        if (!semanas)
            return falloLectura();
        // One text whatever the month's count.
        if (enCaja > *semanas)
            return falla(QStringLiteral("Este período no tiene 5 semanas"), semana);
    }
    if (nuevo) {
        // Until this point gPeriodo stays empty for a new declaration, which sstab1_Click reads as
        // a key not yet accepted.
        g.gPeriodo = periodo;
        g.gNumRuc = ruc;
        if (qx::BarradeEstadoKVR* b = barra())
            b->setPeriodo_ejercicio(textoPeriodo());
        CargaTasas();
    }
    return true;
}

} // namespace qx937
