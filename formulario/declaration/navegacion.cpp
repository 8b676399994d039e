// The tab navigation of the declaration form: leaving the identification checks and then
// locks the declaration's key; entering a page brings it up to date (tabs of the amended
// concepts, grids, gaming boxes, debt columns, the retail-price page, the headings of the
// regime). Setting the current tab from code runs it too, so it may run inside itself.
#include "formdesign.h"
#include "frm937.h"
#include "layoutperiodo.h"
#include "lookups.h"
#include "periodos.h"
#include "programstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace qx937 {

using namespace periodo;

namespace {

// Nested runs beyond this depth return at once: the form's own runs never go past two.
constexpr int kProfundidadMaxima = 3;

const char* const kHelpContextID = "HelpContextID";

void ayuda(QWidget* w, int id) {
    w->setProperty(kHelpContextID, id);
}

// Sub-pages of SSTab2019: the control that holds each and its pages.
struct Subpagina2019 {
    const char* control;
    int paginas;
};
constexpr Subpagina2019 kSubpaginas2019[] = {
    {"SSTab2019A", 4}, {"SSTab2019B", 3}, {"SSTab2019D", 2}};

// Help ids of the sub-pages.
constexpr int kAyudaSSTab2[] = {1024, 1026, 1029};
constexpr std::pair<const char*, int> kAyudaSubtabs[] = {
    {"SSTab2019A", 1024}, {"SSTab2019B", 1026}, {"SSTab2019D", 1029}};

// When the sub-page shown in SSTab2 is disabled, the others are tried in this order.
constexpr int kOtrasPaginas[3][2] = {{1, 2}, {0, 2}, {0, 1}};

} // namespace

void frm937::conectaNavegacion() {
    // The tab shown before, as the tab control holds it now: a change undone inside the
    // change (the period box's check brings tab 0 back) is no change.
    auto previo = std::make_shared<int>(sstab1()->currentIndex());
    connect(sstab1(), &QTabWidget::currentChanged, this, [this, previo] {
        QTabWidget* tabs = sstab1();
        const int actual = tabs->currentIndex();
        if (actual == *previo)
            return;
        // The keyboard can land on the page of the other regime, which is hidden: the next
        // page shown in the same direction is meant.
        if (!tabs->isTabVisible(actual)) {
            const int paso = actual > *previo ? 1 : -1;
            int i = actual + paso;
            while (i > 0 && i < tabs->count() - 1 && !tabs->isTabVisible(i))
                i += paso;
            tabs->setCurrentIndex(tabs->isTabVisible(i) ? i : *previo);
            return;
        }
        const int anterior = *previo;
        *previo = actual;
        sstab1_Click(anterior);
    });
    connect(SSTab2(), &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina >= 0 && pagina < 3)
            ayuda(SSTab2(), kAyudaSSTab2[pagina]);
    });
    for (auto [nombre, id] : kAyudaSubtabs) {
        QTabWidget* t = control<QTabWidget>(QString::fromLatin1(nombre));
        connect(t, &QTabWidget::currentChanged, this, [t, id] { ayuda(t, id); });
    }
}

