/*
 * Drives frmApendice_2019, the dialog for Apéndice IV lines by literal, from the declaration form
 * of period 201911. SetUp adds, under parameter number 400, four headings in force from 20191001
 * and a CERVEZA heading that ended on 20191031. The window opener builds the dialog and runs
 * Form_Load, and it runs the test's script only when loading succeeds, recording the outcome in
 * cargado. Tests set script, press a sub-kind's button through pulsa, and then compare rows(), the
 * grid and the form's boxes. The dialog is shown only when a script calls activa, so most clicks
 * act on a window without the input.
 */
#include "qtprint.h"

#include "../declaration/entryfixture.h"
#include "appendixfixture.h"
#include "frmapendice2019.h"
#include "grillaapendice.h"
#include "messages.h"
#include "nopastelineedit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace qx937;

namespace {

// Turns a UTF-8 literal into a QString, so the accented titles and messages compare exactly.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The declaration form of a period from 201910 with headings of every literal; the sub-kinds'
// buttons open the dialog, which each test scripts while it is open.
class Dialog2019Test : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        G().gPeriodo = s("201911");
        heading("870321000000", "20191001", "02", "0.1", "VEHICULOS");
        // Its maximum 2 and rate 0.5 bound the amount that can be typed for this heading.
        heading("240220000000", "20191001", "07", "0.5", "CIGARRILLOS", "2");
        heading("220410000000", "20191001", "09", "2.5", "VINO");
        heading("220421000000", "20191001", "10", "0.2", "VINO ESPUMOSO");
        // Ends on 20191031, before the period 201911, so a line under it is no longer in force.
        heading("220300000000", "20190701", "08", "0.3", "CERVEZA", "", "20191031");
        form->setAbreVentana([this](const QString& nombre, QWidget*) {
            ASSERT_EQ(nombre, s("frmApendice_2019"));
            frmApendice_2019 d(form.get());
            // Form_Load can refuse to open; the script is then skipped and cargado stays false.
            cargado = d.Form_Load();
            if (cargado)
                script(d);
        });
    }
    static void heading(const char* partida, const char* inicio, const char* codigo,
                        const char* tasa, const char* descripcion, const char* maximo = "",
                        const char* fin = "") {
        // The designated initializers follow the order of the struct's declaration, as C++20
        // requires.
        ASSERT_TRUE(apentest::insertaFila(*G().gBase, "400",
                                          {.heading = partida,
                                           .inicio = inicio,
                                           .descripcion = descripcion,
                                           .codigo = codigo,
                                           .tasa = tasa,
                                           .maximo = maximo,
                                           .fin = fin}));
    }
    // The grid of sub-kind `subtipo` and its New (0) or Modify (1) button.
    void pulsa(int subtipo, int accion) {
        // Sub-kinds start at 2: each has grid grdApendice4LitA_(subtipo − 2) and three buttons, so
        // sub-kind 7's Modify is button 3 × 5 + 1 = 16. Modify first makes row 0 current.
        if (accion == 1)
            form->grilla(s("grdApendice4LitA_") + QString::number(subtipo - 2))->ponFilaActual(0);
        form->boton(s("cmdApendice4LitA"), 3 * (subtipo - 2) + accion)->click();
    }
    QStringList rows() const {
        QStringList out;
        QSqlQuery q = G().gBase->select(
            s("SELECT tip_apendice, cod_partida, fec_vigencia, ifnull(mto_ctd_afecta, '~'), "
              "por_mto_aporte, mto_tributo, tip_por, ifnull(factor, '~'), ifnull(pre_ven, '~') "
              "FROM tmpapendices ORDER BY tip_apendice, cod_partida"));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 9; ++i)
                c.append(q.value(i).toString());
            out.append(c.join(s("|")));
        }
        return out;
    }
    // Shows the dialog on a window of its own that has the input, as a person has it.
    static bool activa(frmApendice_2019& d) {
        d.show();
        d.activateWindow();
        return QTest::qWaitForWindowActive(&d);
    }
    // Picks item `i` of the list as a click does.
    static void elige(frmApendice_2019& d, int i) { d.cmbAran->setCurrentIndex(i); }
    // Cleared first so the keys replace the text instead of adding to it.
    static void escribe(QLineEdit* t, const char* texto) {
        t->clear();
        QTest::keyClicks(t, s(texto));
    }
    QString box(int n) const { return form->modelo().text(n); }

    std::function<void(frmApendice_2019&)> script;
    bool cargado = false;
};

