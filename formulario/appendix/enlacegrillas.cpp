// Binding the declaration form's appendix grids to the working appendix table: the one
// binding that the form, the save of the lines and both appendix-line dialogs call.
#include "frm937.h"
#include "periodos.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QCheckBox>
#include <QRadioButton>

namespace qx937 {

namespace {

bool desde2019() {
    return !(G().gPeriodo < periodo::k201910);
}

const QString kLiteralA = QStringLiteral("grdApendice4LitA_");

} // namespace

EstadoFiltro frm937::estadoFiltro() const {
    return {rectifica(), semanaEscrita(), valoresConcepto()};
}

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

bool frm937::VisGrilla(int Tipo, const ConsultaSql& condicion) {
    GrillaApendice* grid = grillaDeTipo(Tipo);
    if (grid && !grid->enlaza(condicion)) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    return true;
}

bool frm937::VisGrilla_2019(int Tipo, const ConsultaSql& condicion, const QString& sTipPor) {
    GrillaApendice* grid = nullptr;
    if (Tipo == 1)
        grid = grilla(QStringLiteral("grdApendice3"));
    else if (Tipo >= 2 && Tipo <= 12)
        grid = grilla(kLiteralA + QString::number(sTipPor.trimmed().toInt()));
    if (grid && !grid->enlaza(condicion)) {
        MuestraErrorSQL(G().gBase->lastError());
        return false;
    }
    return true;
}

bool frm937::RefrescarGrid_2019(int iTipo, const QString&) {
    return VisGrilla_2019(iTipo, condicionGrilla(iTipo, std::nullopt), QString::number(iTipo - 2));
}

bool frm937::RefrescarGrid(bool subtipoEditado) {
    if (desde2019()) {
        // The grids of this regime show their sub-kind whole: the earlier regime's code lists
        // name other codes.
        if (subtipoEditado && !RefrescarGrid_2019(G().gTipoApendice.value(1).toInt()))
            return false;
        return VisGrilla(1, condicionGrilla(1, std::nullopt)) &&
               VisGrilla(2, condicionGrilla(2, std::nullopt));
    }
    const EstadoFiltro estado = estadoFiltro();
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!VisGrilla(tipo, condicionGrilla(tipo, listaDeGrilla(estado, tipo))))
            return false;
    return true;
}

} // namespace qx937
