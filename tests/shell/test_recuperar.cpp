/*
 * Checks RecuperaDeclaracion, which copies one sent declaration of a taxpayer back into the
 * working tables, and the FrmRecuperar dialog that runs it. The fixture builds on
 * DeclaracionesTest: enviada adds sent copies, trabajo adds working rows, filas counts rows per
 * table for a period and week, and messages scripts the answers to questions. Before-and-after
 * comparisons rest on volcado and todas, which dump whole tables as text so that any change shows
 * up.
 */
#include "declfixture.h"
#include "frmrecuperar.h"
#include "messages.h"
#include "modrecuperar.h"

#include <QLineEdit>
#include <QSqlRecord>

using namespace decltest;

namespace {

class RecoveryTest : public DeclaracionesTest {
protected:
    // Three sent copies: correls 001 and 002 of the same period and week, so a test can choose
    // between them, and one of another period made with false, whose recovery leaves the two
    // appendix tables empty.
    void SetUp() override {
        DeclaracionesTest::SetUp();
        enviada(destileria, "201001", 2, "001", 1, 1234, "901");
        enviada(destileria, "201001", 2, "002", 5, 1235, "902");
        enviada(destileria, "201002", 0, "001", 1, 1236, "903", false);
    }

    // Always recovers form 0937 for the fixture's taxpayer, passing the week as the short the
    // function takes.
    bool recupera(const char* periodo, int semana, const char* correl) {
        return RecuperaDeclaracion(s("0937"), destileria, s(periodo), static_cast<short>(semana),
                                   s(correl));
    }

    // Every column of every row of a working or sent table for the taxpayer, in a fixed order.
    QStringList volcado(const QString& tabla) const {
        QStringList out;
        // rowid in the order keeps rows of the same period and week in insertion order, so two
        // dumps compare equal only if nothing moved.
        QSqlQuery q = G().gBase->select(
            s("SELECT * FROM ") + tabla + s(" WHERE doc_id_d = ? ORDER BY periodo, semana, rowid"),
            {destileria});
        while (q.next()) {
            QStringList cells;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                cells.append(r.fieldName(i).toLower() + QLatin1Char('=') + r.value(i).toString());
            out.append(cells.join(QLatin1Char(' ')));
        }
        return out;
    }
    QList<QStringList> todas() const {
        QList<QStringList> out;
        // The four working tables and their H counterparts; comparing all eight before and after
        // proves an operation touched nothing.
        for (const char* t :
             {"CAB", "DET", "APENDICES", "F937APENPV", "HCAB", "HDET", "hApendices", "HF937APENPV"})
            out.append(volcado(s(t)));
        return out;
    }
    // Single value of a query run on the program's connection.
    static QVariant campo(const char* sql, const QVariantList& binds = {}) {
        return G().gBase->scalar(s(sql), binds);
    }
};

} // namespace

TEST_F(RecoveryTest, CopiesHeaderBoxesAndLinesWithStatusNine) {
    ASSERT_TRUE(recupera("201001", 2, "002"));
    EXPECT_TRUE(messages.empty()); // nothing to overwrite: no question
    // One row in each of CAB, DET, APENDICES and F937APENPV, all from copy 002.
    EXPECT_EQ(filas(false, destileria, "201001", 2), (QList<int>{1, 1, 1, 1}));
    // The header: status 9, the copy's own fields and check value; no control number.
    EXPECT_EQ(volcado(s("CAB")),
              QStringList{s("tip_doc_d=6 doc_id_d=") + destileria +
                          s(" periodo=201001 formulario=0937 semana=2 fec_pro= bcolibrad= "
                            "nrocheque= cheque= efectivo= rectifica=1 estado=9 cnumero=555555")});
    // Boxes and lines keep their values, status and check values.
    EXPECT_EQ(campo("SELECT i_valor || '/' || estado || '/' || cNumero FROM DET").toString(),
              s("902/0/666666"));
    EXPECT_EQ(campo("SELECT mto_tributo || '/' || cNumero FROM APENDICES").toString(),
              s("902/777777"));
    EXPECT_EQ(
        campo("SELECT mto_tributo || '/' || factor || '/' || cnumero FROM F937APENPV").toString(),
        s("902/0.847/888888"));
    // The sent copy stays as it was.
    EXPECT_EQ(filas(true, destileria, "201001", 2), (QList<int>{2, 2, 2, 2}));
}

