#include "dispatch.h"

#include "boxcatalog.h"
#include "debtchains.h"
#include "declarationmodel.h"
#include "gamingtax.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace qx937 {

namespace {

enum class Procedimiento {
    Tributo,       // row 4 of the column whose row 4 is the box
    Compensacion,  // row 6 guard of the column whose row 6 is the box
    Total,         // row 9 of the column whose row 9 is the box
    BaseJuego,     // the gaming base in the box
    TributoJuego,  // the gaming tax in the box, with its copies
    CierraSinBase, // the gaming column closed when the tax box's base is empty
    ImporteTotal,  // the total payable
};

struct Paso {
    Procedimiento procedimiento;
    int casilla; // the box it writes (for CierraSinBase: the tax box that changed)
};

// Named after the procedure each stands for: Tributo(221) is the formula of box 221.
constexpr Paso Tributo(int n) {
    return {Procedimiento::Tributo, n};
}
constexpr Paso Compensacion(int n) {
    return {Procedimiento::Compensacion, n};
}
constexpr Paso Total(int n) {
    return {Procedimiento::Total, n};
}
constexpr Paso BaseJuego(int n) {
    return {Procedimiento::BaseJuego, n};
}
constexpr Paso TributoJuego(int n) {
    return {Procedimiento::TributoJuego, n};
}
constexpr Paso SiBaseVacia(int n) {
    return {Procedimiento::CierraSinBase, n};
}
constexpr Paso ImporteTotal() {
    return {Procedimiento::ImporteTotal, 0};
}

struct FilaDespacho {
    std::vector<int> casillas; // the changed boxes
    std::vector<Paso> pasos;   // run in this order, each to completion
};

// clang-format off
const FilaDespacho kDespacho[] = {
    {{201, 217, 218},      {Tributo(221)}},
    {{221, 222},           {Total(502), Compensacion(225)}},
    {{225, 500, 501},      {Total(502)}},
    {{204, 300, 303},      {Tributo(311)}},
    {{311, 320},           {Total(505), Compensacion(328)}},
    {{328, 503, 504},      {Total(505)}},
    {{206, 301, 304},      {Tributo(312)}},
    {{312, 321},           {Total(508), Compensacion(329)}},
    {{329, 506, 507},      {Total(508)}},
    {{236, 305},           {Tributo(313)}},
    {{313, 322},           {Total(511), Compensacion(330)}},
    {{330, 509, 510},      {Total(511)}},
    {{239, 306},           {Tributo(314)}},
    {{314, 323},           {Total(514), Compensacion(331)}},
    {{331, 512, 513},      {Total(514)}},
    {{214, 307},           {Tributo(315)}},
    {{315, 324},           {Total(517), Compensacion(332)}},
    {{332, 515, 516},      {Total(517)}},
    {{211, 308},           {Tributo(316)}},
    {{316, 325},           {Total(520), Compensacion(333)}},
    {{333, 518, 519},      {Total(520)}},
    {{220, 309},           {Tributo(317)}},
    {{317, 326},           {Total(523), Compensacion(334)}},
    {{334, 521, 522},      {Total(523)}},
    {{219, 302, 310},      {Tributo(318)}},
    {{318, 327},           {Total(526), Compensacion(335)}},
    {{335, 524, 525},      {Total(526)}},
    {{350, 351},           {Tributo(352)}},
    {{352, 353},           {Compensacion(354), Total(357)}},
    {{354, 355, 356},      {Total(357)}},
    {{541, 542, 550},      {Tributo(543)}},
    {{543, 544},           {Total(548), Compensacion(545)}},
    {{545, 546, 547},      {Total(548)}},
    {{362, 363},           {Tributo(364)}},
    {{364, 365},           {Total(369), Compensacion(366)}},
    {{366, 367, 368},      {Total(369)}},
    {{400, 401},           {Tributo(402)}},
    {{402, 403},           {Total(407), Compensacion(404)}},
    {{404, 405, 406},      {Total(407)}},
    {{410, 411},           {Tributo(412)}},
    {{412, 413},           {Total(417), Compensacion(414)}},
    {{414, 415, 416},      {Total(417)}},
    {{420, 421},           {Tributo(422)}},
    {{422, 423},           {Total(427), Compensacion(424)}},
    {{424, 425, 426},      {Total(427)}},
    {{430, 431},           {Tributo(432)}},
    {{432, 433},           {Total(437), Compensacion(434)}},
    {{434, 435, 436},      {Total(437)}},
    {{240, 242, 243},      {BaseJuego(640), TributoJuego(641)}},
    {{640},                {TributoJuego(641)}},
    {{641},                {SiBaseVacia(641)}},
    {{319},                {Compensacion(263), Total(529)}},
    {{263, 527, 528},      {Total(529)}},
    {{254, 256, 257},      {BaseJuego(642), TributoJuego(643)}},
    {{642},                {TributoJuego(643)}},
    {{643},                {SiBaseVacia(643)}},
    {{344},                {Compensacion(345), Total(532)}},
    {{345, 530, 531},      {Total(532)}},
    {{234, 273, 336, 337, 338, 339, 340, 341, 342, 343, 346, 358, 370, 408, 418, 428, 438, 549},
                           {ImporteTotal()}},
    // the weekly grid these fed before 201910 is not on this form: nothing sound follows
    {{620, 621, 622, 623, 624, 630, 631, 632, 633, 634}, {}},
    // bases only feed totals
    {{203, 205, 280, 237, 282, 296, 283}, {}},
};
// clang-format on

// Rows of the table running inside each other at most: the longest chain is a lottery income
// whose base's tax closes or fills the lottery column, whose compensation recomputes its
// total (240, 640, 641 or 319, 263).
constexpr int kProfundidadMaxima = 4;

// A step with what it acts on found once.
struct PasoResuelto {
    Procedimiento procedimiento;
    const ColumnaDeuda* columna = nullptr;
    const JuegoDef* juego = nullptr;
};

FilaDeuda filaQueEscribe(Procedimiento p) {
    switch (p) {
    case Procedimiento::Tributo:
        return FilaDeuda::TributoPagar;
    case Procedimiento::Compensacion:
        return FilaDeuda::Compensacion;
    default:
        return FilaDeuda::TotalDeuda;
    }
}

PasoResuelto resuelve(const Paso& p) {
    PasoResuelto r{p.procedimiento};
    switch (p.procedimiento) {
    case Procedimiento::Tributo:
    case Procedimiento::Compensacion:
    case Procedimiento::Total:
        r.columna = columnaConFila(filaQueEscribe(p.procedimiento), p.casilla);
        Q_ASSERT_X(r.columna, "kDespacho", "a debt step names no column");
        break;
    case Procedimiento::BaseJuego:
        r.juego = juegoConBase(p.casilla);
        Q_ASSERT_X(r.juego, "kDespacho", "a base step names no game");
        break;
    case Procedimiento::TributoJuego:
    case Procedimiento::CierraSinBase:
        r.juego = juegoConTributo(p.casilla);
        Q_ASSERT_X(r.juego, "kDespacho", "a tax step names no game");
        break;
    case Procedimiento::ImporteTotal:
        break;
    }
    return r;
}

// The table by changed box, resolved once.
class Despacho {
public:
    Despacho() {
        int mayor = 0;
        for (const FilaDespacho& f : kDespacho)
            for (int n : f.casillas)
                mayor = std::max(mayor, n);
        porCasilla_.assign(mayor + 1, -1);
        for (const FilaDespacho& f : kDespacho) {
            std::vector<PasoResuelto> pasos;
            for (const Paso& p : f.pasos)
                pasos.push_back(resuelve(p));
            for (int n : f.casillas) {
                Q_ASSERT_X(porCasilla_[n] < 0, "kDespacho", "a box stands in two rows");
                porCasilla_[n] = static_cast<int>(filas_.size());
            }
            filas_.push_back(std::move(pasos));
        }
    }
    // The steps of a changed box; empty when it recomputes nothing.
    const std::vector<PasoResuelto>& pasos(int casilla) const {
        static const std::vector<PasoResuelto> ninguno;
        if (casilla < 0 || casilla >= static_cast<int>(porCasilla_.size()) ||
            porCasilla_[casilla] < 0)
            return ninguno;
        return filas_[porCasilla_[casilla]];
    }

private:
    std::vector<int> porCasilla_;
    std::vector<std::vector<PasoResuelto>> filas_;
};

const Despacho& despacho() {
    static const Despacho d;
    return d;
}

// The rules of one declaration model.
class Recalculo {
public:
    Recalculo(DeclarationModel& m, EnlaceReglas enlace)
        : m_(m)
        , enlace_(std::move(enlace)) {}

