#pragma once

#include "database.h"
#include "filasgrilla.h"
#include "reglasvalidacion.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>

// The whole-declaration check over a picture of the open form, and the inconsistency file
// "Mens.txt" that lists what it found.
//
// The declaration form reads itself into an EstadoValidacion (frm937::ValidaTodo) and runs
// validaDeclaracion; the save calls frm937::ValidaTodo(ModoValidacion::Silencio) inside its
// transaction and shows the notices itself. The check reads the working appendix table and
// the parameter table on gBase and changes nothing.
namespace qx937 {

enum class ModoValidacion {
    Lista,    // every inconsistency is listed (the Validar command)
    Silencio, // the first inconsistency ends the check (the save)
};

enum class ResultadoValidacion {
    Consistente,
    Inconsistente,
    NoValidada, // a query failed, or the list could not be written: neither of the others
};

// What the check reads of the form.
struct EstadoValidacion : AlcanceDeclaracion {
    bool enviada = false;            // gEnviada: a sent declaration has no heading check
    std::map<int, QString> casillas; // box texts by number; a box not here is empty
    std::array<QString, 13> aConcepto;
    std::array<QString, 12> aConcepto2019;
    reglas::Pago pago; // the payment control's formapago, banco, numcheque and importe
    // The identification's own lines (ValIdent in the listing mode); they come first.
    QStringList identificacion;

    QString casilla(int n) const;
    bool vacia(int n) const;
};

struct Validacion {
    ResultadoValidacion resultado = ResultadoValidacion::Consistente;
    // The notice boxes to show, in order: the concepts whose amount to pay is below their
    // total debt (one box, or from 201910 one for pairs 1-8 and one for pairs 9-12).
    QStringList avisos;
    // The lines of "Mens.txt" in order; when silent, the one that ended the check.
    QStringList inconsistencias;
    qx::DbError error; // what failed, when NoValidada
};

// A concept's debt against its amount to pay, both as the boxes show them ("1,234",
// "(1,234)"). Tipo 1: the overpayment message when the payment exceeds the debt; any other:
// the notice, ended by a line feed, when it falls short. Empty when either is no number, when
// the payment is "0" against a negative debt, and when there is nothing to say.
QString SaldoaPagar(const QString& Deuda, const QString& Pago, const QString& Mensaje, int Tipo);

// The notice boxes of a declaration (Validacion::avisos).
QStringList avisosDeSaldo(const EstadoValidacion& e);

// Runs the rule groups in order: the identification lines, the overpayments, then groups B to
// F. A query that fails ends it as NoValidada.
Validacion validaDeclaracion(const EstadoValidacion& e, ModoValidacion modo);

// gSysPath + "Mens.txt", as a path of the file system.
QString rutaMens();
// Writes the lines as "Mens.txt" holds them: Windows-1252, each ended by CR LF, nothing else;
// the earlier file is replaced only when all of it was written.
bool escribeMens(const QString& ruta, const QStringList& lineas);

} // namespace qx937
