#pragma once

#include "database.h"
#include "registro.h"

#include <QString>

// Stored declarations for the checker's tests.
namespace chktest {

inline const QString kRuc = QStringLiteral("20100066603");

// The updater's retail-price table, for databases the updater has not run on.
inline bool createF937APENPV(qx::Database& db) {
    return db.exec(QStringLiteral(
        "CREATE TABLE F937APENPV (tip_doc_d INTEGER NOT NULL, doc_id_d TEXT NOT NULL, "
        "periodo TEXT NOT NULL, formulario TEXT NOT NULL, Semana INTEGER NOT NULL, "
        "tip_apendice INTEGER NOT NULL, cod_partida TEXT NOT NULL, fec_vigencia TEXT NOT NULL, "
        "mto_ctd_afecta TEXT, por_mto_aporte TEXT, mto_tributo TEXT, factor TEXT, "
        "pre_ven TEXT, cnumero TEXT, CONSTRAINT PK_F937APENPV PRIMARY KEY (tip_doc_d, "
        "doc_id_d, periodo, formulario, Semana, tip_apendice, cod_partida, fec_vigencia))"));
}

inline bool addHeader(qx::Database& db, const QString& periodo, int semana,
                      const QString& ruc = kRuc) {
    return db.exec(QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, "
                                  "semana, estado) VALUES (6, ?, ?, '0937', ?, 0)"),
                   {ruc, periodo, semana});
}

inline bool addBox(qx::Database& db, const QString& periodo, int semana, const QString& casilla,
                   const QVariant& valor) {
    return db.exec(QStringLiteral("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, "
                                  "semana, casilla, i_valor, idcasilla, estado) "
                                  "VALUES (6, ?, ?, '0937', ?, ?, ?, '01', 0)"),
                   {kRuc, periodo, semana, casilla, valor});
}

struct Line {
    int kind;
    QString partida;
    QVariant base;
    QVariant tributo;
    QString tasa = QStringLiteral("10.000");
    QString fecha = QStringLiteral("20080401");
    int semana = 0;
    QString ruc = kRuc;
};

// A line of APENDICES, or of F937APENPV when `table` says so.
inline bool addLine(qx::Database& db, const QString& periodo, const Line& l,
                    const QString& table = QStringLiteral("APENDICES")) {
    return db.exec(
        QStringLiteral("INSERT INTO %1 (tip_doc_d, doc_id_d, periodo, formulario, "
                       "semana, tip_apendice, cod_partida, fec_vigencia, "
                       "mto_ctd_afecta, por_mto_aporte, mto_tributo) "
                       "VALUES (6, ?, ?, '0937', ?, ?, ?, ?, ?, ?, ?)")
            .arg(table),
        {l.ruc, periodo, l.semana, l.kind, l.partida, l.fecha, l.base, l.tasa, l.tributo});
}

inline bool addParam(qx::Database& db, const QString& numero, const QString& argumento,
                     const QVariant& funcion) {
    return db.exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                                  "VALUES (?, ?, ?, '')"),
                   {numero, argumento, funcion});
}

// The record the host writes for a declaration of document type 6.
inline QString record(const QString& periodo, int semana, const QString& ruc = kRuc) {
    return qxchk::RegistroComando::build(6, ruc, QStringLiteral("0937"), periodo, semana,
                                         QStringLiteral("AB12CD34"))
        ->texto();
}

} // namespace chktest
