// The layout of each period regime: the concept check boxes and tabs that PersonalizaPI
// switches, and the rows, columns, captions and headings that change at the other period
// thresholds. Every rule is a table; the functions only apply them.
#include "layoutperiodo.h"

#include "boxcatalog.h"
#include "concepts.h"
#include "formdesign.h"
#include "frm937.h"
#include "grillaapendice.h"
#include "periodos.h"
#include "programstate.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <array>
#include <span>

namespace qx937 {

using namespace periodo;
using disenio::px;

namespace {

QString s(const char16_t* t) {
    return QString::fromUtf16(t);
}

// ---- The two layouts of PersonalizaPI ----------------------------------------------------

// A caption of each regime: of the check box of a slot, or of the heading Label9 of an
// index; nullptr leaves it as it is.
struct TituloPorRegimen {
    int indice;
    const char16_t* antes;
    const char16_t* desde2019;
};

// Captions of the concept check boxes.
const TituloPorRegimen kTitulosMarcas[] = {
    {0, u"Apéndice III", u"Apéndice III - Combustibles"},
    {1, u"Apéndice IV - Tasa 10%", u"Apéndice IV Literal A - Vehículos"},
    {2, u"Apéndice IV - Tasa 17%", u"Apéndice IV Literal A - Bebidas no alcohólicas"},
    {7, u"Apéndice IV - Cervezas", u"Apéndice IV Literal B - Cervezas"},
    {8, u"Apéndice IV - Cigarros", u"Apéndice IV Literal B - Cigarrillos"},
    {9, u"Juegos de Azar ", u"Loterías, Bingos, Rifas y Sorteos "},
    {10, u"Hipicos", u"Eventos Hipicos"},
    {12, u"Apéndice IV - Pisco", u"Apéndice IV Literal B - Pisco"},
};

// Check boxes shown and hidden; the others keep their design visibility.
struct Visibilidad {
    std::initializer_list<int> muestra;
    std::initializer_list<int> oculta;
};
const Visibilidad kVisibilidadAntes{{3, 4, 5, 6, 7, 8, 9, 11}, {15, 16, 17, 18}};
const Visibilidad kVisibilidadDesde2019{{7, 8, 15, 16, 17, 18}, {3, 4, 5, 6, 11}};

// Places (Left, Top in design twips) of the check boxes that move.
struct Posicion {
    int slot;
    int leftAntes, topAntes;
    int leftDesde, topDesde;
};
const Posicion kPosiciones[] = {
    {8, 3000, 1920, 5000, 1200}, {7, 3000, 2280, 5000, 1560},  {12, 3000, 2640, 120, 3120},
    {9, 5940, 1560, 5000, 2640}, {10, 5940, 1920, 5000, 3120},
};

const QString kAporteUnitario = QStringLiteral("Aporte Unitario");
const QString kMontoFijo = QStringLiteral("Monto Fijo");
const QString kTab1 = QStringLiteral("Apéndice III");

// Column 3 of the Appendix III grid and the caption of tab 1 by regime.
void apendice3(frm937& f, bool antes) {
    f.grilla(QStringLiteral("grdApendice3"))->setTitulo(3, antes ? kAporteUnitario : kMontoFijo);
    if (antes)
        f.sstab1()->setTabText(1, kTab1);
}

// ---- Rows of the ad-valorem page ----------------------------------------------------------

// A row shown, with its box numbers, while the typed period is earlier than `hasta`.
struct FilaAlValor {
    const QString* hasta;
    const char* etiqueta;
    int lblBase;
    const char* base;
    int lblTributo;
    const char* tributo;
};
const FilaAlValor kFilasAlValor[] = {
    {&k200008, "Label4_5", 262, "282", 211, "214"}, // 45 %
    {&k200307, "Label4_6", 3, "296", 4, "297"},     // beer
};

// ---- The cigar column of the debt section ----------------------------------------------

// The number label of each row of column 8; both box sets show their numbers in it.
struct NumeroFila {
    FilaDeuda fila;
    int lblnum;
};
const NumeroFila kNumerosCigarros[] = {
    {FilaDeuda::ImpuestoResultante, 16},
    {FilaDeuda::Adquisiciones, 82},
    {FilaDeuda::TributoPagar, 85},
    {FilaDeuda::SaldoAnterior, 88},
    {FilaDeuda::Compensacion, 91},
    {FilaDeuda::PagosPrevios, 94},
    {FilaDeuda::Interes, 97},
    {FilaDeuda::TotalDeuda, 100},
    {FilaDeuda::ImportePagar, 103},
};

// The concept's name in messages, the column heading Label9(15) and the check box caption.
struct NombresCigarros {
    const char16_t* concepto;
    const char16_t* titulo;
    const char16_t* marca;
};
const NombresCigarros kCigarros{u"Apéndice IV - Cigarros", u"Cigarros", u"Apéndice IV - Cigarros"};
const NombresCigarros kLitBCigarros{u"Apéndice IV - Lit B Cigarros", u"Lit B Cigarros",
                                    u"Apéndice IV - Lit B Cigarros"};
const NombresCigarros kCigarrillos2019{u"Apéndice IV - Literal B Cigarrillos", u"Cigarrillos",
                                       u"Apéndice IV Literal B - Cigarrillos"};

// ---- Captions of the specific appendix ---------------------------------------------------

struct TituloEspecifico {
    const char* etiqueta;
    const char16_t* desde201305;
    int left;
    int width;
    const char16_t* desde201307;
};
const TituloEspecifico kTitulosEspecifico[] = {
    {"Label6", u"Cigarros y Cervezas Lit. D", 2200, 1900, u"Cigarros y Cervezas "},
    {"Label10", u"Pisco y Licores Lit. D.", 2200, 1550, u"Pisco y Licores "},
};

// ---- Headings of the debt section -------------------------------------------------------

const TituloPorRegimen kTitulosDeuda[] = {
    {7, u" Apéndice III", u" Apéndice III   Combustibles"},
    {5, u"Apéndice IV", u"Apéndice IV Literal A"},
    {6, u"Tasa 10%", u"Vehículos"},
    {20, u"Apéndice IV", u"Apéndice IV Literal A"},
    {8, u"Tasa 17%", u"Bebidas no alcohólicas"},
    {18, nullptr, u"Apéndice IV Literal B"},
};
// The Literal B columns from 201910 (Cervezas, and the first headings of three columns).
const TituloPorRegimen kTitulosLiteralB[] = {
    {21, nullptr, u"Cervezas"},
    {22, nullptr, u"Apéndice IV Literal B"},
    {24, nullptr, u"Apéndice IV Literal B"},
    {19, nullptr, u"Apéndice IV Literal B"},
};

void ponTitulos(frm937& f, std::span<const TituloPorRegimen> titulos, bool antes) {
    for (const TituloPorRegimen& t : titulos)
        if (const char16_t* texto = antes ? t.antes : t.desde2019)
            f.Label9(t.indice)->setText(s(texto));
}

} // namespace

void frm937::PersonalizaPI(const QString& sPeriodo) {
    const bool antes = layout::antesDe2019(sPeriodo);
    apendice3(*this, antes);
    for (const TituloPorRegimen& t : kTitulosMarcas)
        ponTexto(chkConcepto(t.indice), s(antes ? t.antes : t.desde2019));
    const Visibilidad& v = antes ? kVisibilidadAntes : kVisibilidadDesde2019;
    for (int slot : v.muestra)
        chkConcepto(slot)->show();
    for (int slot : v.oculta)
        chkConcepto(slot)->hide();
    for (const Posicion& p : kPosiciones)
        chkConcepto(p.slot)->move(px(antes ? p.leftAntes : p.leftDesde),
                                  px(antes ? p.topAntes : p.topDesde));
    sstab1()->setTabVisible(2, antes);
    sstab1()->setTabVisible(3, !antes);
    control<QWidget>(QStringLiteral("fraSemana"))->setVisible(antes);
}

namespace layout {

bool antesDe2019(const QString& periodo) {
    return regimenDeLayout(periodo) == Regimen::Antes201910;
}

void filasAlValor(frm937& f, const QString& T) {
    for (const FilaAlValor& r : kFilasAlValor) {
        const bool muestra = T < *r.hasta;
        f.etiqueta(QString::fromLatin1(r.etiqueta))->setVisible(muestra);
        f.lblnum(r.lblBase)->setText(muestra ? QString::fromLatin1(r.base) : QString());
        f.lblnum(r.lblTributo)->setText(muestra ? QString::fromLatin1(r.tributo) : QString());
    }
}

void columnaCigarros(frm937& f, const QString& T, const QString& periodo) {
    const bool cigarrillos = !(T < k201001);
    const ColumnaDeuda* enUso = columnaDeuda(8, cigarrillos ? 1 : 0);
    const ColumnaDeuda* otro = columnaDeuda(8, cigarrillos ? 0 : 1);
    DeclarationModel& m = f.modelo();
    for (int n : otro->casillas)
        if (n)
            m.setVisible(n, false);
    for (int n : enUso->casillas)
        if (n)
            m.setVisible(n, true);
    for (const NumeroFila& r : kNumerosCigarros) {
        const int n = enUso->casilla(r.fila);
        f.lblnum(r.lblnum)->setText(QString::number(fuenteDe(n) ? fuenteDe(n) : n));
    }

    const NombresCigarros& nombres =
        !cigarrillos ? kCigarros : (T < k201910 ? kLitBCigarros : kCigarrillos2019);
    f.modelo().formulario().aConcepto.at(8) = s(nombres.concepto);
    f.Label9(15)->setText(s(nombres.titulo));
    f.ponTexto(f.chkConcepto(8), s(nombres.marca));
    if (cigarrillos) {
        bloquePisco(f);
        return;
    }
    f.control<QWidget>(QStringLiteral("fraSemana"))->show();
    const bool tab2 = !(periodo > k201910);
    f.sstab1()->setTabVisible(2, tab2);
    f.sstab1()->setTabVisible(3, !tab2);
}

namespace {

// One pair of boxes (base, tax) shown in the place they share on the specific page, the
// other hidden, the number labels naming the pair shown.
void parEspecifico(frm937& f, std::array<int, 2> mostrado, std::array<int, 2> oculto) {
    DeclarationModel& m = f.modelo();
    f.lblnum(265)->setText(QString::number(mostrado[0]));
    f.lblnum(266)->setText(QString::number(mostrado[1]));
    for (int n : mostrado)
        m.setVisible(n, true);
    for (int n : oculto)
        m.setVisible(n, false);
}

} // namespace

void bloquePisco(frm937& f) {
    parEspecifico(f, {359, 350}, {209, 220});
    f.txtvalor(359)->move(px(4560), px(3240));
    f.txtvalor(350)->move(px(7200), px(3240));
}

void bloqueCigarros(frm937& f) {
    parEspecifico(f, {209, 220}, {359, 350});
}

void titulosEspecifico(frm937& f, const QString& T, const QString& periodo) {
    if (T < k201305)
        return;
    for (const TituloEspecifico& t : kTitulosEspecifico) {
        QLabel* l = f.etiqueta(QString::fromLatin1(t.etiqueta));
        l->setText(s(t.desde201305));
        ubicaEtiqueta(l, t.left, t.width);
    }
    if (!(periodo < k201307))
        for (const TituloEspecifico& t : kTitulosEspecifico)
            f.etiqueta(QString::fromLatin1(t.etiqueta))->setText(s(t.desde201307));
    if (!(T < k201907) && T < k201910) {
        f.SSTab2()->setTabEnabled(2, false);
        QCheckBox* precioVenta = f.chkConcepto(11);
        precioVenta->setEnabled(false);
        precioVenta->setCheckState(Qt::Unchecked);
    }
}

void ubicaEtiqueta(QLabel* l, int left, int width) {
    l->setGeometry(px(left), l->y(), px(width), l->height());
}

void titulosDeuda(frm937& f, bool antes) {
    ponTitulos(f, kTitulosDeuda, antes);
    apendice3(f, antes);
}

void deudaDelPeriodo(frm937& f, const QString& periodo) {
    const bool antes = antesDe2019(periodo);
    titulosDeuda(f, antes);
    if (!antes && !G().gPeriodo.isEmpty())
        f.EliminaSemanas();
}

void titulosLiteralB(frm937& f) {
    ponTitulos(f, kTitulosLiteralB, false);
}

} // namespace layout

} // namespace qx937