    void operator()(int casilla) {
        const std::vector<PasoResuelto>& pasos = despacho().pasos(casilla);
        if (pasos.empty())
            return;
        ++profundidad_;
        Q_ASSERT_X(profundidad_ <= kProfundidadMaxima, "Recalculo",
                   "a chain runs deeper than the table allows");
        for (const PasoResuelto& p : pasos)
            ejecuta(p);
        --profundidad_;
    }

private:
    void ejecuta(const PasoResuelto& p) {
        switch (p.procedimiento) {
        case Procedimiento::Tributo:
            CalcularTributo(m_, *p.columna);
            break;
        case Procedimiento::Compensacion:
            CalcularCompensacion(m_, *p.columna);
            break;
        case Procedimiento::Total:
            CalcularTotal(m_, *p.columna);
            break;
        case Procedimiento::BaseJuego:
            CalcularBaseJuego(m_, *p.juego);
            break;
        case Procedimiento::TributoJuego:
            if (!CalcularTributoJuego(m_, *p.juego))
                avisaSinTasa(*p.juego);
            break;
        case Procedimiento::CierraSinBase:
            CierraSinBase(m_, *p.juego);
            break;
        case Procedimiento::ImporteTotal:
            CalcularImporteTotal(m_, enlace_.pago);
            break;
        }
    }

    void avisaSinTasa(const JuegoDef& juego) {
        const auto i = static_cast<std::size_t>(&juego - juegos().data());
        if (avisado_.at(i) || !enlace_.avisa)
            return;
        avisado_.at(i) = true;
        enlace_.avisa(QStringLiteral("No hay una tasa vigente para el periodo en %1: su tributo "
                                     "queda en blanco.")
                          .arg(QString::fromUtf16(juego.nombre)));
    }

    DeclarationModel& m_;
    EnlaceReglas enlace_;
    std::array<bool, 2> avisado_{};
    int profundidad_ = 0;
};

} // namespace

void instalaRecalculo(DeclarationModel& m, EnlaceReglas enlace) {
    auto recalculo = std::make_shared<Recalculo>(m, std::move(enlace));
    m.setRecalculo([recalculo](int casilla) { (*recalculo)(casilla); });
}

} // namespace qx937
