/*
 * Shell tests of declarations inherit this fixture. SetUp first runs the main-window fixture, then
 * adds the KVR utilities, the two retail-price appendix tables and the sample sending rows, and
 * finally builds three RUCs. The helpers write through G().gBase, so they may only be called after
 * SetUp has finished. trabajo and enviada insert the working and sent forms of one declaration
 * key, and filas counts that key's rows in either set of tables.
 */
#pragma once

// A running main window over a fresh installation with the updater's tables and the sample
// sending-table rows and some helpers to store declarations; the declaration dialogs' windows
// are recorded with qxtest::VentanasGrabadas.

#include "appendixtables.h"
#include "envios.h"
#include "fixture.h"
#include "mdifrm.h"
#include "programstate.h"
#include "sendingfile.h"
#include "statusbar.h"
#include "textcodec.h"
#include "utilitarios.h"
#include "ventanaprincipal.h"
#include "ventanasgrabadas.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace decltest {

using namespace qx937;

using qxtest::Abierta;
using qxtest::VentanasGrabadas;

// Text is converted as UTF-8; every SQL text and literal value in the helpers goes through this.
inline QString s(const char* text) {
    return QString::fromUtf8(text);
}

class DeclaracionesTest : public qxtest::ConVentanaPrincipal {
protected:
    void SetUp() override {
        ConVentanaPrincipal::SetUp();
        // A failed ASSERT in the base SetUp only ends that function, so the check stops here
        // before G().gBase is used.
        if (HasFatalFailure())
            return;
        G().gUtilitarios = std::make_unique<qx::UtilitariosKVR>();
        qx::Database& db = *G().gBase;
        ASSERT_TRUE(db.exec(qxupd::kCreaF937APENPV));
        ASSERT_TRUE(db.exec(qxupd::kCreaHF937APENPV));
        qxtest::cargaEnviosDeMuestra(db);
        // cargaEnviosDeMuestra may fail through an ASSERT inside it, which returns only from that
        // helper.
        if (HasFatalFailure())
            return;
        destileria = ruc("2010006660");
        embotelladora = ruc("2045123987");
        quispe = ruc("1041237785");
    }
    // Ten digits plus the computed check digit make an 11-character RUC.
    static QString ruc(const char* firstTen) {
        const QString t = QString::fromLatin1(firstTen);
        return t + QString::number(qx::UtilitariosKVR::rucCheckDigit(t));
    }
    // The message carries the engine's text. A failure ends only this helper, so callers that must
    // stop should check HasFatalFailure.
    static void exec(const QString& sql, const QVariantList& binds = {}) {
        ASSERT_TRUE(G().gBase->exec(sql, binds)) << G().gBase->lastError().text.toStdString();
    }
    // The first column of the first row is read as an int.
    static int cuenta(const QString& sql, const QVariantList& binds = {}) {
        return G().gBase->scalar(sql, binds).toInt();
    }

    // A working declaration: header, one box, one appendix line and one retail-price line.
    static void trabajo(const QString& ruc, const char* periodo, int semana, int estado,
                        const char* valor = "100") {
        // The four rows share RUC, period, week, document type 6 and form 0937. estado goes only
        // to CAB; valor is the DET amount and the tribute of both appendix lines.
        const QVariantList k{ruc, s(periodo), semana};
        exec(s("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, formulario, semana, rectifica, "
               "estado, cNumero) VALUES (6, ?, ?, '0937', ?, '0', ?, '111111')"),
             k + QVariantList{estado});
        exec(s("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, formulario, semana, casilla, "
               "i_valor, idcasilla, estado, cNumero) VALUES (6, ?, ?, '0937', ?, '101', ?, '01', "
               "0, '222222')"),
             k + QVariantList{s(valor)});
        exec(s("INSERT INTO APENDICES (tip_doc_d, doc_id_d, periodo, formulario, semana, "
               "tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
               "mto_tributo, cNumero) VALUES (6, ?, ?, '0937', ?, 1, '2710121900', "
               "'20090101', '10', '5', ?, '333333')"),
             k + QVariantList{s(valor)});
        exec(s("INSERT INTO F937APENPV (tip_doc_d, doc_id_d, periodo, formulario, Semana, "
               "tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
               "mto_tributo, factor, pre_ven, cnumero) VALUES (6, ?, ?, '0937', ?, 4, "
               "'2203000000', '20090101', '1', '2', ?, '0.847', '', '444444')"),
             k + QVariantList{s(valor)});
    }

    // A sent copy with the same four parts; `apendices` false leaves out its appendix lines.
    static void enviada(const QString& ruc, const char* periodo, int semana, const char* correl,
                        int estado, const QVariant& norden, const char* valor = "900",
                        bool apendices = true) {
        // correl joins the key, so several sent copies of one declaration can coexist.
        const QVariantList k{ruc, s(periodo), semana, s(correl)};
        exec(s("INSERT INTO HCAB (tip_doc_d, doc_id_d, periodo, formulario, semana, correl, "
               "rectifica, estado, norden, fec_env, control, cNumero) VALUES (6, ?, ?, '0937', "
               "?, ?, '1', ?, ?, '20100215', 'AB12CD34', '555555')"),
             k + QVariantList{estado, norden});
        exec(s("INSERT INTO HDET (tip_doc_d, doc_id_d, periodo, formulario, semana, correl, "
               "casilla, i_valor, idcasilla, estado, cNumero) VALUES (6, ?, ?, '0937', ?, ?, "
               "'101', ?, '01', 0, '666666')"),
             k + QVariantList{s(valor)});
        // Without appendix lines, filas(true, ...) reports 0 for the last two tables.
        if (!apendices)
            return;
        exec(s("INSERT INTO hApendices (tip_doc_d, doc_id_d, periodo, formulario, semana, "
               "correl, tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
               "por_mto_aporte, mto_tributo, cNumero) VALUES (6, ?, ?, '0937', ?, ?, 1, "
               "'2710121900', '20090101', '10', '5', ?, '777777')"),
             k + QVariantList{s(valor)});
        exec(s("INSERT INTO HF937APENPV (tip_doc_d, doc_id_d, periodo, formulario, Semana, "
               "correl, tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
               "por_mto_aporte, mto_tributo, factor, pre_ven, cnumero) VALUES (6, ?, ?, "
               "'0937', ?, ?, 4, '2203000000', '20090101', '1', '2', ?, '0.847', '', "
               "'888888')"),
             k + QVariantList{s(valor)});
    }

    // Rows of each table of a declaration's key (every correl for the sent tables).
    static QList<int> filas(bool historia, const QString& ruc, const char* periodo, int semana) {
        // Four counts, in the order of tablas. Neither form nor correl is filtered, so every sent
        // copy of the key is counted.
        QList<int> out;
        const QStringList tablas =
            historia ? QStringList{s("HCAB"), s("HDET"), s("hApendices"), s("HF937APENPV")}
                     : QStringList{s("CAB"), s("DET"), s("APENDICES"), s("F937APENPV")};
        for (const QString& t : tablas)
            out.append(cuenta(s("SELECT count(*) FROM ") + t +
                                  s(" WHERE doc_id_d = ? AND periodo = ? AND semana = ?"),
                              {ruc, s(periodo), semana}));
        return out;
    }

    // The main window's status bar, for tests that check what it shows.
    const qx::BarradeEstadoKVR* barra() const { return frame->BarradeEstadoKVR1(); }

    qxtest::CatchEnd ends;
    // These hold the three RUCs built in SetUp; they stay empty if SetUp stopped early.
    QString destileria;
    QString embotelladora;
    QString quispe; // JPEREZ's taxpayer
};

} // namespace decltest
