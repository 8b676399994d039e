/*
 * Drives the line dialog frmApendice through the declaration form it belongs to, as a person
 * would. Each test loads headings into the parameter table and clicks a grid's New or Modify
 * button, and the form's window opener builds the dialog. The opener shows and activates the
 * dialog, then runs the test's script on it while it is open. When the script returns the dialog
 * is destroyed, so the test then checks what it left: the rows of tmpapendices, the grid's count
 * and label, and the form's boxes. open must store the script before the click because the opener
 * reads it during the click, and closed collects each result the dialog finishes with.
 */
#include "../declaration/entryfixture.h"
#include "appendixfixture.h"
#include "formutils.h"
#include "frmapendice.h"
#include "grillaapendice.h"
#include "legibilidad.h"
#include "messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qx937;

namespace {

// Turns a UTF-8 literal into a QString, so the accented titles and messages compare exactly.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// The line dialog opened by the grids' buttons of a new declaration's form, shown on a window
// of its own (so that its boxes take the focus as they do for a person) and scripted while it
// is open.
class LineDialogTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        G().gPeriodo = s("200905");
        // The headings used below carry code 08 (fourth entry), 07 (third entry), 01 (second
        // entry) and 11 (fifth entry), which matches the kinds whose buttons list them.
        G().gTipPorPorApendice =
            QStringList{s(""), s("01"), s("02 03 04 05 06 07 10 13"), s("08 09 12"), s("11")};
        // In force from 20050101 at 0.25, so a quantity of 1501 gives 1501 × 0.25 = 375.25; the
        // last two arguments are the boxes 213 and 219 that the tests read back from the form's
        // model.
        heading("894", "220300000000", "20050101", "08", "0.25", "CERVEZA", "213", "219");
        // Runs inside the button's click, so the dialog lives on this frame only while the script
        // runs; an ASSERT_ failing here returns from the lambda, not from the test.
        form->setAbreVentana([this](const QString& nombre, QWidget*) {
            ASSERT_EQ(nombre, s("frmApendice"));
            frmApendice d(form.get());
            // Connected before show, so closes by Aceptar, Salir or Escape are all recorded.
            QObject::connect(&d, &QDialog::finished, [this](int r) { closed.append(r); });
            d.show();
            // Without an active window no box takes the focus, and focus() in the scripts would
            // return an empty name.
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            settle();
            script(d);
            settle();
        });
    }
    void heading(const char* numero, const char* partida, const char* fecha, const char* codigo,
                 const char* tasa, const char* descripcion, const char* casBas = "",
                 const char* casTri = "") {
        ASSERT_TRUE(apentest::insertaPartida(*G().gBase, numero, partida, fecha, codigo, tasa,
                                             descripcion, casBas, casTri));
    }
    // Opens the dialog with button `indice` (0 New, 1 Modify) of a grid's button array.
    void open(const char* botones, int indice, std::function<void(frmApendice&)> guion) {
        // Stored before the click because the opener reads script during it; clearing closed and
        // messages lets each opening be checked on its own.
        script = std::move(guion);
        closed.clear();
        messages.clear();
        form->boton(s(botones), indice)->click();
    }
    static void settle() {
        // Repeated so that events posted while earlier ones are handled, such as a focus move
        // after a pick, are delivered before the checks.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static void type(QWidget* w, const char* text) {
        // Tab focus, the way a person reaches the box, so the box's focus-in handling runs before
        // the keys arrive.
        w->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(w, s(text));
        settle();
    }
    // A click on a button takes the focus first, so the box left shows its display text.
    static void press(QPushButton* b) {
        b->setFocus(Qt::MouseFocusReason);
        settle();
        b->click();
        settle();
    }
    static QString focus() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    int lines() const { return G().gBase->scalar(s("SELECT count(*) FROM tmpapendices")).toInt(); }
    QString row(const char* columns) const {
        // scalar takes the first row, and rowid DESC puts the row inserted last first, so this
        // reads the newest line.
        return G()
            .gBase->scalar(s("SELECT ") + s(columns) + s(" FROM tmpapendices ORDER BY rowid DESC"))
            .toString();
    }
    // Set by open and run by the opener once the dialog is active.
    std::function<void(frmApendice&)> script;
    QList<int> closed;
};

