/*
 * Seeds a test database with form-0937 declarations for the checker's tests. It writes header rows
 * to CAB, box values to DET, appendix lines to APENDICES or the retail-price table, and PARAM
 * rows, each through one bound INSERT on the given connection. addConsistent combines these
 * helpers into a whole declaration whose boxes hold the sums and counts of its own lines. record
 * builds the matching command-line record, so a test can seed rows and then run the checker or its
 * queries on record(periodo, semana). Every declaration row uses document type 6 and form 0937.
 */
#pragma once

#include "database.h"
#include "decimal.h"
#include "registro.h"

#include <QString>
#include <map>
#include <vector>

// Stored declarations for the checker's tests.
namespace chktest {

// Default taxpayer for headers, lines and records; addBox always uses it, whatever the header was
// given.
inline const QString kRuc = QStringLiteral("20100066603");

// The updater's retail-price table, for databases the updater has not run on.
inline bool createF937APENPV(qx::Database& db) {
    // The primary key spans all eight key columns, so two lines that differ only in their amounts
    // cannot both be stored.
    return db.exec(QStringLiteral(
        "CREATE TABLE F937APENPV (tip_doc_d INTEGER NOT NULL, doc_id_d TEXT NOT NULL, "
        "periodo TEXT NOT NULL, formulario TEXT NOT NULL, Semana INTEGER NOT NULL, "
        "tip_apendice INTEGER NOT NULL, cod_partida TEXT NOT NULL, fec_vigencia TEXT NOT NULL, "
        "mto_ctd_afecta TEXT, por_mto_aporte TEXT, mto_tributo TEXT, factor TEXT, "
        "pre_ven TEXT, cnumero TEXT, CONSTRAINT PK_F937APENPV PRIMARY KEY (tip_doc_d, "
        "doc_id_d, periodo, formulario, Semana, tip_apendice, cod_partida, fec_vigencia))"));
}

// The header is the row CuentaCabecera counts for a matching period and week; estado is always 0.
inline bool addHeader(qx::Database& db, const QString& periodo, int semana,
                      const QString& ruc = kRuc) {
    return db.exec(QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, "
                                  "semana, estado) VALUES (6, ?, ?, '0937', ?, 0)"),
                   {ruc, periodo, semana});
}

// A null valor stores a box that has no value, which ObtieneCasilla then refuses instead of
// reading as empty.
inline bool addBox(qx::Database& db, const QString& periodo, int semana, const QString& casilla,
                   const QVariant& valor) {
    return db.exec(QStringLiteral("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, "
                                  "semana, casilla, i_valor, idcasilla, estado) "
                                  "VALUES (6, ?, ?, '0937', ?, ?, ?, '01', 0)"),
                   {kRuc, periodo, semana, casilla, valor});
}

// Its fields fill, in order, tip_apendice, cod_partida, mto_ctd_afecta, mto_tributo,
// por_mto_aporte, fec_vigencia, semana and doc_id_d.
struct Line {
    int kind;
    QString partida;
    // Amounts are QVariants so a test can store null, which the sums skip, or text that is not a
    // number, which makes them fail.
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
    // Only the table name is spliced into the SQL text and every value is bound, so the binding
    // list must follow the column list, with tasa placed between base and tributo.
    return db.exec(
        QStringLiteral("INSERT INTO %1 (tip_doc_d, doc_id_d, periodo, formulario, "
                       "semana, tip_apendice, cod_partida, fec_vigencia, "
                       "mto_ctd_afecta, por_mto_aporte, mto_tributo) "
                       "VALUES (6, ?, ?, '0937', ?, ?, ?, ?, ?, ?, ?)")
            .arg(table),
        {l.ruc, periodo, l.semana, l.kind, l.partida, l.fecha, l.base, l.tasa, l.tributo});
}

// Correl_Param is always empty; a null funcion stores a parameter whose Funcion cannot be read.
inline bool addParam(qx::Database& db, const QString& numero, const QString& argumento,
                     const QVariant& funcion) {
    return db.exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                                  "VALUES (?, ?, ?, '')"),
                   {numero, argumento, funcion});
}

