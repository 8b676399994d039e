// Binding the declaration form's appendix grids to the working appendix table: the one
// binding that the form, the save of the lines and both appendix-line dialogs call.
#include "frm937.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QLabel>

namespace qx937 {

namespace {

bool desde2019() {
    return !(G().gPeriodo < periodo::k201910);
}

const QString kLiteralA = QStringLiteral("grdApendice4LitA_");

} // namespace

GrillaApendice* frm937::grillaDeTipo(int tipo) const {
    static const char* const kAntes[] = {"grdApendice3", "grdApendice4v", "grdApendice4e",
                                         "grdApendice4Pv"};
    if (tipo < 1 || tipo > 4)
        return nullptr;
    if (!desde2019())
        return grilla(QString::fromLatin1(kAntes[tipo - 1]));
    if (tipo == 1)
        return grilla(QStringLiteral("grdApendice3"));
    return tipo == 2 ? grilla(kLiteralA + QLatin1Char('0')) : nullptr;
}

bool frm937::VisGrilla(int Tipo, const ConsultaGrilla& consulta) {
    GrillaApendice* grid = grillaDeTipo(Tipo);
    if (grid && !grid->enlaza(consulta)) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    return true;
}

bool frm937::VisGrilla_2019(int Tipo, const ConsultaGrilla& consulta, const QString& sTipPor) {
    GrillaApendice* grid = nullptr;
    const QString n = QString::number(sTipPor.trimmed().toInt());
    if (Tipo == 1)
        grid = grilla(QStringLiteral("grdApendice3"));
    else if (Tipo >= 2 && Tipo <= 12)
        grid = grilla(kLiteralA + n);
    if (grid && !grid->enlaza(consulta)) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    // These grids have no count box to show: their label counts what they show from the
    // first binding on, the load's included.
    if (grid && Tipo >= 2)
        etiqueta(QStringLiteral("lblApen4LitA_") + n)
            ->setText(QString::number(grid->registros()) + QStringLiteral(" Registros"));
    return true;
}

bool frm937::RefrescarGrid_2019(int iTipo, const QString&) {
    return VisGrilla_2019(iTipo, {iTipo, std::nullopt}, QString::number(iTipo - 2));
}

bool frm937::RefrescarGrid(bool subtipoEditado) {
    const ProgramState& g = G();
    if (subtipoEditado && desde2019() && !RefrescarGrid_2019(g.gTipoApendice.value(1).toInt()))
        return false;
    const ConceptosGrabados conceptos = conceptosGrabados();
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!VisGrilla(tipo, consultaGrilla(g.gPeriodo, conceptos, tipo)))
            return false;
    return true;
}

} // namespace qx937
