/*
 * Exercises the period entry box of frm937, and the layout, options and captions that follow the
 * period typed. The fixture tells which layout is on from tabs 2 and 3 of sstab1 and from a header
 * of grdApendice3. The tests drive the box key by key or through the fixture's typePeriod, showTab
 * and leave. They then inspect the recorded messages, the model's modified flag, and the globals
 * gPeriodo and gSemana. Cases run from key completion and range refusal, through PersonalizaPI's
 * switch between layouts, weekly filing, box rows and names, and amended-concept rules, to the
 * Return key.
 */
#include "entryfixture.h"
#include "formdesign.h"
#include "grillaapendice.h"
#include "messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace qx937;

namespace {

class PeriodEntryTest : public EntryFixture {
protected:
    // Tab 2 shows only in the layout before 201910 and tab 3 only in the later one. The test fails
    // if both or neither are visible, but tab 2's state is still returned so the caller's own
    // check also runs.
    bool layoutBefore2019() const {
        const bool before = form->sstab1()->isTabVisible(2);
        EXPECT_NE(before, form->sstab1()->isTabVisible(3));
        return before;
    }
    // Column 3 of the grid's model header, which the cases below expect as "Aporte Unitario"
    // before 201910 and "Monto Fijo" from it.
    QString gridCaption() const {
        return form->grilla(QStringLiteral("grdApendice3"))
            ->model()
            ->headerData(3, Qt::Horizontal)
            .toString();
    }
};

// Only the completed key counts. Each earlier key marks the model modified but records no check
// and leaves the later layout. The last key records one entry pairing the typed period with
// "07/1999", switches layout, shows the week frame and enables the weekly option. gPeriodo stays
// empty: typing alone does not accept the period, which ValidaSemana does in the validation tests.
TEST_F(PeriodEntryTest, TypingAPeriodLaysTheFormOutOnlyAtTheLastKey) {
    QLineEdit* box = form->mkeperiodo();
    box->clear();
    const QString keys = QStringLiteral("10/2005");
    // Types every character but the last, "1", "0", "/", "2", "0", "0", checking the form after
    // each one.
    for (int i = 0; i < keys.size() - 1; ++i) {
        QTest::keyClick(box, keys.at(i).toLatin1());
        SCOPED_TRACE(qPrintable(box->displayText()));
        // "10/200_" would already rank before 201910: no layout is applied to it.
        EXPECT_FALSE(layoutBefore2019());
        EXPECT_TRUE(component->checks.isEmpty());
        EXPECT_TRUE(form->modelo().bModificado());
    }
    QTest::keyClick(box, '5');
    EXPECT_EQ(box->displayText(), QStringLiteral("10/2005"));
    EXPECT_EQ(component->checks, QStringList{QStringLiteral("10/2005|07/1999")});
    EXPECT_TRUE(layoutBefore2019());
    EXPECT_FALSE(form->control<QWidget>(QStringLiteral("fraSemana"))->isHidden());
    EXPECT_EQ(gridCaption(), QStringLiteral("Aporte Unitario"));
    EXPECT_TRUE(form->optSemana(1)->isEnabled());
    EXPECT_TRUE(G().gPeriodo.isEmpty());
    EXPECT_TRUE(messages.empty());
}

// "06/1999" is refused three times: on typing, when another page is asked for, and on leaving the
// box.
TEST_F(PeriodEntryTest, APeriodOutOfRangeIsRefusedAndTab0ComesBack) {
    typePeriod(QStringLiteral("06/1999"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("¡El Periodo tributario no es válido!"));
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_EQ(messages.last().title, frm937::kCaption);
    EXPECT_FALSE(layoutBefore2019()); // the layout stays as it was

    // Going to another page: the check again, once, and tab 0 is back with nothing locked.
    showTab(1);
    // The request for tab 1 is turned back to tab 0, and the period box and header stay editable
    // so the key can be corrected.
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.last().text, QStringLiteral("¡El Periodo tributario no es válido!"));
    EXPECT_TRUE(form->mkeperiodo()->isEnabled());
    EXPECT_TRUE(form->modelo().formulario().bCabeceraEditable);
    EXPECT_TRUE(G().gPeriodo.isEmpty());

    // Leaving the box says it once more, and still lays the form out for what was typed.
    leave(form->mkeperiodo());
    EXPECT_EQ(messages.shown().size(), 3);
    EXPECT_TRUE(layoutBefore2019());
}

TEST_F(PeriodEntryTest, WeeklyFilingEndsWith2008) {
    typePeriod(QStringLiteral("12/2008"));
    EXPECT_TRUE(form->optSemana(1)->isEnabled());
    form->optSemana(1)->click();
    EXPECT_TRUE(week()->isEnabled());
    QTest::keyClick(week(), '2');
    EXPECT_EQ(G().gSemana, 2);

    // Moving to 01/2009 turns the declaration back to monthly without a message. Option 0 is
    // checked and option 1 disabled, the week box is disabled, emptied and greyed, and gSemana
    // drops from 2 to 0.
    typePeriod(QStringLiteral("01/2009"));
    EXPECT_TRUE(form->optSemana(0)->isChecked());
    EXPECT_FALSE(form->optSemana(1)->isChecked());
    EXPECT_FALSE(form->optSemana(1)->isEnabled());
    EXPECT_FALSE(week()->isEnabled());
    EXPECT_TRUE(week()->text().isEmpty());
    EXPECT_EQ(week()->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(G().gSemana, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PeriodEntryTest, PersonalizaPISwitchesBetweenTheTwoLayouts) {
    struct Case {
        const char* period;
        bool before;
    };
    // Empty and all-placeholder keys end in the later layout, while "201909" and the incomplete
    // "20051_" end in the earlier one. Unlike typing, a direct call applies a layout even to a key
    // that still has placeholders.
    for (const Case& c : {Case{"", false}, Case{"201909", true}, Case{"201910", false},
                          Case{"______", false}, Case{"20051_", true}}) {
        SCOPED_TRACE(c.period);
        // from the other layout, so that every item has to change
        form->PersonalizaPI(c.before ? QStringLiteral("201911") : QStringLiteral("200001"));
        form->PersonalizaPI(QString::fromLatin1(c.period));

        EXPECT_EQ(layoutBefore2019(), c.before);
        EXPECT_EQ(form->control<QWidget>(QStringLiteral("fraSemana"))->isHidden(), !c.before);
        // Slots 3, 4, 5, 6 and 11 show only in the earlier layout, and 15 to 18 only in the later
        // one; the eight slots of the third list show in both.
        for (int slot : {3, 4, 5, 6, 11})
            EXPECT_EQ(form->chkConcepto(slot)->isHidden(), !c.before) << slot;
        for (int slot : {15, 16, 17, 18})
            EXPECT_EQ(form->chkConcepto(slot)->isHidden(), c.before) << slot;
        for (int slot : {0, 1, 2, 7, 8, 9, 10, 12})
            EXPECT_FALSE(form->chkConcepto(slot)->isHidden()) << slot;
        EXPECT_EQ(gridCaption(),
                  c.before ? QStringLiteral("Aporte Unitario") : QStringLiteral("Monto Fijo"));
        EXPECT_EQ(form->chkConcepto(8)->text(),
                  c.before ? QStringLiteral("Apéndice IV - Cigarros")
                           : QStringLiteral("Apéndice IV Literal B - Cigarrillos"));
        EXPECT_EQ(form->chkConcepto(9)->text(),
                  c.before ? QStringLiteral("Juegos de Azar ")
                           : QStringLiteral("Loterías, Bingos, Rifas y Sorteos "));
        // Slot 12 is moved as well as relabelled. disenio::px converts design coordinates, so the
        // expected points are (3000, 2640) before 201910 and (120, 3120) from it.
        EXPECT_EQ(form->chkConcepto(12)->pos(), c.before
                                                    ? QPoint(disenio::px(3000), disenio::px(2640))
                                                    : QPoint(disenio::px(120), disenio::px(3120)));
    }
}

// Rows and box numbers change at 200008 and 200307. The cigar column of the debt section changes
// at 201001, and its name changes again at 201910.
TEST_F(PeriodEntryTest, RowsAndColumnsFollowTheirPeriods) {
    typePeriod(QStringLiteral("07/2000"));
    EXPECT_FALSE(form->etiqueta(QStringLiteral("Label4_5"))->isHidden());
    EXPECT_EQ(form->lblnum(262)->text(), QStringLiteral("282"));
    EXPECT_EQ(form->lblnum(211)->text(), QStringLiteral("214"));
    typePeriod(QStringLiteral("08/2000"));
    EXPECT_TRUE(form->etiqueta(QStringLiteral("Label4_5"))->isHidden());
    EXPECT_TRUE(form->lblnum(262)->text().isEmpty());
    EXPECT_TRUE(form->lblnum(211)->text().isEmpty());
    EXPECT_FALSE(form->etiqueta(QStringLiteral("Label4_6"))->isHidden());
    typePeriod(QStringLiteral("07/2003"));
    EXPECT_TRUE(form->etiqueta(QStringLiteral("Label4_6"))->isHidden());
    EXPECT_TRUE(form->lblnum(3)->text().isEmpty());

    // The cigar column of the debt section: its box set, its numbers and its names.
    const DeclarationModel& m = form->modelo();
    // At 12/2009, boxes 2200, 309 and 342 are visible and 3620, 363 and 370 hidden. From 01/2010
    // the two sets swap, lblnum 16 reads 362 instead of 220, box 359 shows at its new position and
    // box 209 is hidden.
    typePeriod(QStringLiteral("12/2009"));
    for (int box : {2200, 309, 342})
        EXPECT_TRUE(m.estado(box)->visible) << box;
    for (int box : {3620, 363, 370})
        EXPECT_FALSE(m.estado(box)->visible) << box;
    EXPECT_EQ(form->lblnum(16)->text(), QStringLiteral("220"));
    EXPECT_EQ(form->lblnum(103)->text(), QStringLiteral("342"));
    EXPECT_EQ(form->Label9(15)->text(), QStringLiteral("Cigarros"));

    typePeriod(QStringLiteral("01/2010"));
    for (int box : {2200, 309, 342})
        EXPECT_FALSE(m.estado(box)->visible) << box;
    for (int box : {3620, 363, 370})
        EXPECT_TRUE(m.estado(box)->visible) << box;
    EXPECT_EQ(form->lblnum(16)->text(), QStringLiteral("362"));
    EXPECT_EQ(form->lblnum(82)->text(), QStringLiteral("363"));
    EXPECT_EQ(m.formulario().aConcepto.at(8), QStringLiteral("Apéndice IV - Lit B Cigarros"));
    EXPECT_EQ(form->Label9(15)->text(), QStringLiteral("Lit B Cigarros"));
    EXPECT_EQ(form->txtvalor(359)->pos(), QPoint(disenio::px(4560), disenio::px(3240)));
    EXPECT_TRUE(m.estado(359)->visible);
    EXPECT_FALSE(m.estado(209)->visible);

    typePeriod(QStringLiteral("10/2019"));
    EXPECT_EQ(m.formulario().aConcepto.at(8),
              QStringLiteral("Apéndice IV - Literal B Cigarrillos"));
    EXPECT_EQ(form->Label9(15)->text(), QStringLiteral("Cigarrillos"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PeriodEntryTest, ATypedPeriodGetsTheRulesOfAStoredOne) {
    // The captions of the specific appendix from 201307, as a stored declaration shows them.
    typePeriod(QStringLiteral("07/2013"));
    EXPECT_EQ(form->etiqueta(QStringLiteral("Label6"))->text(),
              QStringLiteral("Cigarros y Cervezas "));
    EXPECT_EQ(form->etiqueta(QStringLiteral("Label10"))->text(),
              QStringLiteral("Pisco y Licores "));

    // The amended concepts a period allows (each key typed applies the rules, so a box that an
    // incomplete period disables comes back enabled but cleared).
    form->optRectifica(1)->setChecked(true);
    struct Case {
        const char* period;
        bool precioVenta; // chkConcepto(11)
        bool tasa45;      // chkConcepto(5)
        bool cigarros;    // chkConcepto(8)
        bool cervezas;    // chkConcepto(7)
    };
    // Each period closes its own mix of the four slots. For example, 02/2003 closes slots 11 and
    // 5; 03/2003 reopens 11 but closes 5 and 8; 07/2003 leaves only 11 open.
    for (const Case& c :
         {Case{"02/2003", false, false, true, true}, Case{"03/2003", true, false, false, true},
          Case{"07/2000", false, true, true, true}, Case{"07/2003", true, false, false, false},
          Case{"05/2015", true, false, true, false}, Case{"08/2019", false, false, true, false}}) {
        SCOPED_TRACE(c.period);
        // Before each period the four slots are re-enabled and ticked. A slot the period closes
        // must therefore show both disabled and unchecked, instead of keeping the previous case's
        // state.
        for (int slot : {5, 7, 8, 11}) {
            form->chkConcepto(slot)->setEnabled(true);
            form->chkConcepto(slot)->setCheckState(Qt::Checked);
        }
        typePeriod(QString::fromLatin1(c.period));
        const std::pair<int, bool> expected[] = {
            {11, c.precioVenta}, {5, c.tasa45}, {8, c.cigarros}, {7, c.cervezas}};
        for (auto [slot, enabled] : expected) {
            EXPECT_EQ(form->chkConcepto(slot)->isEnabled(), enabled) << slot;
            if (!enabled) { // disabled and cleared
                EXPECT_EQ(form->chkConcepto(slot)->checkState(), Qt::Unchecked) << slot;
            }
        }
    }
    // From 201907 to 201909 the retail-price page is closed too.
    EXPECT_FALSE(form->SSTab2()->isTabEnabled(2));
}

// Return in the period box must not click any push button, yet it still marks the model modified.
// Every button's clicked signal is wired to set the flag.
TEST_F(PeriodEntryTest, EnterInThePeriodBoxMovesOnWithoutPressingAButton) {
    // The modified flag is cleared first, so the check after the key shows that the Return itself
    // set it.
    form->modelo().setModificado(false);
    bool pressed = false;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        QObject::connect(b, &QPushButton::clicked, [&] { pressed = true; });
    QTest::keyClick(form->mkeperiodo(), Qt::Key_Return);
    EXPECT_TRUE(form->modelo().bModificado());
    EXPECT_FALSE(pressed);
}

} // namespace