TEST_F(LineDialogTest, NewPickQuantityAceptarThenModifyTheSameRow) {
    QString tras;
    // Button 0 of the 4e array is New.
    open("cmdApendice4e", 0, [&](frmApendice& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Especifico"));
        EXPECT_EQ(d.property("HelpContextID").toInt(), 1026);
        ASSERT_EQ(d.cmbAran->count(), 1);
        EXPECT_EQ(d.cmbAran->itemText(0).right(8), s("20050101"));
        d.cmbAran->setCurrentIndex(0);
        EXPECT_EQ(d.txtApoUni->text(), s("0.25"));
        // a pick with the mouse moves on to the quantity
        EXPECT_EQ(focus(), s("txtAfecta"));
        type(d.txtAfecta, "1501");
        // 1501 × 0.25 = 375.25.
        EXPECT_EQ(d.lblTributo->text(), s("375.25"));
        press(d.aceptar);
        // Open and cleared for the next line.
        EXPECT_EQ(d.result(), 0);
        tras = d.txtAfecta->text() + s("|") + QString::number(d.cmbAran->currentIndex()) + s("|") +
               d.lblTributo->text() + s("|") + focus();
    });
    // Quantity empty, no item picked, tribute empty and the focus back in the list.
    EXPECT_EQ(tras, s("|-1||cmbAran"));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(form->grilla(s("grdApendice4e"))->registros(), 1);
    EXPECT_EQ(form->etiqueta(s("lblApen4e"))->text(), s("1 Registros"));
    // the kind's total of the lines
    EXPECT_EQ(form->modelo().text(213), s("1501"));
    // 375.25 reaches box 219 as 375.
    EXPECT_EQ(form->modelo().text(219), s("375"));

    // Button 1 is Modify; it opens the grid's current row, the one just saved.
    open("cmdApendice4e", 1, [&](frmApendice& d) {
        // The heading is fixed on Modify; only the quantity changes, and Aceptar then closes with
        // Accepted.
        EXPECT_FALSE(d.cmbAran->isEnabled());
        EXPECT_EQ(d.cmbAran->currentIndex(), 0);
        EXPECT_EQ(d.txtAfecta->text(), s("1501"));
        d.txtAfecta->clear();
        type(d.txtAfecta, "2000");
        press(d.aceptar);
        EXPECT_EQ(d.result(), int(QDialog::Accepted));
    });
    // Still one row: Modify rewrites the line in place.
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(row("mto_ctd_afecta"), s("2000"));
    EXPECT_EQ(form->modelo().text(213), s("2000"));
}

