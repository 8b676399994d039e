#include "formwide.h"

#include "boxcatalog.h"
#include "boxvalue.h"
#include "declarationmodel.h"

#include <vector>

namespace qx937 {

namespace {

struct Tramo {
    int desde;
    int hasta = 0; // 0: the one box desde
};

struct BorradoConcepto {
    int slot;
    std::vector<Tramo> casillas; // emptied in this order
};

// The concepts from 201910; slots 3 to 6 and 11 have no boxes in that layout.
// clang-format off
const BorradoConcepto kBorrado[] = {
    {0,  {{201}, {234}}},                    // ApendiceIII
    {1,  {{620, 635}, {203}, {336}}},        // LitAVehiculos
    {2,  {{666, 675}, {205}, {337}}},        // LitABebidasNoAlcoholicas
    {7,  {{692}, {693}, {549}}},             // LitBCervezas
    {8,  {{690}, {691}, {370}}},             // LitBCigarrillos
    {9,  {{273}}},                           // JuegosAzar
    {10, {{346}}},                           // Hipicos
    {12, {{688}, {689}, {358}}},             // LitBPisco
    {15, {{676, 681}, {408}}},               // LitAAlcoholes
    {16, {{682, 687}, {418}}},               // LitACigarrosTabacos
    {17, {{694, 699}, {428}}},               // LitDVinos
    {18, {{700, 705}, {438}}},               // LitDOtrasBebidas
};

const ControlVista kVistaEnviada[] = {
    {"cmdGeneral_0",     0,  AccionVista::Ocultar,            false}, // Validar
    {"FormaDePagoKVR1",  0,  AccionVista::SoloLectura,        false},
    {"cmdApendice3",     3,  AccionVista::Deshabilitar,       false},
    {"cmdApendice4v",    3,  AccionVista::Deshabilitar,       false},
    {"cmdApendice4e",    3,  AccionVista::Deshabilitar,       false},
    {"cmdApendice4Pv",   3,  AccionVista::Deshabilitar,       false},
    // a line added to a sent copy could never be stored
    {"cmdApendice4LitA", 27, AccionVista::Deshabilitar,       false},
    {"frmRec",           0,  AccionVista::Deshabilitar,       false},
    {"cmbRuc",           0,  AccionVista::Ocultar,            true},
    {"cmdGeneral_1",     0,  AccionVista::Deshabilitar,       true},  // Grabar
    {"txtOrden",         0,  AccionVista::DeshabilitarEnGris, true},
    {"txtverifica",      0,  AccionVista::DeshabilitarEnGris, true},
};
// clang-format on

} // namespace

void CalcularImporteTotal(const DeclarationModel& m, const ImportePago& pago) {
    bool vacias = true;
    qx::Decimal total;
    for (int n : CasillasPago) {
        vacias = vacias && m.Vacio(n);
        total += m.Vale(n);
    }
    if (vacias) {
        pago.setImporte(QString());
        return;
    }
    // the control is handed the plain sum and shows it in display format
    pago.setImporte(total.toString());
    const std::optional<qx::Decimal> leido = numeroDeTexto(pago.importe());
    pago.setImporte(leido ? textoMonto(*leido) : QString());
}

void borrocasrectificatoria(DeclarationModel& m, bool rectifica, const MarcasConcepto& marcas) {
    if (!rectifica)
        return;
    for (const BorradoConcepto& b : kBorrado) {
        if (marcas.at(b.slot) != 0)
            continue;
        for (const Tramo& t : b.casillas)
            for (int n = t.desde; n <= (t.hasta == 0 ? t.desde : t.hasta); ++n)
                m.setText(n, QString());
    }
}

void DesTodo(DeclarationModel& m) {
    for (int n : aCasillas) {
        m.setHabilitada(n, false);
        m.setFondo(n, FondoCasilla::Gris);
    }
    for (const CopiaCasilla& c : kCopias)
        m.setFondo(c.copia, FondoCasilla::Gris);
}

std::span<const ControlVista> controlesVistaEnviada() {
    return kVistaEnviada;
}

} // namespace qx937
