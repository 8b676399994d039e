/*
 * Exercises the declaration form's main tab widget and its weekly option through gtest cases built
 * on EntryFixture. Each test sets the identification fields (taxpayer, period, week, amendment
 * boxes), changes tab with showTab, the keyboard or the mouse, then checks the tab index, the lock
 * state, the captured messages, the globals from G() and the per-box state in the form's model.
 * Leaving tab 0 is where the period key is checked. A refused key brings tab 0 back with nothing
 * locked and gPeriodo empty; an accepted key locks the header and fills gPeriodo. Table rows
 * (tmpapendices, CAB, PARAM) are inserted before the action that reads them, and some tests
 * rebuild the form with Form_Load after changing G() or the data.
 */
#include "concepts.h"
#include "entryfixture.h"
#include "formdesign.h"
#include "grillaapendice.h"
#include "messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace qx937;

namespace {

// Small helpers over EntryFixture so each test reads as the steps a person takes; all of them work
// on the fixture's form.
class TabsAndWeekTest : public EntryFixture {
protected:
    // A taxpayer and a period typed, the key not yet accepted.
    void identify(const char* period) {
        chooseTaxpayer();
        typePeriod(QString::fromLatin1(period));
    }
    // True only when the period box, the taxpayer list and both week options are disabled and the
    // model's header-editable flag is off, which is the state an accepted key must leave.
    bool locked() const {
        return !form->mkeperiodo()->isEnabled() && !form->cmbRuc()->isEnabled() &&
               !form->optSemana(0)->isEnabled() && !form->optSemana(1)->isEnabled() &&
               !form->modelo().formulario().bCabeceraEditable;
    }
    // Not the exact negation of locked(): only the first week option is checked, and a partly
    // locked form fails both helpers.
    bool nothingLocked() const {
        return form->mkeperiodo()->isEnabled() && form->cmbRuc()->isEnabled() &&
               form->optSemana(0)->isEnabled() && form->modelo().formulario().bCabeceraEditable;
    }
    // Reads the dynamic HelpContextID property; toInt gives 0 when the property is not set.
    int helpId(QWidget* w) const { return w->property("HelpContextID").toInt(); }
    // Writes one tmpapendices row with kind as tip_apendice, heading as cod_partida, a fixed
    // fec_vigencia of 20051201 and code as tip_por; the values must follow the order of the column
    // list.
    void addLine(int kind, const char* code, const char* heading = "000000000000") {
        insert(QStringLiteral("tmpapendices"),
               QStringLiteral("tip_apendice, cod_partida, fec_vigencia, tip_por"),
               {{kind, QString::fromLatin1(heading), QStringLiteral("20051201"),
                 QString::fromLatin1(code)}});
    }
    const DeclarationModel& model() const { return form->modelo(); }
};

TEST_F(TabsAndWeekTest, LeavingTab0WithoutATaxpayerBringsItBack) {
    typePeriod(QStringLiteral("12/2008"));
    // No taxpayer was picked, so the change is refused before the key is checked: gPeriodo stays
    // empty and tab 0 stays current.
    showTab(1);
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("¡Debe seleccionar un Contribuyente!"));
    EXPECT_TRUE(nothingLocked());
    EXPECT_TRUE(G().gPeriodo.isEmpty());
    EXPECT_EQ(helpId(form->sstab1()), 1018);
    // A tab change before the key is accepted keeps the weekly row of the debt section.
    EXPECT_TRUE(model().estado(217)->visible);
    EXPECT_FALSE(form->etiqueta(QStringLiteral("lblRubro_26"))->isHidden());
}

TEST_F(TabsAndWeekTest, AValidKeyLocksTheIdentification) {
    identify("12/2008");
    showTab(1);
    EXPECT_EQ(form->sstab1()->currentIndex(), 1);
    EXPECT_TRUE(messages.empty());
    // gPeriodo is stored year first, so "12/2008" becomes "200812".
    EXPECT_EQ(G().gPeriodo, QStringLiteral("200812"));
    // Compared with the id of the first taxpayer in the fixture's list.
    EXPECT_EQ(G().gNumRuc, taxpayers.first().first);
    EXPECT_TRUE(locked());
    EXPECT_EQ(helpId(form->sstab1()), 1022);

    // Back and away again: the key is checked again, the locks stay.
    showTab(0);
    showTab(5);
    EXPECT_EQ(form->sstab1()->currentIndex(), 5);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(locked());
    EXPECT_EQ(helpId(form->sstab1()), 1016);
    // The regime before 201910 keeps the weekly row.
    EXPECT_TRUE(model().estado(217)->visible);
    // The heading expected on that label for a period before 201910.
    EXPECT_EQ(form->Label9(5)->text(), QStringLiteral("Apéndice IV"));
}

