/*
 * Holds every box of the form in a map keyed by number, each with its text and display state, and
 * turns writes into signals. setText marks the declaration changed, signals textChanged and,
 * unless the form is loading, runs the recalculation hook; the state setters only signal
 * stateChanged. copia and restaura take and put back the whole map with the totals and the changed
 * mark, running no rule.
 */
#include "declarationmodel.h"

#include "boxcatalog.h"
#include "boxvalue.h"
#include "concepts.h"

#include <QtDebug>

namespace qx937 {

DeclarationModel::DeclarationModel(std::function<bool()> cargando, QObject* parent)
    : QObject(parent)
    , cargando_(std::move(cargando)) {
    // Each box starts with the default state; a later write to a number not added here warns and
    // changes nothing.
    for (int n : casillasDelFormulario())
        casillas_.emplace(n, EstadoCasilla{});
    for (const ConceptoDef& c : conceptos(Regimen::Antes201910))
        formulario_.aConcepto.at(c.slot) = QString::fromUtf16(c.nombre);
    // From 201910 names are stored by position j, so j = 1 goes to element 0.
    for (const ConceptoDef& c : conceptos(Regimen::Desde201910))
        formulario_.aConcepto2019.at(c.j - 1) = QString::fromUtf16(c.nombre);
}

EstadoCasilla* DeclarationModel::find(int casilla) {
    const auto it = casillas_.find(casilla);
    if (it == casillas_.end()) {
        // the callers address only boxes of the form; a stray number changes nothing
        qWarning("DeclarationModel: no box %d", casilla);
        return nullptr;
    }
    return &it->second;
}

bool DeclarationModel::existe(int casilla) const {
    return casillas_.count(casilla) != 0;
}

// Ascending because the map is ordered by box number.
std::vector<int> DeclarationModel::casillas() const {
    std::vector<int> v;
    v.reserve(casillas_.size());
    for (const auto& [n, e] : casillas_)
        v.push_back(n);
    return v;
}

// Unlike the setters, an unknown box reads as the empty text with no warning.
QString DeclarationModel::text(int casilla) const {
    const auto it = casillas_.find(casilla);
    return it == casillas_.end() ? QString() : it->second.texto;
}

void DeclarationModel::setText(int casilla, const QString& texto) {
    EstadoCasilla* e = find(casilla);
    if (!e || e->texto == texto)
        return;
    // The changed mark and the signal come even while loading; only the hook is skipped.
    e->texto = texto;
    bModificado_ = true;
    emit textChanged(casilla);
    if (cargando() || !recalculo_)
        return;
    // a copy keeps the hook alive should it replace itself while running
    const Recalculo recalculo = recalculo_;
    recalculo(casilla);
}

const EstadoCasilla* DeclarationModel::estado(int casilla) const {
    const auto it = casillas_.find(casilla);
    return it == casillas_.end() ? nullptr : &it->second;
}

template <typename T>
void DeclarationModel::setField(int casilla, T EstadoCasilla::*field, const T& v) {
    // An equal value emits nothing, and state changes never touch the changed mark.
    EstadoCasilla* e = find(casilla);
    if (!e || e->*field == v)
        return;
    e->*field = v;
    emit stateChanged(casilla);
}

void DeclarationModel::setHabilitada(int casilla, bool v) {
    setField(casilla, &EstadoCasilla::habilitada, v);
}

void DeclarationModel::setBloqueada(int casilla, bool v) {
    setField(casilla, &EstadoCasilla::bloqueada, v);
}

void DeclarationModel::setVisible(int casilla, bool v) {
    setField(casilla, &EstadoCasilla::visible, v);
}

void DeclarationModel::setFondo(int casilla, FondoCasilla v) {
    setField(casilla, &EstadoCasilla::fondo, v);
}

void DeclarationModel::setMaxLength(int casilla, int v) {
    setField(casilla, &EstadoCasilla::maxLength, v);
}

void DeclarationModel::abrir(int casilla) {
    setHabilitada(casilla, true);
    setFondo(casilla, FondoCasilla::Blanco);
    setBloqueada(casilla, false);
}

void DeclarationModel::cerrar(int casilla) {
    // The text is emptied first, so its hook runs while the box is still enabled and unlocked.
    setText(casilla, QString());
    setHabilitada(casilla, false);
    setFondo(casilla, FondoCasilla::Boton);
    setBloqueada(casilla, true);
}

bool DeclarationModel::Vacio(int casilla) const {
    return vacioTexto(text(casilla));
}

qx::Decimal DeclarationModel::Vale(int casilla) const {
    return valeTexto(text(casilla), esCasillaDeduccion(casilla));
}

// Goes through setText, so a reformatted text that differs runs the hook.
void DeclarationModel::Forma(int casilla) {
    setText(casilla, formaTexto(text(casilla)));
}

DeclarationModel::Copia DeclarationModel::copia() const {
    return {casillas_, totbase_, tottri_, bModificado_};
}

void DeclarationModel::restaura(const Copia& copia) {
    // A box in the copy that the model lacks is skipped with a warning; a box only in the model
    // stays as it is.
    for (const auto& [n, antes] : copia.casillas) {
        EstadoCasilla* e = find(n);
        if (!e || *e == antes)
            continue;
        const bool otroTexto = e->texto != antes.texto;
        // The current state with the old text isolates the other fields: if it still differs from
        // the copy, something besides the text changed.
        EstadoCasilla soloEstado = *e;
        soloEstado.texto = antes.texto;
        const bool otroEstado = !(soloEstado == antes);
        *e = antes;
        if (otroTexto)
            emit textChanged(n);
        if (otroEstado)
            emit stateChanged(n);
    }
    setTotbase(copia.totbase);
    setTottri(copia.tottri);
    // Set last and directly, because setText is bypassed and the total setters leave the mark
    // alone.
    bModificado_ = copia.modificado;
}

void DeclarationModel::setTotbase(const QString& v) {
    if (totbase_ == v)
        return;
    totbase_ = v;
    emit totalsChanged();
}

void DeclarationModel::setTottri(const QString& v) {
    if (tottri_ == v)
        return;
    tottri_ = v;
    emit totalsChanged();
}

} // namespace qx937