void frm937::sstab1_Click(int previousTab) {
    ProgramState& g = G();
    EstadoFormulario& f = modelo_.formulario();
    if (g.gEnviada || profundidadTabs_ >= kProfundidadMaxima)
        return;
    const bool anidada = profundidadTabs_ > 0;
    ++profundidadTabs_;
    const int corrida = ++corridasTabs_;
    struct Salida {
        int& profundidad;
        ~Salida() { --profundidad; }
    } salida{profundidadTabs_};
    // A run inside this one has already brought the page it left shown up to date.
    auto otraCorrida = [&] { return corridasTabs_ != corrida; };

    // The period typed so far decides the layout until the key is accepted; a nested run
    // leaves that to the run it is part of.
    if (g.gPeriodo.isEmpty() && g.gModo == ModoNuevo && !anidada) {
        mkeperiodo_Change();
        CargaTasas();
        PersonalizaPI(periodoTecleado());
        if (otraCorrida() && (previousTab != 0 || sstab1()->currentIndex() == 0))
            return;
    }

    // Leaving the identification: the key must be complete and new; then it is locked.
    if (previousTab == 0) {
        if (!ValIdent(QStringLiteral("1")))
            return;
        if (!ValidaSemana()) {
            sstab1()->setCurrentIndex(0);
            return;
        }
        if (f.bCabeceraEditable) {
            f.bCabeceraEditable = false;
            mkeperiodo()->setEnabled(false);
            cmbRuc()->setEnabled(false);
            optSemana(0)->setEnabled(false);
            optSemana(1)->setEnabled(false);
        }
        if (otraCorrida())
            return;
    }

    const QString periodo = periodoReglas();
    const bool antes = layout::antesDe2019(periodo);
    const bool amending = rectifica();

    // Tabs of the amended concepts.
    if (amending) {
        if (antes) {
            HabilitoTabs();
            DeshabilitoTabs();
        } else {
            HabilitoTabs_2019();
            DeshabilitoTabs_2019();
        }
        bool otro = false;
        for (int slot = 1; slot <= 8; ++slot)
            otro = otro || marcado(chkConcepto(slot));
        if (marcado(chkConcepto(11)) && !otro)
            SSTab2()->setCurrentIndex(2);
    } else {
        antes ? HabilitoTabs() : HabilitoTabs_2019();
    }
    if (otraCorrida())
        return;

    // The page now shown.
    const int actual = sstab1()->currentIndex();
    switch (actual) {
    case 0:
        ayuda(sstab1(), 1018);
        break;
    case 1:
        ayuda(sstab1(), 1022);
        if (previousTab == 0 && marcado(chkConcepto(0)))
            antes ? RefrescarGrid() : RefrescarGrid_2019(1, QString());
        if (amending)
            ActualizaRectificaAlvalor();
        break;
    case 2:
        if (amending)
            ActualizaRectificaAlvalor();
        ayuda(sstab1(), 1024);
        if (SSTab2()->isTabEnabled(0)) {
            g.gTipoApendice[0] = QStringLiteral("2");
            RefrescarGrid();
            ayuda(sstab1(), 1024);
        } else if (SSTab2()->isTabEnabled(1)) {
            g.gTipoApendice[0] = QStringLiteral("3");
            RefrescarGrid();
            ayuda(sstab1(), 1026);
        }
        break;
    case 3:
        if (amending) {
            ActualizaRectificaAlvalor();
            primeraSubpagina2019();
        }
        break;
    case 4:
        if (amending)
            ActualizaRectificaAlvalor();
        ayuda(sstab1(), 1036);
        if (amending) {
            marcado(chkConcepto(9)) ? HabLoteria() : DesLoteria();
            marcado(chkConcepto(10)) ? HabHipicos() : DesHipicos();
        }
        break;
    case 5:
        if (amending)
            ActualizaRectificaAlvalor();
        EstadoDeuda();
        ayuda(sstab1(), 1016);
        if (!(periodo < k201910))
            layout::titulosLiteralB(*this);
        break;
    default:
        break;
    }

    // The retail-price page, and box 550 of its weekly payments.
    if (!(periodo < k200303) && periodo < k201907) {
        const bool precioVenta = !amending || marcado(chkConcepto(11));
        if (precioVenta) {
            SSTab2()->setTabEnabled(2, true);
            if (actual == 5)
                Activo550() ? Habcasilla(550) : Descasilla(550);
        }
    } else {
        SSTab2()->setTabEnabled(2, false);
    }

    // An amended declaration shows an enabled sub-page of SSTab2.
    QTabWidget* ap4 = SSTab2();
    const int sub = ap4->currentIndex();
    if (amending && sub >= 0 && sub < 3 && !ap4->isTabEnabled(sub))
        for (int otra : kOtrasPaginas[sub])
            if (ap4->isTabEnabled(otra)) {
                ap4->setCurrentIndex(otra);
                break;
            }

    layout::deudaDelPeriodo(*this, periodo);
}

void frm937::primeraSubpagina2019() {
    QTabWidget* ap4 = control<QTabWidget>(QStringLiteral("SSTab2019"));
    for (int pagina = 0; pagina < 3; ++pagina) {
        const Subpagina2019& s = kSubpaginas2019[pagina];
        QTabWidget* sub = control<QTabWidget>(QString::fromLatin1(s.control));
        for (int i = 0; i < s.paginas; ++i)
            if (sub->isTabEnabled(i)) {
                sub->setCurrentIndex(i);
                ap4->setEnabled(true);
                ap4->setCurrentIndex(pagina);
                return;
            }
        ap4->setTabEnabled(pagina, false);
    }
}

} // namespace qx937
