// The debt columns, the pages of the amended concepts and the paging of the debt section:
// the form's side of debtcolumns.h, amendedtabs.h and debtpaging.h.
#include "debtcolumns.h"
#include "formdesign.h"
#include "frm937.h"
#include "programstate.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

namespace qx937 {

namespace {

constexpr int kPaginaDeuda = 5;

int valorMarca(const QCheckBox* c) {
    if (!c)
        return 0;
    switch (c->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

} // namespace

void frm937::Habcasilla(int casilla) {
    qx937::Habcasilla(modelo_, casilla);
}
void frm937::Descasilla(int casilla) {
    qx937::Descasilla(modelo_, casilla);
}
void frm937::BorraCas(int casilla) {
    qx937::BorraCas(modelo_, casilla);
}
void frm937::HabDeuda(int j) {
    qx937::HabDeuda(modelo_, j);
}
void frm937::DesDeuda(int j) {
    qx937::DesDeuda(modelo_, j);
}
void frm937::HabDeuda_2019(int j) {
    qx937::HabDeuda_2019(modelo_, j);
}
void frm937::DesDeuda_2019(int j) {
    qx937::DesDeuda_2019(modelo_, j);
}
void frm937::HabLoteria() {
    qx937::HabLoteria(modelo_);
}
void frm937::DesLoteria() {
    qx937::DesLoteria(modelo_);
}
void frm937::HabHipicos() {
    qx937::HabHipicos(modelo_);
}
void frm937::DesHipicos() {
    qx937::DesHipicos(modelo_);
}

void frm937::EstadoDeuda() {
    // only "&No" selected makes a declaration that amends nothing
    qx937::EstadoDeuda(modelo_, !optRectifica(0)->isChecked(), valoresConcepto());
}

MarcasConcepto frm937::valoresConcepto() const {
    MarcasConcepto m{};
    for (int slot = 0; slot < static_cast<int>(m.size()); ++slot)
        m[slot] = valorMarca(chkConcepto(slot));
    return m;
}

// ---- Pages of the amended concepts ------------------------------------------------------

EstadoPestanas frm937::leePestanas() const {
    EstadoPestanas e;
    for (const ControlPestanas& c : kControlesPestanas) {
        const QTabWidget* t = control<QTabWidget>(QString::fromLatin1(c.nombre));
        if (!t)
            continue;
        for (int i = 0; i < c.paginas && i < t->count(); ++i)
            e.habilita(c.control, i, t->isTabEnabled(i));
        e.selecciona(c.control, t->currentIndex());
    }
    return e;
}

void frm937::aplicaPestanas(const EstadoPestanas& e) {
    for (const ControlPestanas& c : kControlesPestanas) {
        QTabWidget* t = control<QTabWidget>(QString::fromLatin1(c.nombre));
        if (!t)
            continue;
        const int mostrada = t->currentIndex();
        {
            // A disabled page may stay the one shown, as the procedures expect; the tab bar
            // would move off it by itself, so it is put back unnoticed.
            const QSignalBlocker quieto(t);
            for (int i = 0; i < c.paginas && i < t->count(); ++i)
                if (t->isTabEnabled(i) != e.habilitada(c.control, i))
                    t->setTabEnabled(i, e.habilitada(c.control, i));
            if (t->currentIndex() != mostrada)
                t->setCurrentIndex(mostrada);
        }
        if (e.seleccionada(c.control) != mostrada)
            t->setCurrentIndex(e.seleccionada(c.control));
    }
}

void frm937::HabilitoTabs() {
    aplicaPestanas(qx937::HabilitoTabs(leePestanas(), valoresConcepto()));
}
void frm937::DeshabilitoTabs() {
    aplicaPestanas(qx937::DeshabilitoTabs(leePestanas(), valoresConcepto()));
}
void frm937::HabilitoTabs_2019() {
    aplicaPestanas(qx937::HabilitoTabs_2019(leePestanas(), valoresConcepto()));
}
void frm937::DeshabilitoTabs_2019() {
    aplicaPestanas(qx937::DeshabilitoTabs_2019(leePestanas(), valoresConcepto()));
}

// ---- Paging of the debt section ---------------------------------------------------------

void frm937::conectaDeuda() {
    // tracking on: the value changes while the thumb is dragged too
    connect(hsDeuda(), &QScrollBar::valueChanged, this, &frm937::hsDeuda_Change);
    // the range follows the regime before the section can be seen
    connect(sstab1(), &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == kPaginaDeuda)
            ajustaDeuda();
    });
}

void frm937::ajustaDeuda() {
    // lowering the maximum may move the value, which shows its columns
    hsDeuda()->setMaximum(maximoDeuda(regimenPorComparacion(G().gPeriodo)));
}

void frm937::hsDeuda_Change() {
    ajustaDeuda();
    const int v = hsDeuda()->value();
    if (regimenPorComparacion(G().gPeriodo) == Regimen::Antes201910)
        Arregla(v, v + 1, v + 2);
    else
        Arregla2019(v);
}

void frm937::Arregla(int a, int b, int c) {
    muestraColumnas(qx937::Arregla(a, b, c));
}

void frm937::Arregla2019(int a) {
    muestraColumnas(qx937::Arregla2019(a));
}

void frm937::muestraColumnas(const VistaDeuda& vista) {
    const auto columna = [this](int n) {
        return control<QFrame>(QStringLiteral("fraDeuda_%1").arg(n));
    };
    for (int n = vista.primeraOculta; n <= vista.ultimaOculta; ++n)
        if (QFrame* f = columna(n)) {
            f->hide();
            f->setFrameShape(QFrame::NoFrame);
        }
    for (std::size_t lugar = 0; lugar < vista.lugares.size(); ++lugar)
        if (QFrame* f = vista.lugares[lugar] ? columna(vista.lugares[lugar]) : nullptr) {
            f->move(disenio::px(disenio::kLugaresDeuda[lugar]), 0);
            f->show();
        }
}

} // namespace qx937
