// The working appendix table of the open declaration as the form uses it: emptied when the
// form loads, filled from the declaration's stored lines, stored back by the save (the counts
// into their boxes) and shown in the appendix grids. The lines themselves are the appendix
// library's (appendixload.h, appendixstore.h).
#include "appendixload.h"
#include "appendixstore.h"
#include "frm937.h"
#include "grillaapendice.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QCheckBox>

namespace qx937 {

namespace {

// What a step on the working table did: a failure is shown once the step's writes are undone.
bool hecho(bool ok, const qx::Database& db) {
    if (!ok)
        MuestraErrorSQL(db.lastError());
    return ok;
}

bool carga(bool (*cargador)(RepositorioApendices&, const ClaveDeclaracion&, bool*)) {
    qx::Database& db = *G().gBase;
    RepositorioApendices repo(db);
    bool avisado = false;
    const bool ok = cargador(repo, ClaveDeclaracion::actual(), &avisado);
    // A failed heading lookup has already told the user.
    return avisado ? ok : hecho(ok, db);
}

} // namespace

bool frm937::BorraTemporal() {
    qx::Database& db = *G().gBase;
    return hecho(RepositorioApendices(db).vaciaTrabajo(), db);
}

bool frm937::CargaTemporal() {
    return carga(qx937::CargaTemporal) && enlazaGrillas();
}

bool frm937::enlazaGrillas() {
    for (int tipo = 1; tipo <= 4; ++tipo)
        if (!VisGrilla(tipo, {tipo, std::nullopt}))
            return false;
    return true;
}

bool frm937::CargaTemporal_2019() {
    return carga(qx937::CargaTemporal_2019) && enlazaGrillas_2019();
}

bool frm937::enlazaGrillas_2019() {
    for (int tipo = 1; tipo <= 10; ++tipo)
        if (!RefrescarGrid_2019(tipo))
            return false;
    return true;
}

ConceptosGrabados frm937::conceptosGrabados() const {
    ConceptosGrabados c;
    c.rectifica = rectifica();
    c.conSemana = semanaEscrita();
    for (std::size_t slot = 0; slot < c.marcados.size(); ++slot)
        if (const QCheckBox* marca = chkConcepto(static_cast<int>(slot)))
            c.marcados[slot] = marcado(marca);
    return c;
}

bool frm937::GrabarGrilla(qx::DbError* error) {
    return grabaLineas(Regimen::Antes201910, error);
}

bool frm937::GrabarGrilla_2019(qx::DbError* error) {
    return grabaLineas(Regimen::Desde201910, error);
}

bool frm937::grabaLineas(Regimen regimen, qx::DbError* error) {
    qx::Database& db = *G().gBase;
    RepositorioApendices repo(db);
    const ClaveDeclaracion clave = ClaveDeclaracion::actual();
    const QString codigos = codigosAGrabar(regimen, conceptosGrabados());
    const std::optional<ResultadoGrabacion> r =
        regimen == Regimen::Antes201910 ? qx937::GrabarGrilla(repo, clave, codigos)
                                        : qx937::GrabarGrilla_2019(repo, clave, codigos);
    const qx::DbError fallo = r ? qx::DbError{} : db.lastError();
    // The grids show the working table as it now stands, stored or left as it was.
    if (regimen == Regimen::Antes201910) {
        RefrescarGrid();
    } else {
        for (int tipo = 1; tipo <= 10; ++tipo)
            RefrescarGrid_2019(tipo, QString());
    }
    if (!r) {
        if (error)
            *error = fallo;
        else
            MuestraErrorSQL(fallo);
        return false;
    }
    EstadoFormulario& f = modelo_.formulario();
    f.nRegApen3 = r->nRegApen3;
    f.nRegApen4v = r->nRegApen4v;
    f.nRegApen4e = r->nRegApen4e;
    f.nRegApendices = r->nRegApendices;
    f.nRegApen4pv = r->nRegApen4pv;
    for (const auto& [casilla, texto] : r->casillas)
        modelo_.setText(casilla, texto);
    return true;
}

} // namespace qx937
