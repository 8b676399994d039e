// What the tab navigation asks of the working appendix table: the grids rebound to the lines
// the declaration may carry, and whether its retail-price lines take weekly payments.
#include "appendixgrid.h"
#include "appendixversion.h"
#include "concepts.h"
#include "frm937.h"
#include "periodos.h"
#include "programstate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>
#include <vector>

namespace qx937 {

namespace {

// The lines a weekly declaration may carry, by kind.
constexpr CodigoTasa kCodigosConSemana[] = {{1, "01"}, {2, "02"}, {2, "03"},
                                            {2, "10"}, {3, "08"}, {4, ""}};

const char* const kGrillas[] = {"grdApendice3", "grdApendice4v", "grdApendice4e", "grdApendice4Pv"};

} // namespace

void frm937::RefrescarGrid() {
    ProgramState& g = G();
    if (!(g.gPeriodo < periodo::k201910))
        RefrescarGrid_2019(static_cast<int>(g.gTipoApendice.value(1).toInt()), QString());
    std::optional<ConsultaSql> filtro;
    if (rectifica()) {
        std::vector<CodigoTasa> codigos;
        for (int slot = 0; slot <= 12; ++slot)
            if (marcado(chkConcepto(slot)))
                for (const CodigoTasa& c : conceptoPorSlot(Regimen::Antes201910, slot)->codigos)
                    codigos.push_back(c);
        filtro = condicionCodigos(codigos);
    } else if (semanaEscrita()) {
        filtro = condicionCodigos(kCodigosConSemana);
    }
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!grilla(QString::fromLatin1(kGrillas[tipo - 1]))
                 ->enlaza(tipo, filtro.value_or(ConsultaSql{}))) {
            falloLectura();
            return;
        }
}

void frm937::RefrescarGrid_2019(int iTipo, const QString&) {
    GrillaApendice* grid = nullptr;
    if (iTipo == 1)
        grid = grilla(QStringLiteral("grdApendice3"));
    else if (iTipo >= 2 && iTipo <= 12)
        grid = grilla(QStringLiteral("grdApendice4LitA_") + QString::number(iTipo - 2));
    if (grid && !grid->enlaza(iTipo))
        falloLectura();
}

bool frm937::Activo550() {
    const std::optional<bool> activo = qx937::Activo550(*G().gBase);
    if (!activo)
        falloLectura();
    return activo.value_or(false);
}

} // namespace qx937
