// The period box: the range check of a typed period and the rules that follow the period
// (the weekly option, the rows and columns of some periods, the amended concepts a period
// allows) and, while a new declaration's key is not accepted, the layout of its regime.
#include "eventoscontrol.h"
#include "formutils.h"
#include "frm937.h"
#include "layoutperiodo.h"
#include "lookups.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace qx937 {

using namespace periodo;

void frm937::conectaPeriodo() {
    EventosControl::instala(
        mkeperiodo(), [this](int& k) { mkeperiodo_KeyPress(k); },
        [this] { mkeperiodo_LostFocus(); });
}

// A '_' in the box text marks a position not yet typed; when none is left, the period is complete.
bool frm937::periodoCompleto() const {
    return !textoPeriodo().contains(QLatin1Char('_'));
}

// The stored period wins once it is set or when not creating. A new declaration uses the typed
// period only when it is complete. The empty result compares below every threshold, so the older
// rules apply.
QString frm937::periodoReglas() const {
    const ProgramState& g = G();
    if (!g.gPeriodo.isEmpty() || g.gModo != ModoNuevo)
        return g.gPeriodo;
    return periodoCompleto() ? periodoTecleado() : QString();
}

void frm937::mkeperiodo_Change() {
    ProgramState& g = G();
    const QString escrito = textoPeriodo();
    const QString T = periodoTecleado();
    const bool completo = periodoCompleto();
    const QDate hoy = QDate::currentDate();
    auto enRango = [&](const QString& desde) {
        return componente().PeriodoEnRango(escrito, desde, hoy);
    };

    if (completo) {
        // Opening skips the range check. An out-of-range period jumps to the first tab and returns
        // before the layouts, the concepts and the modified flag.
        if (g.gModo != ModoAbrir && !enRango(kDesde199907)) {
            sstab1()->setCurrentIndex(0);
            qx::MsgBox(QStringLiteral("¡El Periodo tributario no es válido!"), qx::mb::Critical,
                       kCaption);
            return;
        }
        // Weekly filing ends with 2008.
        if (T < k200901) {
            optSemana(1)->setEnabled(true);
        } else {
            // From 200901 the form is forced to monthly, and the week box is emptied and locked.
            optSemana(0)->setChecked(true);
            optSemana(1)->setChecked(false);
            optSemana(1)->setEnabled(false);
            QLineEdit* semana = texto(QStringLiteral("txtSemana"));
            semana->setEnabled(false);
            ponFondo(semana, FondoCasilla::Gris);
            semana->clear();
        }
        layout::filasAlValor(*this, T);
        layout::columnaCigarros(*this, T, periodoReglas());
    } else {
        // While the period is incomplete, only the rates are reloaded, and they follow the stored
        // period.
        CargaTasas();
    }

    // The amended concepts that the period allows, in this order.
    if (rectifica()) {
        const QString p = periodoReglas();
        auto habilita = [this](int slot) { chkConcepto(slot)->setEnabled(true); };
        auto apaga = [this](int slot) {
            chkConcepto(slot)->setEnabled(false);
            chkConcepto(slot)->setCheckState(Qt::Unchecked);
        };
        enRango(kDesde200303) ? habilita(11) : apaga(11);
        if (p < k201910)
            enRango(kDesde200008) ? apaga(5) : habilita(5);
        // Slot 8 is disabled only when all three hold: from 03/2003, typed before 201910 and
        // ruling period before 201001. For example, 200512 typed and ruling disables it.
        if (!enRango(kDesde200303) || !(T < k201910) || !(p < k201001))
            habilita(8);
        else
            apaga(8);
        if (p < k201910) {
            // Slot 7 is enabled before 07/2003. After that it is disabled only for a typed period
            // before 201910, and otherwise left as it was.
            if (!enRango(kDesde200307))
                habilita(7);
            else if (T < k201910)
                apaga(7);
        }
    }

    if (completo) {
        layout::titulosEspecifico(*this, T, periodoReglas());
        // A new declaration not yet stored refreshes its rates and personalisation on every
        // complete period.
        if (g.gPeriodo.isEmpty() && g.gModo == ModoNuevo) {
            CargaTasas();
            PersonalizaPI(T);
        }
    }
    modelo_.setModificado(true);
}

void frm937::mkeperiodo_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13)
        EnviaTab(QStringLiteral("TAB"));
    modelo_.setModificado(true);
}

// Here the rates and personalisation follow the typed text even when the period is incomplete.
void frm937::mkeperiodo_LostFocus() {
    mkeperiodo_Change();
    CargaTasas();
    PersonalizaPI(periodoTecleado());
}

} // namespace qx937