TEST_F(TabsAndWeekTest, AKeyThatIsNotAcceptedBringsTab0Back) {
    // Stored already.
    insert(QStringLiteral("CAB"),
           QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana"),
           {{6, taxpayers.first().first, QStringLiteral("200812"), QStringLiteral("0937"), 0}});
    // The CAB row has the same taxpayer, period 200812 and week 0 as the key typed here, so the
    // key matches a stored declaration and is refused.
    identify("12/2008");
    showTab(2);
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("¡El formulario que desea")));
    EXPECT_TRUE(nothingLocked());
    EXPECT_TRUE(G().gPeriodo.isEmpty());

    // Weekly without a week.
    form->optSemana(1)->click();
    showTab(2);
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Debe ingresar el número de semana"));
    EXPECT_TRUE(nothingLocked());
    EXPECT_TRUE(G().gPeriodo.isEmpty());

    // A week the month does not have (no weeks are known for 2008 here).
    QTest::keyClick(week(), '5');
    showTab(2);
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Este período no tiene 5 semanas"));
    EXPECT_TRUE(nothingLocked());
    EXPECT_TRUE(G().gPeriodo.isEmpty());
}

TEST_F(TabsAndWeekTest, AKeyThatCannotBeCheckedIsNotAccepted) {
    // The weeks of the month, then the rates: each read failing in turn.
    struct Case {
        bool semanal;
        const char* error;
    } cases[] = {{true, "Error Número : 1\nno such table: PARAM"},
                 {false, "Error Número : 1\nno such table: PARAM"}};
    identify("12/2008");
    // Renaming PARAM makes every read of it fail while its rows stay, so renaming it back restores
    // the data.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE PARAM RENAME TO PARAM_")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.semanal);
        // The weekly case runs first and types week 3; the monthly case then clicks the first
        // option, which the last check relies on.
        if (c.semanal) {
            form->optSemana(1)->click();
            QTest::keyClick(week(), '3');
        } else {
            form->optSemana(0)->click();
        }
        // Counting before the change lets the check look at the first message this change added,
        // not earlier ones.
        const qsizetype antes = messages.shown().size();
        showTab(2);
        EXPECT_EQ(form->sstab1()->currentIndex(), 0);
        ASSERT_GT(messages.shown().size(), antes);
        EXPECT_EQ(messages.shown().at(antes).title,
                  QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(messages.shown().at(antes).text, QString::fromUtf8(c.error));
        EXPECT_TRUE(nothingLocked());
        EXPECT_TRUE(G().gPeriodo.isEmpty());
    }
    // Readable again: the key is taken.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE PARAM_ RENAME TO PARAM")));
    // The key left by the last case (monthly, 12/2008) is now read without error and taken.
    showTab(2);
    EXPECT_EQ(form->sstab1()->currentIndex(), 2);
    EXPECT_EQ(G().gPeriodo, QStringLiteral("200812"));
}