TEST_F(RecoveryTest, AskBeforeReplacingAndReplaceOnlyTheSameWeek) {
    trabajo(destileria, "201001", 1, 0, "501");
    trabajo(destileria, "201001", 2, 0, "502");
    // Snapshot with both working weeks in place.
    const QList<QStringList> antes = todas();
    // No declines the overwrite: the call returns false and the snapshot must match exactly.
    messages.answer(qx::mb::No);
    EXPECT_FALSE(recupera("201001", 2, "001"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              s("Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?"));
    EXPECT_EQ(messages.last().title, s("Recuperar"));
    EXPECT_EQ(messages.last().flags, qx::mb::YesNo | qx::mb::Question);
    EXPECT_EQ(todas(), antes);

    messages.answer(qx::mb::Yes);
    EXPECT_TRUE(recupera("201001", 2, "001"));
    // Only one more message, the question; the function itself shows no success notice.
    EXPECT_EQ(messages.shown().size(), 2);
    // Week 1 stays; week 2 is the chosen copy (correl 001), every table of it.
    EXPECT_EQ(filas(false, destileria, "201001", 1), (QList<int>{1, 1, 1, 1}));
    EXPECT_EQ(campo("SELECT i_valor FROM DET WHERE semana = 1").toString(), s("501"));
    // DET keeps its amount in i_valor and the appendix tables in mto_tributo; group_concat joins
    // every week-2 row, so a leftover 502 row would show as a second value.
    for (const char* t : {"DET", "APENDICES", "F937APENPV"})
        EXPECT_EQ(G().gBase
                      ->scalar(s("SELECT group_concat(mto, ',') FROM (SELECT ") +
                               (s(t) == s("DET") ? s("i_valor") : s("mto_tributo")) +
                               s(" AS mto FROM ") + s(t) + s(" WHERE semana = 2)"))
                      .toString(),
                  s("901"))
            << t;
    EXPECT_EQ(campo("SELECT estado FROM CAB WHERE semana = 2").toInt(), 9);
}

TEST_F(RecoveryTest, ACopyWithoutLinesEmptiesTheWorkingLines) {
    trabajo(destileria, "201002", 0, 0, "500");
    messages.answer(qx::mb::Yes);
    EXPECT_TRUE(recupera("201002", 0, "001"));
    // Header and boxes come back; the appendix tables end empty because the copy has none, not
    // because working rows were kept.
    EXPECT_EQ(filas(false, destileria, "201002", 0), (QList<int>{1, 1, 0, 0}));
    EXPECT_EQ(campo("SELECT i_valor FROM DET WHERE periodo = '201002'").toString(), s("903"));
}

TEST_F(RecoveryTest, AFailurePartWayLeavesEveryTableAsItWas) {
    trabajo(destileria, "201001", 2, 0, "502");
    const QList<QStringList> antes = todas();
    // A failure while copying any table, the first or the last of the list, undoes the tables
    // replaced before it.
    for (const char* tabla : {"CAB", "DET", "APENDICES", "F937APENPV"}) {
        SCOPED_TRACE(tabla);
        // The trigger aborts any insert into the table under test, so the copy fails at exactly
        // that table.
        exec(s("CREATE TRIGGER protegida BEFORE INSERT ON ") + s(tabla) +
             s(" BEGIN SELECT RAISE(ABORT, 'tabla protegida'); END"));
        const qsizetype mostrados = messages.shown().size();
        messages.answer(qx::mb::Yes);
        EXPECT_FALSE(recupera("201001", 2, "001"));
        EXPECT_EQ(todas(), antes);
        // Two messages per attempt: the overwrite question, then the SQL error.
        ASSERT_EQ(messages.shown().size(), mostrados + 2);
        EXPECT_EQ(messages.last().title, s("Error al Ejecutar Sentencia SQL"));
        EXPECT_TRUE(messages.last().text.contains(s("tabla protegida")));
        // Dropped before the next round so only one table fails at a time.
        exec(s("DROP TRIGGER protegida"));
    }
}

TEST_F(RecoveryTest, SendingTableNamesInAnyCaseButOnlyKnownTables) {
    // envio_t lists, per form, the tables that recovery copies; the test replaces the list.
    exec(s("DELETE FROM envio_t"));
    for (const char* t : {"cab", "Det", "control"})
        exec(s("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0937', ?)"), {s(t)});
    EXPECT_TRUE(recupera("201001", 2, "001"));
    // Only the header and DET are copied; the unlisted appendix tables stay empty.
    EXPECT_EQ(filas(false, destileria, "201001", 2), (QList<int>{1, 1, 0, 0}));
    // Lower-case cab still reached CAB, which got status 9.
    EXPECT_EQ(campo("SELECT estado FROM CAB").toInt(), 9);

    // A name that is no table of a declaration stops the recovery before anything changes.
    exec(s("INSERT INTO envio_t (formulario, tabla_o) VALUES ('0937', ?)"),
         {s("CAB WHERE 1; DROP TABLE HCAB")});
    const QList<QStringList> antes = todas();
    messages.answer(qx::mb::Yes);
    // Week 2 now has working rows, so the overwrite is confirmed; the bad name still makes the
    // call fail with no table changed.
    EXPECT_FALSE(recupera("201001", 2, "002"));
    EXPECT_EQ(todas(), antes);
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);

    // Without any table listed nothing is recovered, and it says so.
    exec(s("DELETE FROM envio_t"));
    messages.answer(qx::mb::Yes);
    EXPECT_FALSE(recupera("201001", 2, "002"));
    EXPECT_EQ(todas(), antes);
}