TEST_F(Dialog2019Test, LiteralALineEnteredThenChanged) {
    QString tras;
    script = [&](frmApendice_2019& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Literal A - Vehiculos"));
        EXPECT_EQ(d.property("HelpContextID").toInt(), 1024);
        EXPECT_EQ(d.lblTasa->text(), s("Tasa(%):"));
        EXPECT_EQ(d.lblAfecta->text(), s("B.I. Afecta"));
        ASSERT_EQ(d.cmbAran->count(), 1);
        // Each list item is 147 characters long.
        EXPECT_EQ(d.cmbAran->itemText(0).size(), 147);
        EXPECT_EQ(d.cmbAran->currentIndex(), -1);
        elige(d, 0);
        // The 0.1 rate is shown as the percent 10.0 and cannot be changed.
        EXPECT_EQ(d.txtApoUni->text(), s("10.0"));
        EXPECT_TRUE(d.txtApoUni->isReadOnly());
        EXPECT_EQ(d.lblDescripcion->text().trimmed(), s("VEHICULOS"));
        escribe(d.txtAfecta, "500");
        // 500 × 10 % = 50.00.
        EXPECT_EQ(d.lblTributo->text(), s("50.00"));
        qxtest::guardaImagen(&d, s("apendice2019-literal-a"));
        // Aceptar on a new line saves, reports and clears the dialog for the next line, so result
        // stays 0.
        d.aceptar->click();
        EXPECT_EQ(messages.last().text, s("La información fue grabada satisfactoriamente. "));
        EXPECT_EQ(messages.last().title, s("Apéndice IV Literal A - Vehiculos"));
        tras = d.txtAfecta->text() + s("|") + QString::number(d.cmbAran->currentIndex()) + s("|") +
               d.lblTributo->text() + s("|") + QString::number(d.result());
    };
    pulsa(2, 0);
    ASSERT_TRUE(cargado);
    EXPECT_EQ(tras, s("|-1||0"));
    // Stored with tip_por 04 and a tribute of 50; factor and pre_ven stay null.
    EXPECT_EQ(rows(), QStringList{s("2|870321000000|20191001|500|10.000|50|04|~|~")});
    EXPECT_EQ(form->grilla(s("grdApendice4LitA_0"))->registros(), 1);
    EXPECT_EQ(form->etiqueta(s("lblApen4LitA_0"))->text(), s("1 Registros"));
    EXPECT_EQ(box(622), s("500"));
    EXPECT_EQ(box(629), s("50"));

    script = [&](frmApendice_2019& d) {
        EXPECT_FALSE(d.cmbAran->isEnabled());
        EXPECT_EQ(d.txtAfecta->text(), s("500"));
        EXPECT_EQ(d.txtApoUni->text(), s("10.0"));
        EXPECT_EQ(d.lblTributo->text(), s("50.00"));
        escribe(d.txtAfecta, "750");
        d.aceptar->click();
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    };
    pulsa(2, 1);
    EXPECT_EQ(rows(), QStringList{s("2|870321000000|20191001|750|10.000|75|04|~|~")});
    EXPECT_EQ(box(622), s("750"));
    EXPECT_EQ(box(629), s("75"));
}

TEST_F(Dialog2019Test, LiteralBRangeLineEnteredThenChanged) {
    script = [&](frmApendice_2019& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Literal B - Cigarrillos"));
        EXPECT_EQ(d.property("HelpContextID").toInt(), 1026);
        EXPECT_EQ(d.lblTasa->text(), s("Monto Fijo"));
        EXPECT_TRUE(d.lblMedida->isVisibleTo(&d));
        EXPECT_EQ(d.lblMedida->text(), s("Unidad"));
        EXPECT_EQ(d.lblFactor->text(), s("Unidad de Medida"));
        elige(d, 0);
        // A ranged amount is typed within its limits.
        EXPECT_FALSE(d.txtApoUni->isReadOnly());
        // 2.5 is above the maximum 2 set in SetUp, so Aceptar refuses and keeps the text.
        escribe(d.txtApoUni, "2.5");
        escribe(d.txtAfecta, "1000");
        d.aceptar->click();
        EXPECT_EQ(messages.last().text,
                  s("El monto debe ser mayor o igual a 0.5 y menor o igual a 2"));
        EXPECT_EQ(d.txtApoUni->text(), s("2.5"));
        escribe(d.txtApoUni, "1.25");
        // 1000 × 1.25 = 1,250.00.
        EXPECT_EQ(d.lblTributo->text(), s("1,250.00"));
        qxtest::guardaImagen(&d, s("apendice2019-literal-b"));
        d.aceptar->click();
        EXPECT_EQ(messages.last().text, s("La información fue grabada satisfactoriamente. "));
    };
    pulsa(7, 0);
    EXPECT_EQ(rows(), QStringList{s("7|240220000000|20191001|1000|1.250|1250|15|~|~")});
    EXPECT_EQ(box(690), s("1,000"));
    EXPECT_EQ(box(691), s("1,250"));

    script = [&](frmApendice_2019& d) {
        // On reload the amount shows three decimals.
        EXPECT_EQ(d.txtApoUni->text(), s("1.250"));
        escribe(d.txtAfecta, "2000");
        EXPECT_EQ(d.lblTributo->text(), s("2,500.00"));
        d.aceptar->click();
    };
    pulsa(7, 1);
    EXPECT_EQ(rows(), QStringList{s("7|240220000000|20191001|2000|1.250|2500|15|~|~")});
    EXPECT_EQ(box(690), s("2,000"));
    EXPECT_EQ(box(691), s("2,500"));
}

