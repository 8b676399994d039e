// The appendix totals on the declaration form: the model's totals with the count labels and
// the pisco block of the specific page following them.
#include "frm937.h"
#include "layoutperiodo.h"
#include "retotales.h"

#include <QLabel>

namespace qx937 {

namespace {

// The count box and the grid label of each kind before 201910.
struct Conteo {
    int casilla;
    const char* etiqueta;
};
constexpr Conteo kConteos[] = {
    {0, nullptr}, {595, "lblApen3"}, {596, "lblApen4v"}, {597, "lblApen4e"}, {594, "lblApen4pv"}};

} // namespace

AvisosTotales frm937::avisosTotales() {
    return {
        [this](int tipo) {
            const Conteo& c = kConteos[tipo];
            etiqueta(QString::fromLatin1(c.etiqueta))
                ->setText(modelo_.text(c.casilla) + QStringLiteral(" Registros"));
        },
        [this](bool pisco) { pisco ? layout::bloquePisco(*this) : layout::bloqueCigarros(*this); }};
}

void frm937::SumaMontos(const QString& Tipo) {
    qx937::SumaMontos(modelo_, Tipo, avisosTotales());
}

void frm937::SumaMontos_2019(const QString& Tipo) {
    qx937::SumaMontos_2019(modelo_, Tipo, avisosTotales());
}

void frm937::TotalPorcentaje(const QString& Tipo) {
    qx937::TotalPorcentaje(modelo_, Tipo, avisosTotales());
}

void frm937::TotalPorcentaje_2019(const QString& Tipo) {
    qx937::TotalPorcentaje_2019(modelo_, Tipo);
}

void frm937::TotalizaApendice(const QString& Tipo) {
    qx937::TotalizaApendice(modelo_, Tipo, avisosTotales());
}

void frm937::Eliminar(const ClaveLinea& linea) {
    qx937::Eliminar(modelo_, linea, avisosTotales());
}

void frm937::ActualizaMontos(const QString& tipo) {
    qx937::ActualizaMontos(modelo_, tipo);
}

void frm937::ActualizaPorcentaje(const QString& Tipo, int modo) {
    qx937::ActualizaPorcentaje(modelo_, Tipo, modo);
}

void frm937::ActualizaReg() {
    qx937::ActualizaReg(modelo_, conceptosGrabados(), avisosTotales());
}

} // namespace qx937
