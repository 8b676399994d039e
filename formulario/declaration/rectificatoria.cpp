// The amending option, the concept check boxes and the stored header of the declaration.
#include "concepts.h"
#include "formadepago.h"
#include "frm937.h"
#include "messages.h"
#include "periodos.h"
#include "programstate.h"
#include "utilitarios.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

namespace qx937 {

using namespace periodo;

namespace {

// Slots of the concept check boxes that exist (13 and 14 do not).
constexpr int kSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18};
// From 201910 the characters of box 871 stand for these slots, in this order.
constexpr int kSlots871Desde2019[] = {0, 1, 2, 15, 16, 12, 8, 7, 17, 18, 9, 10};

// Maps a stored digit to a check state: 0 is unchecked, 1 checked and 2 partial. Any other value
// leaves the box as it is.
void marcaEstado(QCheckBox* c, int valor) {
    switch (valor) {
    case 0:
        c->setCheckState(Qt::Unchecked);
        break;
    case 1:
        c->setCheckState(Qt::Checked);
        break;
    case 2:
        c->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        break; // a check box holds no other value
    }
}

} // namespace

// Loads the payment block from the stored declaration: the amount from box 598, then cheque, bank
// and cheque number, plus the order number once sent. A read error returns what falloLectura
// gives. A missing header row is no error and returns true.
bool frm937::CargarCab() {
    ProgramState& g = G();
    qx::Database& db = *g.gBase;
    qx::FormaDePagoKVR* pago = FormaDePagoKVR1();
    const bool enviada = g.gEnviada;

    QSqlQuery q =
        leeDeclaracion(QStringLiteral("i_valor"), QStringLiteral("DET"), QStringLiteral("HDET"),
                       g.gPeriodo, false, QStringLiteral(" AND casilla = '598'"));
    if (!db.ok())
        return falloLectura();
    pago->setImporte(q.next() ? q.value(0).toString() : QString());

    // norden is selected only for a sent declaration, so column 3 is read only then.
    q = leeDeclaracion(enviada ? QStringLiteral("cheque, bcolibrad, nrocheque, norden")
                               : QStringLiteral("cheque, bcolibrad, nrocheque"),
                       QStringLiteral("CAB"), QStringLiteral("HCAB"), g.gPeriodo, true);
    if (!db.ok())
        return falloLectura();
    if (!q.next())
        return true;
    const QSqlRecord fila = q.record();
    if (enviada) {
        const QVariant norden = fila.value(3);
        // A positive order number goes through RellenaIzquierda with width 8 and "0". Zero, a
        // negative value or null shows "0".
        texto(QStringLiteral("txtOrden"))
            ->setText(norden.toLongLong() > 0
                          ? componente().RellenaIzquierda(norden.toString(), 8, QStringLiteral("0"))
                          : QStringLiteral("0"));
    }
    // numcheque is read before it is overwritten below, so a cheque number already in the payment
    // control also selects payment form "C".
    if (!(fila.value(0).toString().trimmed().isEmpty() && pago->numcheque().trimmed().isEmpty()))
        pago->setFormapago(QStringLiteral("C"));
    pago->setBanco(fila.value(1).toString().trimmed());
    pago->setNumcheque(fila.value(2).toString().trimmed());
    return true;
}

void frm937::ActivaBotonesForm(const QString& NumCas, const QString& valor) {
    // Only box 871 drives the concept boxes; its value "0" means an original declaration.
    if (NumCas != QStringLiteral("871"))
        return;
    if (valor == QStringLiteral("0")) {
        optRectifica(0)->setChecked(true);
        return;
    }
    const QString& periodo = G().gPeriodo;
    if (periodo < k201910) {
        // Before 201910, character k sets slot k - 1 from its digit, and a non-digit counts as 0.
        // From 201001, character 14 sets slot 8; before that it points at slot 13, which has no
        // box and is skipped. For example, "10020" checks slot 0 and half-checks slot 3.
        for (int k = 1; k <= valor.size(); ++k) {
            const int digito = valor.at(k - 1).isDigit() ? valor.at(k - 1).digitValue() : 0;
            const int slot = k == 14 && periodo >= k201001 ? 8 : k - 1;
            if (QCheckBox* c = chkConcepto(slot))
                marcaEstado(c, digito);
        }
    } else {
        // From 201910 the first 12 characters map through the slot table, and only '1' checks a
        // box; other characters leave it untouched. For example, "100000000001" checks slots 0 and
        // 10.
        for (int i = 0; i < 12 && i < valor.size(); ++i)
            if (valor.at(i) == QLatin1Char('1'))
                chkConcepto(kSlots871Desde2019[i])->setCheckState(Qt::Checked);
    }
    optRectifica(1)->setChecked(true);
}

