/*
 * Builds the CREATE TABLE statements for the two retail-price appendix tables from one shared
 * column list, adds a fixed statement for tmpapendices, and runs them on the database that
 * ActualizaTablas opens at the installation path. ActualizaTablas treats F937APENPV as the marker
 * of an updated database and returns early when it exists, so CreaTablas runs only while that
 * table is missing. CreaTablas checks each price table on its own, so a database that already
 * holds HF937APENPV keeps its rows, while tmpapendices is dropped when present and created again
 * empty.
 */
#include "appendixtables.h"

#include "updaterrun.h"
#include "updaterstate.h"

namespace qxupd {

namespace {

// The retail-price lines of working declarations and their sent copies share every column;
// the copies add the history sequence correl to the row and to the key.
QString creaTablaPV(const QString& tabla, bool historia) {
    // In the history table correl sits between Semana and tip_apendice, and the key takes it at
    // the same place, so HF937APENPV has a nine-column key against eight for F937APENPV.
    const QString correl =
        historia ? QStringLiteral(" correl TEXT NOT NULL CHECK (correl <> ''),") : QString();
    // The table name is spliced in twice, also naming the constraint: for F937APENPV the key
    // constraint is PK_F937APENPV.
    return QStringLiteral("CREATE TABLE ") + tabla +
           QStringLiteral(" ("
                          " tip_doc_d INTEGER NOT NULL,"
                          " doc_id_d TEXT NOT NULL CHECK (doc_id_d <> ''),"
                          " periodo TEXT NOT NULL CHECK (periodo <> ''),"
                          " formulario TEXT NOT NULL CHECK (formulario <> ''),"
                          " Semana INTEGER NOT NULL,") +
           correl +
           QStringLiteral(" tip_apendice INTEGER NOT NULL,"
                          " cod_partida TEXT NOT NULL CHECK (cod_partida <> ''),"
                          " fec_vigencia TEXT NOT NULL CHECK (fec_vigencia <> ''),"
                          " mto_ctd_afecta TEXT CHECK (mto_ctd_afecta <> ''),"
                          " por_mto_aporte TEXT CHECK (por_mto_aporte <> ''),"
                          " mto_tributo TEXT CHECK (mto_tributo <> ''),"
                          " factor TEXT,"
                          " pre_ven TEXT,"
                          " cnumero TEXT CHECK (cnumero <> ''),"
                          " CONSTRAINT PK_") +
           tabla +
           QStringLiteral(" PRIMARY KEY (tip_doc_d, doc_id_d, periodo, formulario, Semana,") +
           (historia ? QStringLiteral(" correl,") : QString()) +
           QStringLiteral(" tip_apendice, cod_partida, fec_vigencia))");
}

} // namespace

// Both statements come from creaTablaPV and differ only in table name, constraint name and the
// correl column.
const QString kCreaF937APENPV = creaTablaPV(QStringLiteral("F937APENPV"), false);
const QString kCreaHF937APENPV = creaTablaPV(QStringLiteral("HF937APENPV"), true);

// Unlike the price tables, tmpapendices has no declaration columns and is keyed by appendix kind,
// heading and date alone.
const QString kCreaTmpApendices = QStringLiteral(
    "CREATE TABLE tmpapendices ("
    " tip_apendice INTEGER NOT NULL,"
    " cod_partida TEXT NOT NULL CHECK (cod_partida <> ''),"
    " fec_vigencia TEXT NOT NULL CHECK (fec_vigencia <> ''),"
    " mto_ctd_afecta TEXT,"
    " por_mto_aporte TEXT,"
    " mto_tributo TEXT CHECK (mto_tributo <> ''),"
    " des_par TEXT,"
    " tip_por TEXT,"
    " cas_bas TEXT,"
    " cas_tri TEXT,"
    " factor TEXT,"
    " pre_ven TEXT,"
    " CONSTRAINT pk_tmpapendices PRIMARY KEY (tip_apendice, cod_partida, fec_vigencia))");

void ActualizaTablas() {
    // The database is opened before any table is checked, because every check and statement below
    // runs against it.
    AbreBase(U().gSysPath);
    // Once F937APENPV exists nothing is created or dropped, so tmpapendices and its rows are left
    // as they are.
    if (ExisteTabla(QStringLiteral("F937APENPV")))
        return;
    CreaTablas();
}

bool ExisteTabla(const QString& tabla) {
    // sqlite_master lists the database's tables; NOCASE lets "f937apenpv" match F937APENPV, as
    // SQLite itself ignores case in table names.
    return HayFilas(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                   "name = ? COLLATE NOCASE"),
                    {tabla});
}

void CreaTablas() {
    if (!ExisteTabla(QStringLiteral("F937APENPV")))
        EjecutaSQL(kCreaF937APENPV);
    if (!ExisteTabla(QStringLiteral("HF937APENPV")))
        EjecutaSQL(kCreaHF937APENPV);
    // Dropping first keeps the CREATE below from meeting an existing table and leaves tmpapendices
    // with no rows.
    if (ExisteTabla(QStringLiteral("tmpapendices")))
        EjecutaSQL(QStringLiteral("DROP TABLE tmpapendices"));
    EjecutaSQL(kCreaTmpApendices);
}

} // namespace qxupd