TEST_F(TabsAndWeekTest, AWeekClosesTheGamingBoxesAndTab) {
    typePeriod(QStringLiteral("12/2008"));
    // Typing week 3 sets gSemana at once, with no tab change; tab 4 and six boxes close and the
    // boxes are emptied.
    form->optSemana(1)->click();
    QTest::keyClick(week(), '3');
    EXPECT_EQ(G().gSemana, 3);
    EXPECT_FALSE(form->sstab1()->isTabEnabled(4));
    // Each box is checked in the model and in its widget; the streamed number names the failing
    // box.
    for (int box : {240, 242, 243, 254, 256, 257}) {
        EXPECT_FALSE(model().estado(box)->habilitada) << box;
        EXPECT_FALSE(form->txtvalor(box)->isEnabled()) << box;
        EXPECT_TRUE(model().text(box).isEmpty()) << box;
    }

    // Backspace empties the week: gSemana goes back to 0 and the tab and boxes open again, though
    // their old text is not checked.
    QTest::keyClick(week(), Qt::Key_Backspace);
    EXPECT_EQ(G().gSemana, 0);
    EXPECT_TRUE(form->sstab1()->isTabEnabled(4));
    for (int box : {240, 242, 243, 254, 256, 257})
        EXPECT_TRUE(model().estado(box)->habilitada) << box;

    // 0 and 6 to 9 are no week; letters are not typed at all.
    for (char key : {'0', '6', '9', 'a'}) {
        QTest::keyClick(week(), key);
        EXPECT_TRUE(week()->text().isEmpty()) << key;
        EXPECT_EQ(G().gSemana, 0) << key;
    }
    // The monthly option disables the week box; none of these steps shows a message.
    form->optSemana(0)->click();
    EXPECT_FALSE(week()->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TabsAndWeekTest, AmendingRefusesAWeekForConceptsAWeekExcludes) {
    typePeriod(QStringLiteral("12/2008"));
    form->optSemana(1)->click();
    // An OK reply is set up before the amendment option is chosen.
    messages.answer(qx::mb::OK);
    form->optRectifica(1)->setChecked(true);
    form->chkConcepto(3)->setCheckState(Qt::Checked);
    // The refused week must add exactly one Information message and leave the box empty.
    const int before = messages.shown().size();
    QTest::keyClick(week(), '2');
    EXPECT_TRUE(week()->text().isEmpty());
    ASSERT_EQ(messages.shown().size(), before + 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("No puede rectificar Apéndice IV - Tasa 20% si especifica la semana"));
    EXPECT_EQ(messages.last().flags, qx::mb::Information);

    // With concept 3 cleared and concept 7 checked, the same key is typed.
    form->chkConcepto(3)->setCheckState(Qt::Unchecked);
    form->chkConcepto(7)->setCheckState(Qt::Checked);
    QTest::keyClick(week(), '2');
    EXPECT_EQ(week()->text(), QStringLiteral("2"));
}

TEST_F(TabsAndWeekTest, EnterInTheWeekMovesOnWithoutTypingOrAsking) {
    // The window is shown and made active so that focus changes really happen.
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    typePeriod(QStringLiteral("12/2008"));
    form->optSemana(1)->click();
    messages.answer(qx::mb::OK);
    form->optRectifica(1)->setChecked(true);
    form->chkConcepto(3)->setCheckState(Qt::Checked); // refuses a week
    // Cleared here so that only what Return causes is counted.
    messages.clear();
    week()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(week()->hasFocus());
    // Return only moves the focus on: concept 3 would refuse a typed week, yet no message is shown
    // and the box stays empty.
    QTest::keyClick(week(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(week()->hasFocus());
    EXPECT_TRUE(week()->text().isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TabsAndWeekTest, LeavingTheWeekOpensTheColumnsOfTheLinesTheWeekKeeps) {
    typePeriod(QStringLiteral("12/2008"));
    form->optSemana(1)->click();
    QTest::keyClick(week(), '2');
    addLine(2, "10"); // beer at ad-valorem rates
    // DesDeuda runs for each j from 1 to 11 before the boxes are filled.
    for (int j = 1; j <= 11; ++j)
        form->DesDeuda(j);
    DeclarationModel& m = form->modelo();
    // Five boxes get "5" so the later checks can see which ones the week empties.
    for (int box : {280, 236, 209, 220, 203})
        m.setText(box, QStringLiteral("5"));

    // Leaving the week box runs the checks asserted below.
    leave(week());
    // Beer lines open the beer column, and nothing else.
    EXPECT_TRUE(m.estado(310)->habilitada);
    EXPECT_FALSE(m.estado(527)->habilitada); // lotteries
    EXPECT_FALSE(m.estado(303)->habilitada); // Tasa10: no lines
    // Concepts a week removes: their boxes emptied.
    for (int box : {280, 236, 209, 220})
        EXPECT_TRUE(m.text(box).isEmpty()) << box;
    // A concept the week keeps is re-totalled from its lines: Tasa10 has none.
    EXPECT_TRUE(m.text(203).isEmpty());
    EXPECT_FALSE(form->sstab1()->isTabEnabled(4));

    // Without a week, a concept without lines loses its boxes; one with lines keeps its column.
    week()->clear();
    leave(week());
    EXPECT_TRUE(m.text(203).isEmpty());
    EXPECT_TRUE(m.estado(310)->habilitada);
    EXPECT_TRUE(form->sstab1()->isTabEnabled(4));
}

TEST_F(TabsAndWeekTest, AWeeklyDeclarationShowsTheLinesAWeekKeeps) {
    // Five weeks in every month of 2008.
    insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
           {{QStringLiteral("973"), QStringLiteral("2008"),
             QStringLiteral("5 5 5 5 5 5 5 5 5 5 5 5"), QString()}});
    // The PARAM row above must exist before the key is checked, since week 5 is only accepted when
    // the month has five weeks.
    identify("12/2008");
    form->optSemana(1)->click();
    QTest::keyClick(week(), '5');
    // Three lines of kind 2 with different codes and headings; only some of them are expected in
    // the weekly grid.
    addLine(2, "02", "870321000000");
    addLine(2, "04", "870322000000");
    addLine(2, "10", "220300000000");
    showTab(2);
    ASSERT_EQ(form->sstab1()->currentIndex(), 2);
    // The first entry matches the kind of the lines that were added.
    EXPECT_EQ(G().gTipoApendice.value(0), QStringLiteral("2"));
    const GrillaApendice* grid = form->grilla(QStringLiteral("grdApendice4v"));
    // Two of the three lines reach grdApendice4v.
    ASSERT_EQ(grid->registros(), 2);
    EXPECT_EQ(helpId(form->sstab1()), 1024);
    EXPECT_TRUE(messages.empty());
}

TEST_F(TabsAndWeekTest, TheDebtTabOpensTheWeeklyRetailPriceBoxWhenItsHeadingAllows) {
    identify("05/2005");
    showTab(1);
    ASSERT_TRUE(locked());
    // The heading is used for the line and in the PARAM argument, which is the heading followed by
    // 20051201, the same date addLine stores.
    const QString heading = QStringLiteral("220300000000");
    addLine(4, "11", "220300000000");
    // Its heading does not take weekly payments: the box closes on the debt tab.
    showTab(5);
    EXPECT_FALSE(model().estado(550)->habilitada);

    insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
           {{QStringLiteral("894"), heading + QStringLiteral("20051201"),
             QStringLiteral("CERVEZA  1   "), QString()}});
    // The PARAM row is added after the first debt-tab visit, so the box only opens on a later
    // visit.
    showTab(4);
    EXPECT_FALSE(model().estado(550)->habilitada); // only the debt tab decides it
    showTab(5);
    EXPECT_TRUE(model().estado(550)->habilitada);
    EXPECT_TRUE(form->SSTab2()->isTabEnabled(2));
}

TEST_F(TabsAndWeekTest, AnAmendedDeclarationShowsThePagesOfItsConcepts) {
    // Only the retail price, in a period that has it: its page is the one shown.
    identify("05/2005");
    form->optRectifica(1)->setChecked(true);
    form->chkConcepto(11)->setCheckState(Qt::Checked);
    // Page 0 is set first, so a move to page 2 shows the form chose it.
    form->SSTab2()->setCurrentIndex(0);
    showTab(2);
    ASSERT_EQ(form->sstab1()->currentIndex(), 2);
    EXPECT_TRUE(locked());
    EXPECT_EQ(form->SSTab2()->currentIndex(), 2);
    EXPECT_TRUE(form->SSTab2()->isTabEnabled(2));
    EXPECT_EQ(helpId(form->SSTab2()), 1029);

    // From 201910, only the wines of Literal D: the first page that may be used is theirs.
    form.reset();
    G().gPeriodo.clear();
    form = std::make_unique<frm937>(frame.get());
    ASSERT_TRUE(form->Form_Load());
    identify("11/2019");
    form->optRectifica(1)->setChecked(true);
    form->chkConcepto(17)->setCheckState(Qt::Checked);
    showTab(3);
    ASSERT_EQ(form->sstab1()->currentIndex(), 3);
    const QTabWidget* literals = form->control<QTabWidget>(QStringLiteral("SSTab2019"));
    EXPECT_TRUE(literals->isEnabled());
    EXPECT_FALSE(literals->isTabEnabled(0));
    EXPECT_FALSE(literals->isTabEnabled(1));
    EXPECT_EQ(literals->currentIndex(), 2);
    EXPECT_EQ(form->control<QTabWidget>(QStringLiteral("SSTab2019D"))->currentIndex(), 0);
    // Any message shown must start with "Para rectificar"; with none shown the loop passes.
    for (const qxtest::Shown& m : messages.shown())
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Para rectificar"))) << qPrintable(m.text);
}

TEST_F(TabsAndWeekTest, ASentCopyChangesNothingOnATabChange) {
    form.reset();
    // The form is rebuilt after abre is called with period 201911 and true.
    abre(QStringLiteral("201911"), true);
    form = std::make_unique<frm937>(frame.get());
    ASSERT_TRUE(form->Form_Load());
    // Preset to 1 so an unchanged value shows that the tab change did not set it.
    form->sstab1()->setProperty("HelpContextID", 1);
    showTab(5);
    EXPECT_EQ(helpId(form->sstab1()), 1);
    // Leaving tab 0 locks nothing.
    EXPECT_TRUE(form->modelo().formulario().bCabeceraEditable);
}

TEST_F(TabsAndWeekTest, EliminaSemanasPutsRowOneInTheWeeklyRowsPlace) {
    // Called on the form as the fixture loaded it, with no key typed.
    form->EliminaSemanas();
    for (int box : {217, 300, 301, 302, 550})
        EXPECT_FALSE(model().estado(box)->visible) << box;
    EXPECT_TRUE(form->lblnum(107)->isHidden());
    EXPECT_TRUE(form->etiqueta(QStringLiteral("lblRubro_26"))->isHidden());
    // Expected positions go through disenio::px, the same unit conversion the layout uses.
    EXPECT_EQ(form->txtvalor(2010)->y(), disenio::px(720));
    EXPECT_EQ(form->txtvalor(218)->y(), disenio::px(960));
    EXPECT_EQ(form->lblnum(5)->y(), disenio::px(720));
    EXPECT_EQ(form->etiqueta(QStringLiteral("lblRubro_25"))->y(), disenio::px(840));
}

// A person opens a new declaration, picks the taxpayer, types the period and goes through
// every page with the keyboard.
TEST_F(TabsAndWeekTest, APersonTypesTheKeyAndWalksThroughEveryTab) {
    for (const char* period : {"11/2019", "12/2008"}) {
        SCOPED_TRACE(period);
        form.reset();
        // Set before the form is rebuilt and loaded.
        G().gModo = ModoNuevo;
        form = std::make_unique<frm937>(frame.get());
        ASSERT_TRUE(form->Form_Load());
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

        // The list takes no keys: the taxpayer is picked from it.
        chooseTaxpayer();
        form->mkeperiodo()->setFocus();
        // The cursor starts at 0 so the typed text fills the mask from its start.
        form->mkeperiodo()->setCursorPosition(0);
        QTest::keyClicks(form->mkeperiodo(), QString::fromLatin1(period));
        QTest::keyClick(form->mkeperiodo(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // Return must move the focus out of the period box, which is where the key is checked.
        EXPECT_NE(QApplication::focusWidget(), form->mkeperiodo());

        QTabWidget* tabs = form->sstab1();
        QList<int> visited;
        // Ctrl+Tab moves forward until tab 0 comes back; the cap of 10 ends the loop if it never
        // does.
        do {
            QTest::keyClick(tabs, Qt::Key_Tab, Qt::ControlModifier);
            visited.append(tabs->currentIndex());
        } while (tabs->currentIndex() != 0 && visited.size() < 10);
        const bool before = QString::fromLatin1(period).endsWith(QStringLiteral("2008"));
        // One tab is skipped for each period: tab 3 for 2008 and tab 2 for 2019.
        EXPECT_EQ(visited, before ? (QList<int>{1, 2, 4, 5, 0}) : (QList<int>{1, 3, 4, 5, 0}));
        EXPECT_TRUE(locked());
        EXPECT_TRUE(messages.empty());
        // For example "11/2019" gives "2019" + "11" = "201911".
        EXPECT_EQ(G().gPeriodo,
                  QString::fromLatin1(period).right(4) + QString::fromLatin1(period).left(2));
        // Only an accepted period from 201910 removes the weekly row.
        EXPECT_EQ(model().estado(217)->visible, before);
    }
}

// With a window of its own: the focus leaves the period box when the user clicks a tab.
TEST_F(TabsAndWeekTest, AClickOnATabWithAPeriodOutOfRangeShowsTab0Again) {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    chooseTaxpayer();
    form->mkeperiodo()->setFocus();
    form->mkeperiodo()->setCursorPosition(0);
    QTest::keyClicks(form->mkeperiodo(), QStringLiteral("06/1999"));
    QTabBar* bar = form->sstab1()->tabBar();
    // A mouse click in the middle of tab 1 takes the focus from the period box, which starts the
    // check of the key.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->sstab1()->currentIndex(), 0);
    EXPECT_TRUE(form->sstab1()->widget(0)->isVisible());
    EXPECT_FALSE(form->sstab1()->widget(1)->isVisible());
    EXPECT_TRUE(nothingLocked());
    // Every message shown must be the invalid-period one; the loop passes if none is shown.
    for (const qxtest::Shown& m : messages.shown())
        EXPECT_EQ(m.text, QStringLiteral("¡El Periodo tributario no es válido!"));
}

} // namespace