TEST_F(RecoveryTest, TheDialogShowsTheCopyAndTellsTheOutcome) {
    // The chosen copy as the dialog receives it: taxpayer, name, order number, date and correl
    // 002.
    EnvioElegido envio{destileria, s("DESTILERIA SAN LORENZO S.A.C."), s("00001235"),
                       s("15/02/2010"), s("002")};
    // Period and week come from the globals; the chosen copy does not carry them.
    G().gPeriodo = s("201001");
    G().gSemana = 2;
    FrmRecuperar d(envio);
    EXPECT_EQ(d.windowTitle(), s("Recuperar Declaración"));
    auto* ruc = d.findChild<QLineEdit*>(s("TxtRuc"));
    EXPECT_EQ(ruc->text(), destileria);
    EXPECT_FALSE(ruc->isEnabled());
    EXPECT_TRUE(ruc->isReadOnly());

    // No working header exists yet, so no question comes before the success notice.
    d.CmdGrabar_Click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text,
              s("Se termino de recuperar la información satisfactoriamente."));
    EXPECT_EQ(messages.last().flags, qx::mb::Exclamation);
    EXPECT_EQ(messages.last().title, s("Recuperar Declaración"));
    EXPECT_EQ(campo("SELECT i_valor FROM DET").toString(), s("902"));

    // A second press finds the working header and asks again; No keeps it.
    messages.answer(qx::mb::No);
    // The first press created the working header, so this one must ask.
    d.CmdGrabar_Click();
    EXPECT_EQ(messages.last().text, s("No se recupero la información."));

    // Without the host's permission nothing happens, silently.
    class SinPermiso : public qx::UtilitariosKVR {
        bool PermiteOperar() override { return false; }
    };
    // Installs the refusing utilities in the program state; CmdGrabar_Click then neither recovers
    // nor shows anything.
    G().gUtilitarios = std::make_unique<SinPermiso>();
    // CAB is emptied first so that a recovery that did run would show as a new header row.
    exec(s("DELETE FROM CAB"));
    const qsizetype mostrados = messages.shown().size();
    d.CmdGrabar_Click();
    EXPECT_EQ(messages.shown().size(), mostrados);
    EXPECT_EQ(cuenta(s("SELECT count(*) FROM CAB")), 0);
}