// A declaration whose every checked box holds its total: `lineas` appendix lines spread
// unevenly over the kinds (and, before 201910, the rates) its period regime checks, so no
// two totals agree, plus lines that no rule may take (another week, another taxpayer, and
// from 201910 a kind that no rule reads). Before 201910 the retail-price table must exist.
inline bool addConsistent(qx::Database& db, const QString& periodo, int lineas) {
    // One group of lines, giving its table, kind and rate and the two boxes its sums go to.
    struct Grupo {
        const char* tabla;
        int tipo;
        const char* tasa;
        const char* base; // boxes that hold the sums; null when none does
        const char* tributo;
    };
    static const std::vector<Grupo> k2019 = {
        {"APENDICES", 1, "", "200", "201"}, {"APENDICES", 2, "", "634", "635"},
        {"APENDICES", 3, "", "674", "675"}, {"APENDICES", 4, "", "680", "681"},
        {"APENDICES", 5, "", "686", "687"}, {"APENDICES", 6, "", "688", "689"},
        {"APENDICES", 7, "", "690", "691"}, {"APENDICES", 8, "", "692", "693"},
        {"APENDICES", 9, "", "698", "699"}, {"APENDICES", 0, "", "704", "705"},
    };
    static const std::vector<Grupo> kAntes = {
        {"APENDICES", 1, "", "200", "201"},           {"APENDICES", 2, "10.000", "203", "204"},
        {"APENDICES", 2, "17.000", "205", "206"},     {"APENDICES", 2, "20.000", "280", "236"},
        {"APENDICES", 2, "30.000", "237", "239"},     {"APENDICES", 2, "45.000", "282", "214"},
        {"APENDICES", 2, "25.000", nullptr, nullptr}, {"APENDICES", 3, "", nullptr, nullptr},
        {"F937APENPV", 4, "", "540", "541"},
    };
    // This is a string comparison, so "202000" counts as from 201910 on, while "2019" sorts before
    // "201910" and takes the older groups.
    const bool desde2019 = periodo >= QStringLiteral("201910");
    const std::vector<Grupo>& grupos = desde2019 ? k2019 : kAntes;
    // Group j takes j + 1 lines of every round.
    std::vector<int> ronda;
    for (int j = 0; j < static_cast<int>(grupos.size()); ++j)
        ronda.insert(ronda.end(), j + 1, j);

    qx::Transaction tx(db);
    if (!addHeader(db, periodo, 0))
        return false;
    std::map<QString, qx::Decimal> sumas;
    std::map<QString, int> cuentas;
    for (int i = 0; i < lineas; ++i) {
        const Grupo& g = grupos[ronda[i % ronda.size()]];
        const qx::Decimal base = qx::Decimal(1000 + 37 * i) + *qx::Decimal::parse(u"0.25");
        const qx::Decimal tributo = qx::Decimal(100 + 11 * i) + *qx::Decimal::parse(u"0.49");
        const QString tabla = QString::fromLatin1(g.tabla);
        if (!addLine(db, periodo,
                     {g.tipo, QStringLiteral("9%1").arg(i, 11, 10, QLatin1Char('0')),
                      base.toString(), tributo.toString(), QString::fromLatin1(g.tasa)},
                     tabla))
            return false;
        // Groups without boxes still add their lines, so a rule that summed them into a checked
        // box would break its total.
        if (g.base) {
            sumas[QString::fromLatin1(g.base)] += base;
            sumas[QString::fromLatin1(g.tributo)] += tributo;
        }
        // Before 201910 the boxes also hold line counts: retail-price lines go to 594 and 663, and
        // every other line to 662 and to 595, 596 or 597 by kind.
        if (!desde2019) {
            if (tabla == QStringLiteral("F937APENPV")) {
                ++cuentas[QStringLiteral("594")];
                ++cuentas[QStringLiteral("663")];
            } else {
                ++cuentas[QStringLiteral("662")];
                ++cuentas[g.tipo == 1   ? QStringLiteral("595")
                          : g.tipo == 2 ? QStringLiteral("596")
                                        : QStringLiteral("597")];
            }
        }
    }
    // These lines stay outside every total: a kind-2 line in week 1 and a kind-1 line under
    // another taxpayer.
    const QString otra = QStringLiteral("900000000001");
    const QString b = QStringLiteral("7");
    bool ok = addLine(db, periodo,
                      {2, otra, b, b, QStringLiteral("10.000"), QStringLiteral("20080401"), 1}) &&
              addLine(db, periodo,
                      {1, otra, b, b, QString(), QStringLiteral("20080401"), 0,
                       QStringLiteral("20453219871")});
    // No group has kind 11, so any rule that read it would find amounts no box holds.
    if (desde2019)
        ok = ok && addLine(db, periodo, {11, otra, b, b});
    for (const auto& [casilla, suma] : sumas)
        ok = ok && addBox(db, periodo, 0, casilla,
                          suma.rounded(0, qx::Rounding::HalfAwayFromZero).toString());
    for (const auto& [casilla, n] : cuentas)
        ok = ok && addBox(db, periodo, 0, casilla, QString::number(n));
    // The commit is reached only when every insert has succeeded.
    return ok && tx.commit();
}

// The record the host writes for a declaration of document type 6.
inline QString record(const QString& periodo, int semana, const QString& ruc = kRuc) {
    // The last argument to build is the same for every record these tests make.
    return qxchk::RegistroComando::build(6, ruc, QStringLiteral("0937"), periodo, semana,
                                         QStringLiteral("AB12CD34"))
        ->texto();
}

} // namespace chktest
