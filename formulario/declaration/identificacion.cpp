// The identification of the declaration: the controls of the key for the open mode, the
// taxpayer choice, and the least of the key checks that the tab change and the commands
// rely on (their inconsistency-file mode comes with the whole-declaration validation).
#include "frm937.h"
#include "lookups.h"
#include "messages.h"
#include "paramcatalog.h"
#include "periodos.h"
#include "programstate.h"
#include "statusbar.h"
#include "utilitarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace qx937 {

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
        mkeperiodo()->setText(g.gPeriodo.right(2) + QLatin1Char('/') + g.gPeriodo.left(4));
        razon->setText(g.gRazonSocial);
        ruc->show();
        semana->setText(QString::number(g.gSemana));
        optSemana(g.gSemana <= 0 ? 0 : 1)->setChecked(true);
        optSemana(0)->setEnabled(false);
        optSemana(1)->setEnabled(false);
        semana->setEnabled(false);
    }
}

void frm937::cmbRuc_Click() {
    if (cmbRuc()->currentIndex() < 0)
        return;
    ProgramState& g = G();
    const QString linea = cmbRuc()->currentText();
    g.gNumRuc = linea.left(kAnchoNumeroLista).trimmed();
    g.gRazonSocial = linea.mid(kInicioNombreLista, 50);
    texto(QStringLiteral("txtRazon"))->setText(g.gRazonSocial.trimmed());
    if (qx::BarradeEstadoKVR* b = barra()) {
        b->setNumdoc(g.gNumRuc);
        b->setRazonsocial(g.gRazonSocial);
    }
}

bool frm937::ValIdent(const QString& modo) {
    ProgramState& g = G();
    const bool avisa = modo != QStringLiteral("0");
    bool completa = true;
    // False when checking must stop: a failure shown in a message box.
    auto prueba = [&](bool falla, const QString& mensaje, QWidget* foco) {
        if (!falla)
            return true;
        completa = false;
        if (!avisa)
            return true;
        sstab1()->setCurrentIndex(0);
        qx::MsgBox(mensaje, qx::mb::Critical, kCaption);
        sstab1()->setCurrentIndex(0);
        if (foco)
            foco->setFocus();
        return false;
    };
    QLineEdit* ruc = texto(QStringLiteral("txtNumRuc"));
    if (g.gModo != ModoNuevo &&
        !prueba(!componente().ValidaRuc(ruc->text()), QStringLiteral("¡El RUC no es válido!"), ruc))
        return false;
    if (g.gModo == ModoNuevo &&
        !prueba(cmbRuc()->currentIndex() < 0, QStringLiteral("¡Debe seleccionar un Contribuyente!"),
                cmbRuc()))
        return false;
    if (!prueba(texto(QStringLiteral("txtRazon"))->text().trimmed().isEmpty(),
                QStringLiteral("¡Ingrese la Razón Social!"), nullptr))
        return false;
    if (g.gModo != ModoAbrir &&
        !prueba(!componente().PeriodoEnRango(textoPeriodo(), QStringLiteral("07/1999"),
                                             QDate::currentDate()),
                QStringLiteral("El Período tributario no es Válido"), mkeperiodo()))
        return false;
    if (rectifica()) {
        const bool desde2019 = !(periodoTecleado() < periodo::k201910);
        const QList<int> lista = desde2019 ? QList<int>{0, 1, 2, 7, 8, 9, 10, 12, 15, 16, 17, 18}
                                           : QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        bool alguno = false;
        for (int slot : lista)
            alguno = alguno || marcado(chkConcepto(slot));
        if (!prueba(!alguno, QStringLiteral("Ingrese el concepto que rectifica"), nullptr))
            return false;
    }
    return completa;
}

bool frm937::ValidaSemana() {
    ProgramState& g = G();
    auto falla = [](const QString& mensaje, QWidget* foco) {
        qx::MsgBox(mensaje, qx::mb::Critical, kCaption);
        if (foco)
            foco->setFocus();
        return false;
    };
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    const bool nuevo = g.gModo == ModoNuevo;
    // A new declaration's key is taken only once all of it is accepted.
    const QString periodo = nuevo ? periodoTecleado() : g.gPeriodo;
    const QString ruc = cmbRuc()->currentText().left(kAnchoNumeroLista).trimmed();
    if (nuevo) {
        if (cmbRuc()->currentIndex() < 0)
            return falla(QStringLiteral("¡Debe Seleccionar un Contribuyente!"), cmbRuc());
        if (optSemana(1)->isChecked() && semana->text().trimmed().isEmpty())
            return falla(QStringLiteral("Debe ingresar el número de semana"), semana);
        const QVariant existe = g.gBase->scalar(
            QStringLiteral("SELECT 1 FROM CAB WHERE doc_id_d = ? AND periodo = ? AND "
                           "formulario = ? AND semana = ? AND tip_doc_d = 6"),
            {ruc, periodo, g.gFormulario, g.gSemana});
        if (!g.gBase->ok())
            return falloLectura();
        if (!existe.isNull()) {
            sstab1()->setCurrentIndex(0);
            if (qx::BarradeEstadoKVR* b = barra())
                b->setPeriodo_ejercicio(textoPeriodo());
            return falla(QStringLiteral("¡El formulario que desea ingresar ya existe, elija la "
                                        "opción Modificar formularios o corrija el periodo!"),
                         mkeperiodo());
        }
    }
    const int mes = periodo.mid(4, 2).toInt();
    if (g.gSemana > 0 && mes >= 1 && mes <= 12) {
        const qxparam::Field semanasDelMes = qxparam::weeks::month(mes);
        bool leido = false;
        const int semanas = BuscaParam(qxparam::kWeeksPerMonth, periodo.left(4),
                                       semanasDelMes.length, semanasDelMes.start, &leido)
                                .toInt();
        // The week could not be checked: the error has been shown.
        if (!leido)
            return false;
        if (g.gSemana > semanas)
            return falla(QStringLiteral("Este período no tiene 5 semanas"), semana);
    }
    if (nuevo) {
        g.gPeriodo = periodo;
        // Rates that could not be read leave the key not accepted.
        if (!CargaTasas()) {
            g.gPeriodo.clear();
            return false;
        }
        g.gNumRuc = ruc;
        if (qx::BarradeEstadoKVR* b = barra())
            b->setPeriodo_ejercicio(textoPeriodo());
    }
    return true;
}

} // namespace qx937