TEST_F(Dialog2019Test, LiteralDLinesOfBothFormsEnteredThenChanged) {
    script = [&](frmApendice_2019& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Literal D - Vinos"));
        EXPECT_EQ(d.property("HelpContextID").toInt(), 1026);
        EXPECT_EQ(d.lblFactor->text(), s("Tasa(%)"));
        EXPECT_EQ(d.lblPreVen->text(), s("B. I. Afecta"));
        // Rate on the left, fixed amount on the right.
        EXPECT_LT(d.txtFactor->x(), d.txtApoUni->x());
        EXPECT_FALSE(d.txtAfecta->isEnabled());
        EXPECT_FALSE(d.txtPreVen->isEnabled());
        ASSERT_EQ(d.cmbAran->count(), 2);
        elige(d, 0); // 09: fixed amount
        EXPECT_TRUE(d.txtAfecta->isEnabled());
        EXPECT_FALSE(d.txtPreVen->isEnabled());
        escribe(d.txtAfecta, "100");
        // 100 × 2.5 = 250.00.
        EXPECT_EQ(d.lblTributo->text(), s("250.00"));
        d.aceptar->click();
        // The fixed-amount line was saved and the dialog cleared, so the rate heading is picked
        // next.
        elige(d, 1); // 10: rate
        EXPECT_FALSE(d.txtAfecta->isEnabled());
        EXPECT_TRUE(d.txtPreVen->isEnabled());
        // The 0.2 rate is shown as 20.0, and the amount box stays empty.
        EXPECT_EQ(d.txtFactor->text(), s("20.0"));
        EXPECT_EQ(d.txtApoUni->text(), s(""));
        escribe(d.txtPreVen, "1000.5");
        // 1000.5 × 20 % = 200.10.
        EXPECT_EQ(d.lblTributo->text(), s("200.10"));
        qxtest::guardaImagen(&d, s("apendice2019-literal-d"));
        d.aceptar->click();
    };
    pulsa(9, 0);
    // Rate line: quantity null, amount empty, tribute 200, factor 20.000 and base 1000.50.
    EXPECT_EQ(rows(), (QStringList{s("9|220410000000|20191001|100|2.500|250|17|~|~"),
                                   s("9|220421000000|20191001|~||200|18|20.000|1000.50")}));
    EXPECT_EQ(box(695), s("100"));
    EXPECT_EQ(box(697), s("250"));
    // The base 1000.5 reaches box 694 rounded to 1,001.
    EXPECT_EQ(box(694), s("1,001"));
    EXPECT_EQ(box(696), s("200"));

    // The rate line shows its base and rate; the quantity pair stays empty.
    form->grilla(s("grdApendice4LitA_7"))->ponFilaActual(1);
    script = [&](frmApendice_2019& d) {
        EXPECT_EQ(d.txtPreVen->text(), s("1000.50"));
        EXPECT_EQ(d.txtFactor->text(), s("20.0"));
        EXPECT_EQ(d.txtAfecta->text(), s(""));
        EXPECT_EQ(d.txtApoUni->text(), s(""));
        escribe(d.txtPreVen, "3000");
        EXPECT_EQ(d.lblTributo->text(), s("600.00"));
        d.aceptar->click();
    };
    // Clicked directly because pulsa would select row 0: grid 7 is sub-kind 9, and its Modify
    // button is 3 × 7 + 1 = 22.
    form->boton(s("cmdApendice4LitA"), 3 * 7 + 1)->click();
    EXPECT_EQ(rows(), (QStringList{s("9|220410000000|20191001|100|2.500|250|17|~|~"),
                                   s("9|220421000000|20191001|~||600|18|20.000|3000.00")}));
    EXPECT_EQ(box(694), s("3,000"));
    EXPECT_EQ(box(696), s("600"));
}

