// The week of a weekly declaration (periods before 2009): the options Mensual and Semanal,
// the week box, what a week closes, and the removal of the weekly row from the debt section
// in the layout from 201910.
#include "concepts.h"
#include "eventoscontrol.h"
#include "formdesign.h"
#include "formutils.h"
#include "frm937.h"
#include "listascodigo.h"
#include "messages.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <optional>

namespace qx937 {

namespace {

// What leaving the week box does to the concepts of slots 0 to 10: whether a week keeps the
// concept, and its boxes that are emptied (with a week when it is removed, without a week when
// it has no appendix lines).
struct ConceptoSemana {
    int slot;
    bool conSemana;
    int base;
    int tributo;
};
constexpr ConceptoSemana kConceptosSemana[] = {
    {0, true, 200, 201},  {1, true, 203, 204},  {2, true, 205, 206},  {3, false, 280, 236},
    {4, false, 237, 239}, {5, false, 282, 214}, {6, false, 283, 211}, {7, true, 296, 297},
    {8, false, 209, 220}, {9, true, 0, 0},      {10, false, 0, 0},
};

// The weekly row of the debt section, and row 1 that takes its place from 201910.
constexpr int kCasillasSemanales[] = {217, 300, 301, 302, 550};
constexpr int kNumerosSemanales[] = {19, 20, 21, 78, 107};
constexpr int kCasillasFila1[] = {2010, 2040, 2060, 400, 410, 3500, 3620, 5410, 420, 430, 261, 262};
constexpr int kNumerosFila1[] = {5,  10, 11,  104, 18,  16,  264, 12,
                                 14, 17, 131, 122, 190, 199, 172, 181};

} // namespace

void frm937::conectaSemana() {
    EventosControl::instala(
        texto(QStringLiteral("txtSemana")), [this](int& k) { txtSemana_KeyPress(k); },
        [this] { txtSemana_LostFocus(); });
}

void frm937::optSemana_Click(int index) {
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    if (index == 0) {
        semana->setEnabled(false);
        ponFondo(semana, FondoCasilla::Gris);
        semana->clear();
    } else {
        semana->setEnabled(true);
        ponFondo(semana, FondoCasilla::Blanco);
        semana->setReadOnly(false);
    }
}

void frm937::txtSemana_Change() {
    ProgramState& g = G();
    QLineEdit* semana = texto(QStringLiteral("txtSemana"));
    const QString t = semana->text().trimmed();
    if (!t.isEmpty()) {
        const int valor = t.toInt();
        if (valor != 0 && valor <= 5) {
            g.gSemana = static_cast<short>(valor);
            // No gaming in a weekly declaration.
            DesLoteria();
            DesHipicos();
            sstab1()->setTabEnabled(4, false);
            return;
        }
        // Emptying the box runs this again for the empty text.
        g.gSemana = 0;
        semana->clear();
        return;
    }
    g.gSemana = 0;
    if (rectifica()) {
        if (marcado(chkConcepto(9))) {
            sstab1()->setTabEnabled(4, true);
            HabLoteria();
        }
        if (marcado(chkConcepto(10))) {
            sstab1()->setTabEnabled(4, true);
            HabHipicos();
        }
    } else {
        sstab1()->setTabEnabled(4, true);
        HabLoteria();
        HabHipicos();
    }
}

void frm937::txtSemana_KeyPress(int& KeyAscii) {
    if (FiltraTecla(KeyAscii, 0) && rectifica()) {
        for (int slot = 0; slot <= 12; ++slot) {
            if (!marcado(chkConcepto(slot)) || rectificableConSemana(slot))
                continue;
            qx::MsgBox(QStringLiteral("No puede rectificar ") +
                           modelo_.formulario().aConcepto.at(slot) +
                           QStringLiteral(" si especifica la semana"),
                       qx::mb::Information, kCaption);
            KeyAscii = 0;
            return;
        }
    }
    modelo_.setModificado(true);
}

void frm937::txtSemana_LostFocus() {
    ProgramState& g = G();
    if (g.gCargando || g.gModo != ModoNuevo)
        return;
    const bool conSemana = semanaEscrita();
    const bool amending = rectifica();
    if (conSemana)
        sstab1()->setTabEnabled(4, false);
    else
        ActualizaReg();
    for (const ConceptoSemana& c : kConceptosSemana) {
        const int j = c.slot + 1;
        const ConceptoDef* concepto = conceptoPorSlot(Regimen::Antes201910, c.slot);
        // The gaming concepts have no appendix lines: their columns follow their own boxes.
        const bool conLineas = !concepto->codigos.empty();
        const QString codigo = QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
        const bool elegido = !amending || marcado(chkConcepto(c.slot));
        auto vacia = [&] {
            for (int n : {c.base, c.tributo})
                if (n)
                    BorraCas(n);
        };
        auto tieneLineas = [&]() -> std::optional<bool> {
            const ConsultaSql filtro = condicionCodigos(concepto->codigos);
            const QVariant uno = g.gBase->scalar(
                QStringLiteral("SELECT 1 FROM tmpapendices WHERE ") + filtro.sql, filtro.binds);
            if (!g.gBase->ok()) {
                MuestraErrorSQL(g.gBase->lastError());
                return std::nullopt;
            }
            return !uno.isNull();
        };

        if (!conSemana)
            sstab1()->setTabEnabled(4, true);
        if (conSemana && !c.conSemana) {
            if (conLineas)
                ActualizaMontos(codigo);
            DesDeuda(j);
            vacia();
            continue;
        }
        if (!elegido || !conLineas)
            continue;
        const std::optional<bool> lineas = tieneLineas();
        if (!lineas)
            return;
        if (*lineas) {
            HabDeuda(j);
        } else if (!conSemana) {
            DesDeuda(j);
            vacia();
        }
        ActualizaMontos(codigo);
    }
    if (conSemana)
        ActualizaReg();
}

void frm937::EliminaSemanas() {
    using disenio::px;
    using namespace geometria_deuda;
    for (int n : kCasillasSemanales)
        modelo_.setVisible(n, false);
    for (int i : kNumerosSemanales)
        lblnum(i)->hide();
    etiqueta(QStringLiteral("lblRubro_26"))->hide();
    QLabel* titulo = etiqueta(QStringLiteral("lblRubro_25"));
    titulo->move(titulo->x(), px(kTituloFila1Top2019));
    for (int n : kCasillasFila1)
        txtvalor(n)->move(txtvalor(n)->x(), px(kFila1Top2019));
    for (int i : kNumerosFila1)
        lblnum(i)->move(lblnum(i)->x(), px(kFila1Top2019));
}

} // namespace qx937