void frm937::optRectifica_Click(int index) {
    ProgramState& g = G();
    modelo_.setModificado(true);
    const QString clave = periodoTecleado();
    // The old regime applies only to a typed period before 201910; an empty typed period takes the
    // new regime.
    const bool antes = !clave.isEmpty() && clave < k201910;
    auto enRango = [this](const char* desde) {
        return componente().PeriodoEnRango(textoPeriodo(), QString::fromLatin1(desde),
                                           QDate::currentDate());
    };
    auto apaga = [this](int slot) {
        chkConcepto(slot)->setCheckState(Qt::Unchecked);
        chkConcepto(slot)->setEnabled(false);
    };
    QTabWidget* apendice4 = SSTab2();

    if (index == 1) {
        // The notice is skipped while a declaration is being loaded.
        if (!g.gCargando)
            qx::MsgBox(QStringLiteral("Para rectificar o sustituir debe haber presentado "
                                      "previamente una declaración.\n"
                                      "Recuerde que solo debe consignar información en todas "
                                      "las casillas asociadas a los tributos que esta "
                                      "rectificando, inclusive en las de determinación de la "
                                      "deuda"),
                       qx::mb::Exclamation | qx::mb::OKOnly, kCaption);
        if (!antes) {
            for (int slot : kSlots)
                chkConcepto(slot)->setEnabled(true);
            return;
        }
        for (int slot : {0, 1, 2, 3, 4, 6, 9, 10})
            chkConcepto(slot)->setEnabled(true);
        enRango("08/2000") ? apaga(5) : chkConcepto(5)->setEnabled(true);
        enRango("07/2003") ? apaga(7) : chkConcepto(7)->setEnabled(true);
        // The declaration's period, typed until its key is accepted, as in the period entry:
        // a new declaration from 201001 may amend its cigarettes.
        enRango("03/2003") && periodoReglas() < k201001 ? apaga(8)
                                                        : chkConcepto(8)->setEnabled(true);
        // Slot 11 needs a period from 03/2003 and a key before 201907, the span of the
        // retail-price page.
        chkConcepto(11)->setEnabled(enRango("03/2003") && clave < k201907);
        chkConcepto(12)->setEnabled(enRango("07/2004"));
        if (clave >= k201907)
            apendice4->setTabEnabled(2, false);
        return;
    }

    const bool sinSemana = !semanaEscrita();
    // For the original option, the boxes are cleared and disabled. The old regime stops at slot 12
    // because the slots are in ascending order. Each slot up to 12 re-enables debt row slot + 1.
    for (int slot : kSlots) {
        if (antes && slot > 12)
            break;
        apaga(slot);
        if (slot <= 12)
            HabDeuda(slot + 1);
    }
    if (antes) {
        for (int tab : {1, 2, 4})
            sstab1()->setTabEnabled(tab, true);
        if (sinSemana) {
            // Kept as the program always did it: tab 3 is hidden in this regime, and the
            // gaming tab 4 was enabled above whatever the week.
            sstab1()->setTabEnabled(3, true);
            HabHipicos();
            HabLoteria();
        }
        for (int tab = 0; tab < 3; ++tab)
            apendice4->setTabEnabled(tab, true);
        if (clave >= k201907)
            apendice4->setTabEnabled(2, false);
        return;
    }
    // In the new regime, main tabs 1 to 5 and every tab of the four 2019 tab widgets are enabled.
    for (int tab = 1; tab <= 5; ++tab)
        sstab1()->setTabEnabled(tab, true);
    HabHipicos();
    HabLoteria();
    for (const char* nombre : {"SSTab2019", "SSTab2019A", "SSTab2019B", "SSTab2019D"}) {
        QTabWidget* t = control<QTabWidget>(QString::fromLatin1(nombre));
        for (int i = 0; i < t->count(); ++i)
            t->setTabEnabled(i, true);
    }
}

void frm937::chkConcepto_Click(int index) {
    ProgramState& g = G();
    // The new rules apply when either the typed or the stored period is 201910 or later.
    const bool desde2019 = !(periodoTecleado() < k201910) || !(g.gPeriodo < k201910);
    if (desde2019) {
        HabilitoTabs_2019();
        DeshabilitoTabs_2019();
    } else {
        HabilitoTabs();
        DeshabilitoTabs();
    }
    QCheckBox* c = chkConcepto(index);
    // A concept that cannot be amended with a week is unchecked again when a week is typed.
    if (!rectificableConSemana(index) && marcado(c) && semanaEscrita()) {
        qx::MsgBox(QStringLiteral("No puede rectificar este concepto si especifica la semana"),
                   qx::mb::Information, kCaption);
        c->setCheckState(Qt::Unchecked);
    }
    // While loading, only the tabs and the week rule are applied, and the recalculations below are
    // skipped.
    if (g.gCargando)
        return;
    const bool apendice3 = marcado(chkConcepto(0));
    if (desde2019) {
        if (apendice3)
            HabDeuda_2019(1);
    } else {
        if (apendice3)
            HabDeuda(1);
        ActualizaMontos(QStringLiteral("01"));
    }
    if (!apendice3 && rectifica()) {
        // With slot 0 unchecked, an amending form clears boxes 200 and 201, the base and tribute
        // boxes the week rules list for slot 0.
        BorraCas(200);
        BorraCas(201);
    }
    ActualizaReg();
    CalcularImporteTotal();
    desde2019 ? CalcularAlvalor_2019() : CalcularAlvalor();
}

void frm937::ActualizaRectificaAlvalor() {
    // Before 201910, a non-amending form does nothing, and an amending one walks its concepts with
    // recorreConceptos(false).
    if (!(periodoReglas() < k201910)) {
        if (rectifica()) {
            ActualizaReg(); // counts nothing from 201910: the group totals do that work
            CalcularImporteTotal();
            CalcularAlvalor_2019();
        }
        return;
    }
    if (!rectifica())
        return;
    recorreConceptos(false);
}

} // namespace qx937
