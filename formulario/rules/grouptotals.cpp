/*
 * Sums groups of amount boxes and spreads each sum to target boxes and to the model's totbase and
 * tottri. totaliza walks a table's groups in order. For each group it sums the bases, stores the
 * plain sum in totbase and the masked sum in every base target, then does the same for the taxes
 * with tottri. totbase and tottri are overwritten for each group, so only the last group's sums
 * remain, rewritten in display format when the table asks for it. kAlValor holds one group and
 * kGrupos2019 holds nine.
 */
#include "grouptotals.h"

#include "boxcatalog.h"
#include "boxvalue.h"
#include "declarationmodel.h"

#include <optional>
#include <vector>

namespace qx937 {

namespace {

struct Grupo {
    std::vector<int> bases;
    std::vector<int> destinosBase;
    std::vector<int> tributos;
    std::vector<int> destinosTributo;
};

struct TablaGrupos {
    std::vector<Grupo> grupos;
    // When true, the last group's sums are rewritten into totbase and tottri through kMascaraMonto
    // after the loop; otherwise they keep the plain numerals.
    bool totalesConFormato; // totbase and tottri end formatted
};

// clang-format off
const TablaGrupos kAlValor = {{
    {{kBasesAlValor.begin(), kBasesAlValor.end()}, {}, {kTributosAlValor.begin(), kTributosAlValor.end()}, {}},
}, true};

// A group may list its own source box as a target (688, 690, 692), so that box is rewritten with
// its own sum in display format.
const TablaGrupos kGrupos2019 = {{
    // bases                                  targets     taxes                                 targets
    {{620, 621, 622, 623, 624, 625, 626},     {634, 203}, {627, 628, 629, 630, 631, 632, 633},  {635, 204, 2040}}, // LitAVehiculos
    {{666, 667, 668},                         {674, 205}, {670, 671, 672},                      {675, 206, 2060}}, // LitABebidasNoAlcoholicas
    {{676},                                   {680},      {678},                                {681, 400}},       // LitAAlcoholes
    {{682},                                   {686},      {684},                                {687, 410}},       // LitACigarrosTabacos
    {{688},                                   {688},      {689},                                {689, 350, 3500}}, // LitBPisco
    {{690},                                   {690},      {691},                                {691, 362, 3620}}, // LitBCigarrillos
    {{692},                                   {692},      {693},                                {693, 541, 5410}}, // LitBCervezas
    {{694, 695},                              {698},      {696, 697},                           {699, 420}},       // LitDVinos
    {{700, 701},                              {704},      {702, 703},                           {705, 430}},       // LitDOtrasBebidas
}, false};
// clang-format on

std::optional<qx::Decimal> suma(const DeclarationModel& m, const std::vector<int>& casillas) {
    bool vacias = true;
    qx::Decimal total;
    for (int n : casillas) {
        vacias = vacias && m.Vacio(n);
        total += m.Vale(n);
    }
    // The sum is empty only when every box is. All boxes empty gives nullopt and empties the
    // targets, while one box holding 0 gives a sum of 0, which is written.
    return vacias ? std::nullopt : std::optional(total);
}

QString plano(const std::optional<qx::Decimal>& v) {
    return v ? v->toString() : QString();
}

QString conFormato(const std::optional<qx::Decimal>& v) {
    return v ? qx::formatMask(*v, kMascaraMonto) : QString();
}

void totaliza(DeclarationModel& m, const TablaGrupos& tabla) {
    std::optional<qx::Decimal> base;
    std::optional<qx::Decimal> tributo;
    for (const Grupo& g : tabla.grupos) {
        base = suma(m, g.bases);
        m.setTotbase(plano(base));
        for (int n : g.destinosBase)
            m.setText(n, conFormato(base));
        tributo = suma(m, g.tributos);
        m.setTottri(plano(tributo));
        for (int n : g.destinosTributo)
            m.setText(n, conFormato(tributo));
    }
    if (tabla.totalesConFormato) {
        m.setTotbase(conFormato(base));
        m.setTottri(conFormato(tributo));
    }
}

} // namespace

void CalcularAlvalor(DeclarationModel& m) {
    totaliza(m, kAlValor);
}

void CalcularAlvalor_2019(DeclarationModel& m) {
    totaliza(m, kGrupos2019);
}

} // namespace qx937