// The retail-price kind shows its factor and its base as values the user cannot change: they
// read as well as a view-only box of the declaration.
TEST_F(LineDialogTest, RetailPriceFactorAndBaseAreReadable) {
    // A second heading of code 11, which the retail-price button lists.
    heading("894", "220410000000", "20050101", "11", "0.17", "VINO");
    QString argumento;
    // A PARAM row numbered 815 for this heading and start date holds 0.847, which gives txtFactor
    // its text.
    qxparam::factors::Heading.put(argumento, s("220410000000"));
    qxparam::factors::StartDate.put(argumento, s("20050101"));
    ASSERT_TRUE(G().gBase->exec(s("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                                  "VALUES ('815', ?, '0.847', '')"),
                                {argumento}));
    open("cmdApendice4Pv", 0, [&](frmApendice& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV Precio de Venta al Público"));
        d.cmbAran->setCurrentIndex(0);
        type(d.txtPreVen, "1234.5");
        d.txtPreVen->clearFocus(); // shown as it is once left
        settle();
        qxtest::guardaImagen(&d, s("apendice-precio-venta"));
        // Disabled boxes must still have text and a contrast ratio of at least 4.5 between
        // background and text.
        for (QLineEdit* valor : {d.txtFactor, d.txtAfecta}) {
            SCOPED_TRACE(valor->objectName().toStdString());
            EXPECT_FALSE(valor->isEnabled());
            EXPECT_FALSE(valor->text().isEmpty());
            const auto [fondo, texto] = qxtest::comoSeVe(valor);
            EXPECT_GE(qxtest::contraste(fondo, texto), 4.5);
        }
        // Reject closes without asking and without saving.
        d.reject();
    });
}

TEST_F(LineDialogTest, SalirAsksOnlyAfterTypingAndDoesWhatTheAnswerSays) {
    struct Case {
        const char* name;
        bool typed;   // a quantity typed after the pick (else the pick alone, by mouse)
        bool heading; // a heading picked
        int answer;   // to the question, when it is asked
        bool asked;
        const char* then; // the message after the answer, "" none
        bool closes;
        int lines;
        const char* kept; // the quantity box after the answer
    };
    // A mouse pick alone is not a change, so Salir asks nothing. Otherwise Cancel keeps the dialog
    // as it is, and No closes without saving. Yes runs Aceptar: with no heading it refuses and
    // keeps the quantity, and with one it saves, clears the box and stays open.
    const Case cases[] = {
        {"mouse pick only", false, true, qx::mb::Cancel, false, "", true, 0, ""},
        {"Cancel keeps everything", true, true, qx::mb::Cancel, true, "", false, 0, "12"},
        {"No closes unsaved", true, true, qx::mb::No, true, "", true, 0, "12"},
        {"Yes on an incomplete line", true, false, qx::mb::Yes, true,
         "Debe ingresar información en todos los campos", false, 0, "12"},
        {"Yes saves and stays open for the next line", true, true, qx::mb::Yes, true,
         "La información fue grabada satisfactoriamente. ", false, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so each case counts only its own lines.
        ASSERT_TRUE(G().gBase->exec(s("DELETE FROM tmpapendices")));
        QString left;
        open("cmdApendice4e", 0, [&](frmApendice& d) {
            if (c.heading)
                d.cmbAran->setCurrentIndex(0);
            if (c.typed)
                type(d.txtAfecta, "12");
            // Only what Salir shows is counted.
            messages.clear();
            // The answer is queued before the press so the question reads it.
            if (c.asked)
                messages.answer(c.answer);
            press(d.salir);
            left = d.txtAfecta->text();
            if (c.asked) {
                ASSERT_GE(messages.shown().size(), 1);
                const auto& q = messages.shown().first();
                EXPECT_EQ(q.text,
                          s("¿La información ha sido modificada, desea guardar los cambios?"));
                EXPECT_EQ(q.flags, qx::mb::YesNoCancel | qx::mb::Question);
                EXPECT_EQ(q.title, s("Apéndice IV Especifico"));
                // A Yes that fails or saves shows a second message after the question.
                EXPECT_EQ(messages.shown().size(), *c.then ? 2 : 1);
                if (*c.then) {
                    EXPECT_EQ(messages.last().text, s(c.then));
                }
            } else {
                EXPECT_TRUE(messages.empty());
            }
            EXPECT_EQ(closed.size(), c.closes ? 1 : 0);
            // After Yes saved the line there is no change left, so Escape closes at once;
            // otherwise the question comes again and the queued No closes the dialog.
            if (!c.closes) {
                // Escape is Salir too: asked again, or closed at once once saved.
                messages.clear();
                if (!c.lines)
                    messages.answer(qx::mb::No);
                QTest::keyClick(&d, Qt::Key_Escape);
                EXPECT_EQ(messages.shown().size(), c.lines ? 0 : 1);
                EXPECT_EQ(closed.size(), 1);
            }
        });
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(left, s(c.kept));
    }
}

TEST_F(LineDialogTest, PicksMoveOnUntilAKeyIsUsedInTheList) {
    heading("894", "220400000000", "20050101", "08", "0.50", "VINO");
    open("cmdApendice4e", 0, [&](frmApendice& d) {
        // Two headings of code 08 are now in force, so the list holds both.
        ASSERT_EQ(d.cmbAran->count(), 2);
        d.cmbAran->setCurrentIndex(0); // by mouse
        EXPECT_EQ(focus(), s("txtAfecta"));
        // A pick by mouse moves on but does not mark the line.
        EXPECT_FALSE(d.lineaModificada());

        d.cmbAran->setFocus(Qt::TabFocusReason);
        settle();
        // Down changes the item while the focus stays in the list, so keys in the list do not move
        // on by themselves.
        QTest::keyClick(d.cmbAran, Qt::Key_Down);
        settle();
        EXPECT_EQ(d.cmbAran->currentIndex(), 1);
        EXPECT_EQ(d.txtApoUni->text(), s("0.50"));
        EXPECT_EQ(focus(), s("cmbAran"));
        EXPECT_FALSE(d.sinTeclado());

        // Enter moves on (past the amount, which is not typed) and marks the line.
        QTest::keyClick(d.cmbAran, Qt::Key_Return);
        settle();
        EXPECT_EQ(focus(), s("txtAfecta"));
        EXPECT_TRUE(d.lineaModificada());
        EXPECT_TRUE(d.saltaFoco());

        // The first pick after Enter moves on; the next ones stay in the list.
        d.cmbAran->setFocus(Qt::TabFocusReason);
        settle();
        d.cmbAran->setCurrentIndex(0);
        settle();
        EXPECT_EQ(focus(), s("txtAfecta"));
        d.cmbAran->setFocus(Qt::TabFocusReason);
        settle();
        d.cmbAran->setCurrentIndex(1);
        settle();
        EXPECT_EQ(focus(), s("cmbAran"));
        // No, so Salir closes without saving the marked line.
        messages.answer(qx::mb::No);
        press(d.salir);
    });
    EXPECT_EQ(lines(), 0);
}

TEST_F(LineDialogTest, TypedHeadingIsAddedThenChangedUnderItsStoredDate) {
    // A heading of zeros with code 07 and no rate; picking it swaps the list for a box where the
    // heading is typed.
    heading("894", "000000000000", "20050101", "07", "", "OTROS");
    open("cmdApendice4v", 0, [&](frmApendice& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice IV al Valor"));
        EXPECT_EQ(d.lblTasa->text(), s("Tasa(%):"));
        EXPECT_EQ(d.lblAfecta->text(), s("B.I. Afecta"));
        ASSERT_EQ(d.cmbAran->count(), 1);
        d.cmbAran->setCurrentIndex(0);
        EXPECT_FALSE(d.cmbAran->isVisible());
        EXPECT_TRUE(d.txtPartida->isVisible());
        EXPECT_EQ(focus(), s("txtPartida"));
        // Eleven digits typed; the box keeps ten.
        QTest::keyClicks(d.txtPartida, s("12345678901"));
        QTest::keyClick(d.txtPartida, Qt::Key_Return);
        settle();
        EXPECT_EQ(d.txtPartida->text(), s("1234567890"));
        // Enter moves on to the rate, which this heading leaves to be typed.
        EXPECT_EQ(focus(), s("txtApoUni"));
        QTest::keyClicks(d.txtApoUni, s("18"));
        QTest::keyClick(d.txtApoUni, Qt::Key_Return);
        settle();
        // The typed rate is shown with one decimal.
        EXPECT_EQ(d.txtApoUni->text(), s("18.0"));
        EXPECT_EQ(focus(), s("txtAfecta"));
        QTest::keyClicks(d.txtAfecta, s("1000"));
        // 1000 × 18 % = 180.00.
        EXPECT_EQ(d.lblTributo->text(), s("180.00"));
        press(d.aceptar);
        // After saving, the list is back for the next line.
        EXPECT_TRUE(d.cmbAran->isVisible());
        EXPECT_FALSE(d.txtPartida->isVisible());
    });
    // The ten digits are padded with zeros to twelve, the date stored is 19990701 rather than the
    // heading's 20050101, and the description is stored as 1.
    EXPECT_EQ(row("cod_partida || '|' || fec_vigencia || '|' || tip_por || '|' || des_par || '|' "
                  "|| por_mto_aporte || '|' || mto_ctd_afecta || '|' || mto_tributo"),
              s("123456789000|19990701|07|1|18.000|1000|180"));

    // Makes the saved row current so Modify opens it.
    form->grilla(s("grdApendice4v"))->ponFilaActual(0);
    open("cmdApendice4v", 1, [&](frmApendice& d) {
        EXPECT_FALSE(d.cmbAran->isVisible());
        EXPECT_TRUE(d.txtPartida->isVisible());
        EXPECT_FALSE(d.txtPartida->isEnabled());
        EXPECT_EQ(d.txtPartida->text(), s("123456789000"));
        EXPECT_FALSE(d.txtApoUni->isReadOnly());
        EXPECT_EQ(focus(), s("txtApoUni")); // the first control that takes the focus
        d.txtApoUni->selectAll();
        QTest::keyClicks(d.txtApoUni, s("19"));
        // 1000 × 19 % = 190.00.
        EXPECT_EQ(d.lblTributo->text(), s("190.00"));
        press(d.aceptar);
        EXPECT_EQ(closed, QList<int>{QDialog::Accepted});
    });
    EXPECT_EQ(lines(), 1);
    // The stored date is kept when the rate changes.
    EXPECT_EQ(row("fec_vigencia || '|' || mto_tributo"), s("19990701|190"));
}

TEST_F(LineDialogTest, ApendiceIIIFrom201910KeepsTwoDecimalsOfQuantity) {
    // A period from 201910, where Apéndice III quantities keep two decimals.
    G().gPeriodo = s("201911");
    heading("400", "270111000000", "20191101", "01", "1.5", "GAS NATURAL");
    open("cmdApendice3", 0, [&](frmApendice& d) {
        EXPECT_EQ(d.windowTitle(), s("Apéndice III"));
        EXPECT_EQ(d.lblTasa->text(), s("Monto Fijo"));
        EXPECT_EQ(d.cmbAran->view()->minimumWidth(), AnchoCaracter(&d) * (105 - 2));
        ASSERT_EQ(d.cmbAran->count(), 1);
        d.cmbAran->setCurrentIndex(0);
        // The second point is dropped as it is typed, so 1234.5.65 becomes 1234.565.
        QTest::keyClicks(d.txtAfecta, s("1234.5.65"));
        EXPECT_EQ(d.txtAfecta->text(), s("1234.565"));
        // Leaving the box formats it.
        d.aceptar->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(d.txtAfecta->text(), s("1,234.57"));
        // The tribute uses the rounded quantity: 1234.57 × 1.5 = 1851.855, shown as 1,851.86 and
        // stored as 1852.
        EXPECT_EQ(d.lblTributo->text(), s("1,851.86"));
        press(d.aceptar);
    });
    EXPECT_EQ(row("tip_apendice || '|' || cod_partida || '|' || tip_por || '|' || "
                  "por_mto_aporte || '|' || mto_ctd_afecta || '|' || mto_tributo"),
              s("1|270111000000|01|1.500|1234.57|1852"));
}

TEST_F(LineDialogTest, ALineWhoseHeadingIsNoLongerListedCanOnlyBeLeft) {
    open("cmdApendice4e", 0, [&](frmApendice& d) {
        d.cmbAran->setCurrentIndex(0);
        type(d.txtAfecta, "10");
        press(d.aceptar);
    });
    ASSERT_EQ(lines(), 1);
    // Deletes every PARAM row numbered 894, which removes the heading of the saved line.
    ASSERT_TRUE(G().gBase->exec(s("DELETE FROM PARAM WHERE Numero = '894'")));
    form->grilla(s("grdApendice4e"))->ponFilaActual(0);
    open("cmdApendice4e", 1, [&](frmApendice& d) {
        // The critical message is shown while the dialog loads, before the script runs.
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text,
                  s("Esta partida ya no esta vigente para el período indicado. Debe eliminarla."));
        EXPECT_EQ(messages.last().flags, qx::mb::Critical);
        EXPECT_EQ(messages.last().title, s("QX937"));
        EXPECT_FALSE(d.aceptar->isEnabled());
        EXPECT_FALSE(d.txtAfecta->isEnabled());
        EXPECT_TRUE(d.txtPartida->isVisible());
        EXPECT_EQ(d.txtPartida->text(), s("220300000000"));
        // Nothing can be changed, so Salir closes without asking.
        press(d.salir);
        EXPECT_EQ(closed.size(), 1);
        EXPECT_EQ(messages.shown().size(), 1);
    });
    EXPECT_EQ(lines(), 1);
}

TEST_F(LineDialogTest, OnlyAnAdValoremLineWithoutHeadingRowIsChangedAsATypedHeading) {
    // Loaded lines whose heading has no parameter row: code 07 and description "1", whatever
    // their kind. Only the ad-valorem kind holds typed headings; the others cannot be changed.
    struct Caso {
        int tipo;
        const char* botones;
        const char* grilla;
    };
    for (const Caso& c :
         {Caso{1, "cmdApendice3", "grdApendice3"}, Caso{3, "cmdApendice4e", "grdApendice4e"}}) {
        SCOPED_TRACE(c.tipo);
        ASSERT_TRUE(G().gBase->exec(s("DELETE FROM tmpapendices")));
        // The heading 990000000001 has no PARAM row, so the loaded line matches no listed heading.
        insert(s("tmpapendices"),
               s("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, "
                 "mto_tributo, des_par, tip_por"),
               {{c.tipo, s("990000000001"), s("20050101"), s("1000"), s("1.500"), s("1500"), s("1"),
                 s("07")}});
        // Reloads the grids from tmpapendices so the inserted line can be selected.
        ASSERT_TRUE(form->RefrescarGrid());
        form->grilla(s(c.grilla))->ponFilaActual(0);
        QStringList dichos;
        open(c.botones, 1, [&](frmApendice& d) {
            EXPECT_EQ(d.txtPartida->text(), s("990000000001"));
            EXPECT_EQ(d.txtApoUni->text(), s("1.500"));
            EXPECT_EQ(d.lblTributo->text(), s("")); // never 1,000 x 1.5 % = 15.00
            EXPECT_FALSE(d.txtApoUni->isEnabled());
            EXPECT_FALSE(d.aceptar->isEnabled());
            d.txtApoUni->selectAll();
            // Typing into the disabled rate box and pressing the disabled Aceptar change nothing;
            // only Salir acts, and it asks nothing.
            type(d.txtApoUni, "10");
            press(d.aceptar);
            press(d.salir);
            for (const auto& m : messages.shown())
                dichos.append(m.text);
        });
        EXPECT_EQ(dichos, QStringList{s("Esta partida ya no esta vigente para el período "
                                        "indicado. Debe eliminarla.")});
        EXPECT_EQ(closed.size(), 1);
        // The stored rate and tribute are unchanged.
        EXPECT_EQ(row("por_mto_aporte || '|' || mto_tributo"), s("1.500|1500"));
    }
}

} // namespace