TEST_F(Dialog2019Test, AHeadingNoLongerInForceIsShownReadOnly) {
    // A sub-kind 8 line under the CERVEZA heading that ended before the period.
    insert(s("tmpapendices"),
           s("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
             "mto_tributo, des_par, tip_por"),
           {{8, s("220300000000"), s("20190701"), s("100"), s("0.300"), s("30"), s("CERVEZA"),
             s("16")}});
    // Reloads sub-kind 8's grid so Modify finds the line at row 0.
    ASSERT_TRUE(form->RefrescarGrid_2019(8));
    script = [&](frmApendice_2019& d) {
        EXPECT_EQ(messages.last().text,
                  s("Esta partida ya no esta vigente para el período indicado. Debe eliminarla."));
        EXPECT_EQ(messages.last().flags, qx::mb::Critical);
        EXPECT_FALSE(d.aceptar->isEnabled());
        EXPECT_FALSE(d.txtAfecta->isEnabled());
        EXPECT_FALSE(d.txtApoUni->isEnabled());
        // The list is hidden and the heading is shown in the read-only box instead.
        EXPECT_FALSE(d.cmbAran->isVisibleTo(&d));
        EXPECT_TRUE(d.txtPartida->isVisibleTo(&d));
        EXPECT_EQ(d.txtPartida->text(), s("220300000000"));
        EXPECT_EQ(d.lblDescripcion->text(), s("CERVEZA"));
        EXPECT_EQ(d.txtAfecta->text(), s("100"));
        qxtest::guardaImagen(&d, s("apendice2019-vencida"));
        const int antes = int(messages.shown().size());
        // Salir closes as Rejected without asking, since nothing can be changed.
        d.salir->click();
        EXPECT_EQ(int(messages.shown().size()), antes); // no question
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
    };
    pulsa(8, 1);
    EXPECT_TRUE(cargado);
    EXPECT_EQ(rows(), QStringList{s("8|220300000000|20190701|100|0.300|30|16|~|~")});
}

TEST_F(Dialog2019Test, KeysInTheListAndSalirQuestion) {
    script = [&](frmApendice_2019& d) {
        // A pick before any key moves on to the quantity.
        ASSERT_TRUE(activa(d));
        d.cmbAran->setFocus();
        elige(d, 0);
        EXPECT_TRUE(d.txtAfecta->hasFocus());
        EXPECT_FALSE(d.cambios());
        // A key in the list makes Salir ask; Cancel keeps everything.
        d.cmbAran->setFocus();
        // Enter in the list marks the line as changed, so Salir asks.
        QTest::keyClick(d.cmbAran, Qt::Key_Return);
        EXPECT_TRUE(d.cambios());
        messages.answer(qx::mb::Cancel);
        d.salir->click();
        EXPECT_EQ(messages.last().text,
                  s("¿La información ha sido modificada, desea guardar los cambios?"));
        // Cancel leaves the dialog open with the pick kept.
        EXPECT_EQ(d.cmbAran->currentIndex(), 0);
        // Yes runs Aceptar, whose checks keep the dialog open.
        messages.answer(qx::mb::Yes);
        d.salir->click();
        // With no quantity, Aceptar refuses and the focus goes to the quantity box.
        EXPECT_EQ(messages.last().text, s("Debe ingresar información en todos los campos"));
        EXPECT_TRUE(d.txtAfecta->hasFocus());
        EXPECT_EQ(d.result(), 0);
        messages.answer(qx::mb::No);
        d.salir->click();
        EXPECT_EQ(d.result(), int(QDialog::Rejected));
    };
    pulsa(2, 0);
    EXPECT_TRUE(rows().isEmpty());
}

// A pick moves on to the quantity only when the quantity takes the line's input: a Literal D
// rate heading leaves the focus in the list.
TEST_F(Dialog2019Test, APickMovesOnToTheQuantityWhenItTakesInput) {
    script = [&](frmApendice_2019& d) {
        ASSERT_TRUE(activa(d));
        d.cmbAran->setFocus();
        // The rate heading's line is entered through the base, not the quantity, so the focus
        // stays in the list.
        elige(d, 1); // 10: rate
        EXPECT_TRUE(d.cmbAran->hasFocus());
        elige(d, 0); // 09: fixed amount
        EXPECT_TRUE(d.txtAfecta->hasFocus());
        d.cmbAran->setFocus();
        elige(d, 1);
        EXPECT_TRUE(d.cmbAran->hasFocus());
        d.salir->click();
    };
    pulsa(9, 0);
    EXPECT_TRUE(cargado);
}

TEST_F(Dialog2019Test, APeriodBefore201910IsRefused) {
    G().gPeriodo = s("201909");
    // Fails the test if the dialog ever reaches its script.
    script = [](frmApendice_2019&) { FAIL() << "opened"; };
    pulsa(2, 0);
    EXPECT_FALSE(cargado);
    EXPECT_EQ(messages.last().text, s("El Apéndice IV por literales se ingresa solo en "
                                      "declaraciones de períodos desde 10/2019."));
}

} // namespace
