/*
 * Tests how the declaration form saves its appendix lines into a seeded database. Each test opens
 * a declaration of the first taxpayer through FormFixture::abre, stores two boxes, two appendix
 * lines and one retail-price line under that key, and only then loads frm937 so that its grids and
 * the working table tmpapendices are filled from them. A line is then written straight into
 * tmpapendices, and GrabarGrilla or GrabarGrilla_2019 is called. The checks read the tables back
 * as "kind:code" strings and the boxes through the form's model, and the form must be destroyed
 * before the fixture's teardown.
 */
#include "formfixture.h"
#include "frm937.h"
#include "grillaapendice.h"
#include "paramcatalog.h"

using namespace qx937;

namespace {

// A declaration of the first taxpayer opened on the form, with stored appendix lines.
class AppendixFormTest : public FormFixture {
protected:
    void TearDown() override {
        form.reset(); // before the main window, its parent
        FormFixture::TearDown();
    }
    static QString s(const char* t) { return QString::fromUtf8(t); }
    // `enviada` picks the working tables (DET, APENDICES, F937APENPV) or the sent-copy tables
    // (HDET, hApendices, HF937APENPV), whose key also carries correl "001". The form is built
    // after the inserts because Form_Load reads these rows.
    void declara(const char* periodo, bool enviada) {
        const QVariantList clave = abre(s(periodo), enviada);
        casillas(enviada, clave, {{"871", s("0")}, {"595", s("1")}});
        // The key columns come first, so each row is the key from abre followed by the appendix
        // values; the retail-price table takes the same columns plus factor, pre_ven and cnumero.
        const QString columnas =
            columnasClave(enviada) + s("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                                       "por_mto_aporte, mto_tributo");
        // Kinds 1 and 2 go to the appendix table; the kind 4 line goes to the retail-price table.
        insert(enviada ? s("hApendices") : s("APENDICES"), columnas,
               {clave +
                    QVariantList{1, s("271012191000"), s("20051201"), s("10"), s("1.200"), s("12")},
                clave + QVariantList{2, s("870321000000"), s("20051201"), s("100"), s("10.000"),
                                     s("10")}});
        insert(enviada ? s("HF937APENPV") : s("F937APENPV"),
               columnas + s(", factor, pre_ven, cnumero"),
               {clave + QVariantList{4, s("220300000000"), s("20051201"), s("12.00"), s("17.000"),
                                     s("2"), s("0.847"), s("14.17"), s("000000")}});
        form = std::make_unique<frm937>(frame.get());
        ASSERT_TRUE(form->Form_Load());
    }
    // Reads every row of the table, whatever its key, as "tip_apendice:cod_partida", sorted by
    // kind and then code, so comparisons do not depend on insert order.
    static QStringList lineas(const char* tabla) {
        QStringList out;
        QSqlQuery q = G().gBase->select(s("SELECT tip_apendice || ':' || cod_partida FROM ") +
                                        s(tabla) + s(" ORDER BY tip_apendice, cod_partida"));
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }
    QString caja(int casilla) const { return form->modelo().text(casilla); }
    int filasGrilla(const char* nombre) const { return form->grilla(s(nombre))->registros(); }
    // A kind 2 line whose code differs from both stored lines, so that after a save the appendix
    // table must hold three lines.
    static void nuevaLinea() {
        ASSERT_TRUE(G().gBase->exec(
            s("INSERT INTO tmpapendices (tip_apendice, cod_partida, fec_vigencia, "
              "mto_ctd_afecta, por_mto_aporte, mto_tributo, des_par, tip_por) VALUES (2, "
              "'870322000000', '20051201', '50', '10.000', '5', 'CAMIONETAS', '02')")));
    }

    std::unique_ptr<frm937> form;
};

// The grids start with the rows loaded by declara, and the save must rebind them to the tables it
// has just written.
TEST_F(AppendixFormTest, SavingStoresTheLinesCountsThemAndRebindsTheGrids) {
    declara("200601", false);
    EXPECT_EQ(filasGrilla("grdApendice4v"), 1);
    EXPECT_EQ(filasGrilla("grdApendice4Pv"), 1);
    nuevaLinea(); // as the appendix dialog adds it

    // Called with no error argument, so a failure would be recorded in messages; an empty messages
    // shows that nothing failed.
    ASSERT_TRUE(form->GrabarGrilla());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(lineas("APENDICES"),
              QStringList({s("1:271012191000"), s("2:870321000000"), s("2:870322000000")}));
    EXPECT_EQ(lineas("F937APENPV"), QStringList{s("4:220300000000")});
    EXPECT_EQ(filasGrilla("grdApendice4v"), 2);
    for (auto [casilla, texto] : {std::pair{595, "1"},
                                  {596, "2"},
                                  {597, "0"},
                                  {662, "3"},
                                  {594, "1"},
                                  {663, "1"},
                                  {644, ""}})
        EXPECT_EQ(caja(casilla), s(texto)) << casilla;
    // Matches the single row that F937APENPV holds after the save.
    EXPECT_EQ(form->modelo().formulario().nRegApen4pv, 1);
}

// A sent copy of period 201911 is saved with GrabarGrilla_2019: the working tables and box 595
// stay as loaded, box 596 stays empty, and the grid still shows two rows.
TEST_F(AppendixFormTest, ASentDeclarationKeepsItsTablesAndBoxes) {
    declara("201911", true);
    nuevaLinea();
    const QStringList trabajo = lineas("tmpapendices");

    ASSERT_TRUE(form->GrabarGrilla_2019());
    EXPECT_EQ(lineas("tmpapendices"), trabajo);
    EXPECT_TRUE(lineas("APENDICES").isEmpty());
    EXPECT_EQ(caja(595), s("1"));
    EXPECT_EQ(caja(596), QString());
    EXPECT_EQ(filasGrilla("grdApendice4LitA_0"), 2);
}

// The trigger aborts every insert into APENDICES, so each save fails on its first stored line.
TEST_F(AppendixFormTest, AFailedStoreIsShownOrHandedToTheCaller) {
    declara("200601", false);
    ASSERT_TRUE(G().gBase->exec(s("CREATE TRIGGER rehusa BEFORE INSERT ON APENDICES BEGIN "
                                  "SELECT RAISE(ABORT, 'rehusada'); END")));
    qx::DbError error;
    EXPECT_FALSE(form->GrabarGrilla(&error));
    EXPECT_TRUE(error.text.contains(s("rehusada")));
    EXPECT_TRUE(messages.empty());
    // A failed save writes nothing into box 596.
    EXPECT_EQ(caja(596), QString());

    EXPECT_FALSE(form->GrabarGrilla());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().title, s("Error al Ejecutar Sentencia SQL"));
    // After the failure, APENDICES still holds the two lines from declara, and tmpapendices still
    // holds the lines loaded at Form_Load, the kind 4 line included.
    EXPECT_EQ(lineas("APENDICES"), QStringList({s("1:271012191000"), s("2:870321000000")}));
    EXPECT_EQ(lineas("tmpapendices"),
              QStringList({s("1:271012191000"), s("2:870321000000"), s("4:220300000000")}));
}

} // namespace
