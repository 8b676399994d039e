#pragma once

// A fresh installation with the updater's appendix tables and no parameter rows, the program
// state pointing at it, and helpers to write tariff headings and stored lines and to read
// tables back as text.

#include "appendixrepo.h"
#include "appendixtables.h"
#include "fixture.h"
#include "paramcatalog.h"
#include "programstate.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace apentest {

using namespace qx937;

inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

inline const QString kRuc = QStringLiteral("20100066603");

// A line as text: its twelve columns joined with "|", "~" for a null column.
inline QString texto(const LineaApendice& l) {
    QStringList c{QString::number(l.tip_apendice)};
    for (const QString* v :
         {&l.cod_partida, &l.fec_vigencia, &l.mto_ctd_afecta, &l.por_mto_aporte, &l.mto_tributo,
          &l.des_par, &l.tip_por, &l.cas_bas, &l.cas_tri, &l.factor, &l.pre_ven})
        c.append(v->isNull() ? QStringLiteral("~") : *v);
    return c.join(QLatin1Char('|'));
}

// A tariff-heading row of codes 894 and 400 by its fields; a null field is left out.
struct FilaPartida {
    const char* heading;
    const char* inicio;
    const char* descripcion = nullptr;
    const char* codigo = nullptr;
    const char* tasa = nullptr;
    const char* maximo = nullptr;
    const char* fin = nullptr;
    const char* casBas = nullptr;
    const char* casTri = nullptr;
    const char* semanal = nullptr;

    QString argumento{}, funcion{};
    // Puts the fields in their places of Argumento and Funcion.
    FilaPartida& arma() {
        using namespace qxparam::tariff;
        Heading.put(argumento, s(heading));
        StartDate.put(argumento, s(inicio));
        auto pon = [this](const auto& campo, const char* valor) {
            if (valor)
                campo.put(funcion, s(valor));
        };
        pon(Description, descripcion);
        pon(EndDate, fin);
        pon(RateCode, codigo);
        pon(Rate, tasa);
        pon(Maximum, maximo);
        pon(BaseBox, casBas);
        pon(TaxBox, casTri);
        pon(Weekly, semanal);
        return *this;
    }
};

// Writes the tariff-heading row `f` of code `numero` (894 or 400).
inline bool insertaFila(qx::Database& db, const char* numero, FilaPartida f) {
    f.arma();
    return db.exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) VALUES (?, ?, "
                     "?, '')"),
                   {s(numero), f.argumento, f.funcion});
}

// Writes a weekly tariff-heading row of code `numero` (894 or 400).
inline bool insertaPartida(qx::Database& db, const char* numero, const char* heading,
                           const char* fecha, const char* codigo, const char* tasa,
                           const char* descripcion, const char* casBas = "",
                           const char* casTri = "") {
    return insertaFila(db, numero,
                       {.heading = heading,
                        .inicio = fecha,
                        .descripcion = descripcion,
                        .codigo = codigo,
                        .tasa = tasa,
                        .casBas = casBas,
                        .casTri = casTri,
                        .semanal = "1"});
}

class ApendicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramState();
        ASSERT_TRUE(inst.ok());
        G().gBase = inst.open();
        ASSERT_TRUE(G().gBase);
        for (const QString& ddl :
             {qxupd::kCreaF937APENPV, qxupd::kCreaHF937APENPV, qxupd::kCreaTmpApendices})
            exec(ddl);
        ProgramState& g = G();
        g.gNumRuc = kRuc;
        g.gFormulario = QStringLiteral("0937");
        g.gSemana = 0;
    }
    void TearDown() override { resetProgramState(); }

    static qx::Database& db() { return *G().gBase; }
    static RepositorioApendices repo() { return RepositorioApendices(db()); }
    static void exec(const QString& sql, const QVariantList& binds = {}) {
        ASSERT_TRUE(db().exec(sql, binds)) << db().lastError().text.toStdString();
    }
    // The key of the declaration of `periodo` (gPeriodo set to it).
    static ClaveDeclaracion clave(const char* periodo) {
        G().gPeriodo = s(periodo);
        return ClaveDeclaracion::actual();
    }

    // A tariff-heading row of code `numero` (894 or 400).
    static void partida(const char* numero, const char* heading, const char* fecha,
                        const char* codigo, const char* tasa, const char* descripcion,
                        const char* casBas = "", const char* casTri = "") {
        ASSERT_TRUE(
            insertaPartida(db(), numero, heading, fecha, codigo, tasa, descripcion, casBas, casTri))
            << db().lastError().text.toStdString();
    }
    static void param(const QString& numero, const QString& argumento, const QString& funcion) {
        exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) VALUES (?, ?, ?, "
               "'')"),
             {numero, argumento, funcion});
    }

    // A stored line of the working declaration of `periodo` (of the sent copy `correl`).
    struct Almacenada {
        int tipo;
        const char* partida;
        const char* cantidad;
        const char* tasa;
        const char* tributo;
        const char* factor = nullptr; // retail-price table only
        const char* preVen = nullptr;
    };
    static void almacena(const char* tabla, const char* periodo, const QList<Almacenada>& lineas,
                         const char* correl = nullptr, const QString& ruc = kRuc) {
        const bool pv = s(tabla).contains(s("APENPV"), Qt::CaseInsensitive);
        for (const Almacenada& a : lineas) {
            QVariantList v{ruc, s(periodo)};
            if (correl)
                v.append(s(correl));
            v << a.tipo << s(a.partida) << s("20051201") << s(a.cantidad) << s(a.tasa)
              << s(a.tributo);
            if (pv)
                v << s(a.factor) << s(a.preVen);
            exec(s("INSERT INTO ") + s(tabla) +
                     s(" (tip_doc_d, doc_id_d, periodo, formulario, semana, ") +
                     (correl ? s("correl, ") : QString()) +
                     s("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                       "por_mto_aporte, mto_tributo") +
                     (pv ? s(", factor, pre_ven") : QString()) +
                     s(", cNumero) VALUES (6, ?, ?, "
                       "'0937', 0, ") +
                     (correl ? s("?, ") : QString()) + s("?, ?, ?, ?, ?, ?") +
                     (pv ? s(", ?, ?") : QString()) + s(", '999999')"),
                 v);
        }
    }

    // The rows of a query, each as its columns joined with "|" ("~" for null).
    static QStringList filas(const QString& sql, const QVariantList& binds = {}) {
        QSqlQuery q = db().select(sql, binds);
        EXPECT_TRUE(db().ok()) << db().lastError().text.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c.append(q.value(i).isNull() ? QStringLiteral("~") : q.value(i).toString());
            out.append(c.join(QLatin1Char('|')));
        }
        return out;
    }
    // The working table in key order.
    static QStringList trabajo() {
        QStringList out;
        const auto lineas = repo().lineasTrabajo();
        EXPECT_TRUE(lineas.has_value());
        for (const LineaApendice& l : lineas.value_or(QList<LineaApendice>{}))
            out.append(texto(l));
        return out;
    }
    // A description as a working line keeps it: its first 40 characters, blank padded.
    static QString desc(const char* d) { return s(d).leftJustified(40); }

    qxtest::TempInstallation inst{false};
};

} // namespace apentest
