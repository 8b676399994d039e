#pragma once

#include <QString>
#include <QStringList>

// The three appendix tables that the updater creates: the retail-price lines of working
// declarations (F937APENPV), of sent ones (HF937APENPV) and the main program's working
// table of the open declaration's appendix lines (tmpapendices).
namespace qxupd {

// The table step of a run: when F937APENPV is missing, creates whichever appendix tables
// are missing and recreates tmpapendices empty; when it exists, changes nothing.
void ActualizaTablas();

// True when the database holds a table of that name, in any letter case.
bool ExisteTabla(const QString& tabla);

// Creates F937APENPV and HF937APENPV when missing, then drops and creates tmpapendices.
void CreaTablas();

// Statements that create each table with its primary key. Dates are yyyymmdd text and
// amounts text. A zero-length text is refused by every text column except those that take
// one: factor and pre_ven, and in tmpapendices also the columns its loader may leave empty
// (mto_ctd_afecta, por_mto_aporte, des_par, tip_por, cas_bas, cas_tri).
extern const QString kCreaF937APENPV;
extern const QString kCreaHF937APENPV;
extern const QString kCreaTmpApendices;

} // namespace qxupd
