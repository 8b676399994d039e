/*
 * Tests the frm937 declaration form as a whole on the database and frame that FormFixture
 * provides. Header and box rows are written through store, globals in G() such as gModo,
 * gNroOrden, gRecuperar and gEnviada are set first, and the form is opened through Form_Load or
 * through the frame's menus. The tests then read the model, the widgets, the status bar and the
 * payment control. They cover new and stored declarations, working and sent copies, the layout
 * chosen by period before and from 201910, recomputation while typing, and a failed SQL statement
 * during the load. A last test saves pictures of every page when a folder is named.
 */
#include "boxcatalog.h"
#include "formadepago.h"
#include "formdesign.h"
#include "formfixture.h"
#include "frm937.h"
#include "grillaapendice.h"
#include "impresos.h"
#include "legibilidad.h"
#include "paramcatalog.h"
#include "statusbar.h"
#include "windowfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>
#include <optional>

using namespace qx937;

namespace {

// Adds to FormFixture a way to open the form as the menus do and to write a stored declaration for
// the first taxpayer.
class DeclarationFormTest : public FormFixture {
protected:
    // Opens the form as its openers do and checks that it loaded.
    std::unique_ptr<frm937> open() {
        // EXPECT rather than ASSERT, because googletest's ASSERT only works in functions that
        // return void.
        auto form = std::make_unique<frm937>(frame.get());
        EXPECT_TRUE(form->Form_Load());
        return form;
    }
    // The first taxpayer's working or sent declaration of `periodo`, with its box rows.
    void store(bool sent, const QString& periodo,
               const QList<QPair<const char*, const char*>>& boxes) {
        // The key from abre heads both the header row and every box row, so the load finds them as
        // one declaration.
        const QVariantList key = abre(periodo, sent);
        // A sent copy goes to HCAB with state 1 and the order and control numbers. A working copy
        // goes to CAB with state 0 and padded bank and cheque fields, which the load trims.
        if (sent)
            insert(QStringLiteral("HCAB"),
                   columnasClave(true) + QStringLiteral("estado, norden, control"),
                   {key + QVariantList{1, 19990701, QStringLiteral("20030301")}});
        else
            insert(QStringLiteral("CAB"),
                   columnasClave(false) + QStringLiteral("estado, bcolibrad, nrocheque, cheque"),
                   {key + QVariantList{0, QStringLiteral(" 02 "), QStringLiteral("778 "),
                                       QStringLiteral("1")}});
        // Box values are stored as text, exactly as given, so the test can check how the load
        // formats them.
        QList<QPair<const char*, QVariant>> values;
        for (const auto& [box, value] : boxes)
            values.append({box, QString::fromLatin1(value)});
        casillas(sent, key, values);
    }
};

TEST_F(DeclarationFormTest, NewDeclarationTakesTheLayoutFrom201910AndListsTheTaxpayers) {
    ProgramState& g = G();
    g.gModo = ModoNuevo;
    // A stale period must be cleared by the load of a new declaration.
    g.gPeriodo = QStringLiteral("200505"); // left over from an earlier window
    qx::BarradeEstadoKVR* bar = frame->BarradeEstadoKVR1();
    bar->setNumdoc(QStringLiteral("20100066603"));
    bar->setRazonsocial(QStringLiteral("ALGUIEN"));
    bar->setPeriodo_ejercicio(QStringLiteral("05/2005"));
    auto form = open();

    // The title carries the form number, the tax name and the version.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("0937 Impuesto Dravelo - v 5.7"));
    // Opening a new declaration resets the period to empty and the week to 0.
    EXPECT_TRUE(g.gPeriodo.isEmpty());
    EXPECT_EQ(g.gSemana, 0);
    // The regime from 201910.
    QTabWidget* tabs = form->sstab1();
    // With no period yet, a new declaration takes the layout from 201910: tab 2 is hidden and tab
    // 3 is visible.
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_TRUE(tabs->isTabVisible(3));
    EXPECT_EQ(tabs->currentIndex(), 0);
    // The weekly frame belongs to the earlier regime and is hidden.
    EXPECT_TRUE(form->control<QWidget>(QStringLiteral("fraSemana"))->isHidden());
    EXPECT_EQ(form->grilla(QStringLiteral("grdApendice3"))
                  ->model()
                  ->headerData(3, Qt::Horizontal)
                  .toString(),
              QStringLiteral("Monto Fijo"));
    EXPECT_EQ(form->chkConcepto(8)->text(), QStringLiteral("Apéndice IV Literal B - Cigarrillos"));
    EXPECT_EQ(form->chkConcepto(0)->text(), QStringLiteral("Apéndice III - Combustibles"));
    // Concept slots used from 201910 are visible, while 3, 4, 5, 6 and 11 are hidden. Slot 11 is
    // also disabled, so it cannot be marked while unseen.
    for (int slot : {15, 16, 17, 18, 7, 8})
        EXPECT_FALSE(form->chkConcepto(slot)->isHidden()) << slot;
    for (int slot : {3, 4, 5, 6, 11})
        EXPECT_TRUE(form->chkConcepto(slot)->isHidden()) << slot;
    EXPECT_FALSE(form->chkConcepto(11)->isEnabled());
    // The pisco block stands where the cigar boxes would.
    EXPECT_EQ(form->lblnum(265)->text(), QStringLiteral("359"));
    EXPECT_TRUE(form->modelo().estado(359)->visible);
    EXPECT_FALSE(form->modelo().estado(209)->visible);
    // The rate code kept for appendix 2 is the second entry of kRateCodes.
    EXPECT_EQ(g.gTipPorPorApendice.value(2), kRateCodes[1]);

    // The taxpayer list, nobody chosen yet; the RUC box gives way to it.
    QComboBox* combo = form->cmbRuc();
    // The combo lists one item per taxpayer in the fixture, as number, two spaces, then name.
    ASSERT_EQ(combo->count(), taxpayers.size());
    for (int i = 0; i < taxpayers.size(); ++i)
        EXPECT_EQ(combo->itemText(i),
                  taxpayers[i].first + QStringLiteral("  ") + taxpayers[i].second);
    // Index -1 means that no taxpayer is chosen until the clerk picks one.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->isHidden());
    EXPECT_TRUE(form->texto(QStringLiteral("txtNumRuc"))->isHidden());
    // The name box is filled from the choice, never typed.
    EXPECT_FALSE(form->texto(QStringLiteral("txtRazon"))->isEnabled());
    EXPECT_TRUE(g.gNumRuc.isEmpty());

    // The status bar shows only the form number.
    EXPECT_EQ(bar->numdoc(), QString());
    EXPECT_EQ(bar->razonsocial(), QString());
    EXPECT_EQ(bar->periodo_ejercicio(), QString());
    EXPECT_EQ(bar->formulario(), QStringLiteral("0937"));

    // Filling the form during the load must not count as an edit, and the loading flag must be
    // down again once the load ends.
    EXPECT_FALSE(form->modelo().bModificado());
    EXPECT_FALSE(g.gCargando);
    // The payment control starts with no payment form chosen.
    EXPECT_EQ(form->FormaDePagoKVR1()->formapago(), QStringLiteral("XX"));

    // Choosing a taxpayer identifies him.
    combo->setCurrentIndex(0);
    // Choosing a taxpayer sets the global number, the name box and the status bar together.
    EXPECT_EQ(g.gNumRuc, taxpayers[0].first);
    EXPECT_EQ(form->texto(QStringLiteral("txtRazon"))->text(), taxpayers[0].second);
    EXPECT_EQ(bar->numdoc(), taxpayers[0].first);
}

// Parameter rows with number 004 feed the bank list of the payment control.
TEST_F(DeclarationFormTest, PaymentControlOffersTheParameterBanks) {
    // Bank 00 is stored but left out of the list. The second bank's function text is padded before
    // a trailing word.
    insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
           {{QStringLiteral("004"), QStringLiteral("00"), QStringLiteral("NINGUNO"), QString()},
            {QStringLiteral("004"), QStringLiteral("02"),
             QStringLiteral("BANCO UNO                            UNO"), QString()}});
    G().gModo = ModoNuevo;
    auto form = open();
    auto* bancos = form->FormaDePagoKVR1()->findChild<QComboBox*>(QStringLiteral("banco"));
    ASSERT_TRUE(bancos);
    // The empty choice, then every bank but "00".
    ASSERT_EQ(bancos->count(), 2);
    EXPECT_EQ(bancos->itemData(1).toString(), QStringLiteral("02"));
    // Only the name before the padding shows, after the code.
    EXPECT_EQ(bancos->itemText(1), QStringLiteral("02 - BANCO UNO"));
    // No bank is chosen on a new declaration.
    EXPECT_EQ(form->FormaDePagoKVR1()->banco(), QStringLiteral("XX"));
}

// A stored working declaration of 201911 with ordinary boxes, payment rows, control rows and box
// 871.
TEST_F(DeclarationFormTest, OpenShowsTheStoredBoxesTheirCopiesAndTheControlRows) {
    store(false, QStringLiteral("201911"),
          {{"201", "1500"},
           {"204", "-1500"},
           {"641", "7"},
           {"002", "20999999991"},
           {"595", "3"},
           {"596", "007"},
           {"662", "12"},
           {"598", "12345"},
           {"599", "E"},
           {"871", "101000000001"},
           {"721", "5.7"},
           {"", "99"}});
    auto form = open();
    DeclarationModel& m = form->modelo();

    // Amounts load with thousands separators, and a negative one shows in parentheses: "-1500"
    // becomes "(1,500)".
    EXPECT_EQ(m.text(201), QStringLiteral("1,500"));
    // Copies 2010 and 2040 are filled from boxes 201 and 204 during the load.
    EXPECT_EQ(m.text(2010), QStringLiteral("1,500"));
    EXPECT_EQ(m.text(204), QStringLiteral("(1,500)"));
    EXPECT_EQ(m.text(2040), QStringLiteral("(1,500)"));
    EXPECT_EQ(m.text(641), QStringLiteral("7"));
    // The widgets show what the model holds.
    EXPECT_EQ(form->txtvalor(2010)->text(), QStringLiteral("1,500"));
    EXPECT_EQ(form->txtvalor(204)->text(), QStringLiteral("(1,500)"));

    // Control rows go to their controls, never into a box of the same number.
    EXPECT_EQ(form->texto(QStringLiteral("txtNumRuc"))->text(), QStringLiteral("20999999991"));
    EXPECT_EQ(form->etiqueta(QStringLiteral("lblApen3"))->text(), QStringLiteral("3 Registros"));
    EXPECT_EQ(form->etiqueta(QStringLiteral("lblApen4v"))->text(), QStringLiteral("7 Registros"));
    // The model still holds the record counts, with the leading zeros of "007" dropped.
    EXPECT_EQ(m.text(595), QStringLiteral("3"));
    EXPECT_EQ(m.text(596), QStringLiteral("7"));
    EXPECT_EQ(m.text(662), QStringLiteral("12"));
    // Boxes 598 and 599 go to the payment control as amount and payment form.
    EXPECT_EQ(form->FormaDePagoKVR1()->importe(), QStringLiteral("12,345"));
    EXPECT_EQ(form->FormaDePagoKVR1()->formapago(), QStringLiteral("E"));
    // Bank and cheque come from the CAB header, with the padding written by store removed.
    EXPECT_EQ(form->FormaDePagoKVR1()->banco(), QStringLiteral("02"));
    EXPECT_EQ(form->FormaDePagoKVR1()->numcheque(), QStringLiteral("778"));
    // Box 871 from 201910: positions 1, 3 and 12 are slots 0, 2 and 10.
    EXPECT_TRUE(form->optRectifica(1)->isChecked());
    // Each listed slot is checked only where its position in 871 holds a 1. Position 2 holds 0, so
    // slot 1 stays unchecked.
    for (int slot : {0, 1, 2, 7, 8, 9, 10, 12, 15, 16, 17, 18})
        EXPECT_EQ(form->chkConcepto(slot)->checkState() == Qt::Checked,
                  slot == 0 || slot == 2 || slot == 10)
            << slot;
    EXPECT_TRUE(form->chkConcepto(15)->isEnabled());

    // The identification of a stored declaration is locked.
    EXPECT_EQ(form->mkeperiodo()->text(), QStringLiteral("11/2019"));
    EXPECT_TRUE(form->cmbRuc()->isHidden());
    EXPECT_FALSE(form->mkeperiodo()->isEnabled());
    EXPECT_TRUE(form->optSemana(0)->isChecked());

    // The load leaves the declaration unmodified and the loading flag down, and it shows no
    // message.
    EXPECT_FALSE(m.bModificado());
    EXPECT_FALSE(G().gCargando);
    EXPECT_TRUE(messages.empty());
}

// The cigarette boxes 362 and 361 fill the debt column only for periods that have it: 200901 does
// not, 201001 does.
TEST_F(DeclarationFormTest, StoredCigaretteTaxFillsTheColumnOfItsPeriod) {
    for (const auto& [periodo, cigarros] :
         {std::pair{QStringLiteral("200901"), false}, {QStringLiteral("201001"), true}}) {
        SCOPED_TRACE(qPrintable(periodo));
        // Both tables are emptied so the second period's rows do not meet the first's.
        G().gBase->exec(QStringLiteral("DELETE FROM DET"));
        G().gBase->exec(QStringLiteral("DELETE FROM CAB"));
        store(false, periodo, {{"362", "40"}, {"361", "9"}, {"871", "0"}});
        auto form = open();
        const DeclarationModel& m = form->modelo();
        // Copy 3620 of box 362 loads in both periods.
        EXPECT_EQ(m.text(3620), QStringLiteral("40"));
        // For 201001, 2200 and 220 take 362's amount and 209 takes 361's. For 200901 they stay
        // empty.
        EXPECT_EQ(m.text(2200), cigarros ? QStringLiteral("40") : QString());
        EXPECT_EQ(m.text(220), cigarros ? QStringLiteral("40") : QString());
        EXPECT_EQ(m.text(209), cigarros ? QStringLiteral("9") : QString());
        // Box 871 set to 0 leaves the declaration marked as not amending.
        EXPECT_TRUE(form->optRectifica(0)->isChecked());
        EXPECT_FALSE(m.bModificado());
    }
}

// The same stored lines under the last period before 201910 and the first from it: the
// earlier loader leaves out the retail-price kind of the appendix table and reads the
// retail-price table; the later one reads every line of the appendix table only, sub-kind 10
// stored as 0.
TEST_F(DeclarationFormTest, StoredLinesLoadByTheRegimeOfTheirPeriod) {
    // One expectation per period: the lines the load puts in the working table, and the grid that
    // must show the last one.
    const struct {
        const char* periodo;
        QStringList working; // kind and heading of each working line
        const char* grid;    // the grid that shows the line of the last kind
    } cases[] = {
        {"201909",
         {QStringLiteral("0 220300000000"), QStringLiteral("2 870321000000"),
          QStringLiteral("4 240220200000")},
         "grdApendice4Pv"},
        {"201910",
         {QStringLiteral("10 220300000000"), QStringLiteral("2 870321000000"),
          QStringLiteral("4 240220100000")},
         "grdApendice4LitA_8"},
    };
    const QString key = QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, ");
    const QString lineColumns =
        QStringLiteral("tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                       "por_mto_aporte, mto_tributo");
    // Each case starts from empty header, box and line tables.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo);
        for (const char* t : {"CAB", "DET", "APENDICES", "F937APENPV"})
            ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)));
        const QString periodo = QString::fromLatin1(c.periodo);
        store(false, periodo, {{"871", "0"}});
        // Line key: document kind 6, the first taxpayer, the period, the form and week 0.
        const QVariantList k{6, taxpayers.first().first, periodo, QStringLiteral("0937"), 0};
        // Every line carries the same amounts and differs only in its kind and heading.
        auto lineOf = [&](int tipo, const char* partida) {
            return k + QVariantList{tipo,
                                    QString::fromLatin1(partida),
                                    QStringLiteral("20190101"),
                                    QStringLiteral("100"),
                                    QStringLiteral("0.1"),
                                    QStringLiteral("10")};
        };
        // APENDICES holds lines of kinds 2, 4 and 0. F937APENPV holds a separate kind 4 line with
        // a factor.
        insert(QStringLiteral("APENDICES"), key + lineColumns,
               {lineOf(2, "870321000000"), lineOf(4, "240220100000"), lineOf(0, "220300000000")});
        insert(QStringLiteral("F937APENPV"),
               key + lineColumns + QStringLiteral(", factor, pre_ven"),
               {lineOf(4, "240220200000") + QVariantList{QStringLiteral("0.847"), QString()}});

        auto form = open();
        QStringList working;
        // tmpapendices is the working table that the load fills.
        QSqlQuery q = G().gBase->select(
            QStringLiteral("SELECT tip_apendice || ' ' || cod_partida FROM tmpapendices"));
        while (q.next())
            working.append(q.value(0).toString());
        // Sorting ignores the order of the load. For 201909, kind 4 comes from F937APENPV (heading
        // ...2002...). For 201910, all three come from APENDICES and kind 0 reads as 10.
        working.sort();
        EXPECT_EQ(working.join(QStringLiteral(", ")).toStdString(),
                  c.working.join(QStringLiteral(", ")).toStdString());
        // The grid of the last kind shows exactly the one line that belongs to its regime.
        EXPECT_EQ(form->grilla(QString::fromLatin1(c.grid))->registros(), 1);
    }
}

// A sent copy opens with every box locked and grey, its order number shown and a verification
// code.
TEST_F(DeclarationFormTest, SentCopyIsViewOnlyWithItsVerificationCode) {
    store(true, QStringLiteral("201911"), {{"201", "1500"}, {"598", "1500"}});
    ProgramState& g = G();
    // The order and control numbers must be set before the load, which reads them.
    g.gNroOrden = QStringLiteral("19990701");
    g.gNroControl = QStringLiteral("20030301");
    auto form = open();
    DeclarationModel& m = form->modelo();

    // The code shown is taken from the order number. An order of zeros gives none, as below.
    EXPECT_EQ(form->texto(QStringLiteral("txtverifica"))->text(), QStringLiteral("61"));
    EXPECT_EQ(form->texto(QStringLiteral("txtOrden"))->text(), QStringLiteral("19990701"));
    EXPECT_FALSE(form->control<QWidget>(QStringLiteral("fraOrden"))->isHidden());
    // Every box in aCasillas is disabled in both the model and the widget, with a grey background.
    for (int box : aCasillas) {
        EXPECT_FALSE(m.estado(box)->habilitada) << box;
        EXPECT_FALSE(form->txtvalor(box)->isEnabled()) << box;
        EXPECT_EQ(m.estado(box)->fondo, FondoCasilla::Gris) << box;
    }
    // Copy 2010 is grey too and still mirrors box 201.
    EXPECT_EQ(m.estado(2010)->fondo, FondoCasilla::Gris);
    EXPECT_EQ(m.text(2010), QStringLiteral("1,500"));
    // Button 0 of cmdGeneral is hidden and button 1 stays usable.
    EXPECT_TRUE(form->boton(QStringLiteral("cmdGeneral"), 0)->isHidden());
    EXPECT_TRUE(form->boton(QStringLiteral("cmdGeneral"), 1)->isEnabled());
    EXPECT_FALSE(form->boton(QStringLiteral("cmdApendice3"), 0)->isEnabled());
    EXPECT_FALSE(form->control<QWidget>(QStringLiteral("frmRec"))->isEnabled());
    // The payment control reports its enabled state as the text "False".
    EXPECT_EQ(form->FormaDePagoKVR1()->habilitado(), QStringLiteral("False"));
    EXPECT_EQ(form->FormaDePagoKVR1()->importe(), QStringLiteral("1,500"));
    EXPECT_FALSE(m.bModificado());
    EXPECT_EQ(g.gNroOrden, QStringLiteral("19990701"));

    // An order number of zeros shows no code.
    g.gNroOrden = QStringLiteral("00000000");
    auto again = open();
    EXPECT_TRUE(again->texto(QStringLiteral("txtverifica"))->text().isEmpty());
    // An order number of all zeros is stored back as "0".
    EXPECT_EQ(g.gNroOrden, QStringLiteral("0"));
}

// A working 201911 declaration whose box 871 marks concepts 0 and 1. Boxes 221 and 502 are left
// out of the stored rows.
TEST_F(DeclarationFormTest, TypingAnAmountRecomputesTheBoxesOnScreen) {
    // 221 and 502 are not stored: the load runs no rule, so they stay empty.
    store(false, QStringLiteral("201911"),
          {{"200", "5000"},
           {"201", "1000"},
           {"203", "800"},
           {"234", "300"},
           {"598", "300"},
           {"871", "110000000000"}});
    auto form = open();
    DeclarationModel& m = form->modelo();
    EXPECT_EQ(m.text(221), QString());
    EXPECT_EQ(m.text(502), QString());
    EXPECT_FALSE(m.bModificado());

    QLineEdit* compras = form->txtvalor(218);
    // Box 218 must be open to typing for the keystrokes below to reach it.
    ASSERT_TRUE(compras->isEnabled() && !compras->isReadOnly());
    // Each keystroke is typed separately. The dependent boxes are checked after the last one.
    QTest::keyClicks(compras, QStringLiteral("1500"));
    // The recomputed 221 shows negative, in parentheses, and 225 and 502 show zero. Typing marks
    // the declaration modified.
    EXPECT_EQ(form->txtvalor(221)->text(), QStringLiteral("(500)"));
    EXPECT_EQ(form->txtvalor(225)->text(), QStringLiteral("0"));
    EXPECT_EQ(form->txtvalor(502)->text(), QStringLiteral("0"));
    EXPECT_TRUE(m.bModificado());

    QLineEdit* pago = form->txtvalor(336);
    QTest::keyClicks(pago, QStringLiteral("2500"));
    // The payment amount follows the recomputed boxes.
    EXPECT_EQ(form->FormaDePagoKVR1()->importe(), QStringLiteral("2,800"));

    // Saving an amending declaration empties the concepts left unmarked: slot 0 and 1 stay.
    form->borrocasrectificatoria();
    EXPECT_EQ(m.text(201), QStringLiteral("1,000"));
    EXPECT_EQ(m.text(203), QStringLiteral("800"));
    // Not blocked, so the check box's own handling runs as for a click.
    form->chkConcepto(1)->setCheckState(Qt::Unchecked);
    form->borrocasrectificatoria();
    // Once slot 1 is unmarked, its boxes and the amount typed in 336 are emptied, and the payment
    // amount drops back to 300.
    EXPECT_EQ(form->txtvalor(203)->text(), QString());
    EXPECT_EQ(form->txtvalor(336)->text(), QString());
    EXPECT_EQ(form->FormaDePagoKVR1()->importe(), QStringLiteral("300"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(DeclarationFormTest, TheCopiesOfTheTaxBoxesOnlyShowTheirSource) {
    // typed into, a copy would recompute nothing and never be stored: the figure would be lost
    for (const char* periodo : {"200812", "201911"}) {
        SCOPED_TRACE(periodo);
        // The header keys differ by period, so the second store does not collide with the first.
        store(false, QString::fromLatin1(periodo), {{"201", "1500"}, {"871", "0"}});
        auto form = open();
        DeclarationModel& m = form->modelo();
        // Each copy in kCopias must be read-only, enabled exactly when the model says so, and
        // unchanged after typing into it.
        for (const CopiaCasilla& c : kCopias) {
            QLineEdit* w = form->txtvalor(c.copia);
            SCOPED_TRACE(c.copia);
            const QString antes = m.text(c.copia);
            EXPECT_TRUE(w->isReadOnly());
            EXPECT_EQ(w->isEnabled(), m.estado(c.copia)->habilitada);
            QTest::keyClicks(w, QStringLiteral("1000"));
            EXPECT_EQ(m.text(c.copia), antes);
            EXPECT_EQ(w->text(), antes);
        }
        // The copy of 201 still shows the stored amount. Box 221 stays empty because typing into a
        // copy runs no rule.
        EXPECT_EQ(m.text(2010), QStringLiteral("1,500"));
        EXPECT_EQ(m.text(221), QString());
    }
}

// Both ways of opening a sent copy lock the 27 buttons of cmdApendice4LitA. Only a recovery also
// locks saving and the order fields.
TEST_F(DeclarationFormTest, SentCopyFrom201910LocksItsAppendixButtonsAndRecoveryLocksSaving) {
    store(true, QStringLiteral("201911"), {{"201", "1500"}});
    ProgramState& g = G();
    g.gNroOrden = QStringLiteral("19990701");
    g.gNroControl = QStringLiteral("20030301");
    for (const bool recupera : {false, true}) {
        SCOPED_TRACE(recupera);
        // gRecuperar is read by the load, so it is set before each open.
        g.gRecuperar = recupera;
        auto form = open();
        for (int i = 0; i < 27; ++i)
            EXPECT_FALSE(form->boton(QStringLiteral("cmdApendice4LitA"), i)->isEnabled()) << i;
        EXPECT_EQ(form->boton(QStringLiteral("cmdGeneral"), 1)->isEnabled(), !recupera);
        for (const char* nombre : {"txtOrden", "txtverifica"}) {
            QLineEdit* t = form->texto(QString::fromLatin1(nombre));
            // When recovering, the order and verification boxes are disabled and their disabled
            // base color is grey C0C0C0.
            EXPECT_EQ(t->isEnabled(), !recupera) << nombre;
            if (recupera) {
                EXPECT_EQ(t->palette().color(QPalette::Disabled, QPalette::Base),
                          QColor(0xC0, 0xC0, 0xC0));
            }
        }
        EXPECT_FALSE(form->modelo().bModificado());
    }
    // Cleared so later tests do not open in recovery.
    g.gRecuperar = false;
}

// A declaration opens in the layout of its own period whichever command opens it: its sent
// copy through Registrar número de orden and through Visualizar (whose tabs run nothing),
// its working copy through Modificar. The debt section is looked at as the clerk reaches it.
TEST_F(DeclarationFormTest, EveryCommandOpensTheDebtSectionOfThePeriod) {
    struct Regimen {
        const char* periodo;
        const char* lista;          // the period as the lists show it
        const char16_t* titulos[4]; // Label9 7, 5, 6 and 8
        bool semanal;               // the weekly payments row
    } regimenes[] = {
        {"201909", "09/2019", {u" Apéndice III", u"Apéndice IV", u"Tasa 10%", u"Tasa 17%"}, true},
        {"201910",
         "10/2019",
         {u" Apéndice III   Combustibles", u"Apéndice IV Literal A", u"Vehículos",
          u"Bebidas no alcohólicas"},
         false},
    };
    ProgramState& g = G();
    for (const Regimen& r : regimenes) {
        // Each period gets both a sent copy and a working copy, so every command finds a row to
        // open.
        store(true, QString::fromLatin1(r.periodo), {{"201", "1500"}});
        store(false, QString::fromLatin1(r.periodo), {{"201", "1500"}, {"871", "0"}});
    }
    struct Orden {
        const char* nombre;
        std::function<void()> menu;
        // Index n of the button CmdOpciones_n that is pressed in the list.
        int boton; // of the list that the menu opens
    } ordenes[] = {
        {"registrar", [&] { frame->mnuRegistrar_Click(); }, 0},
        {"visualizar", [&] { frame->mnuRecuperar_Click(); }, 2},
        {"modificar", [&] { frame->mnuModificar_Click(); }, 0},
    };
    for (const Orden& o : ordenes) {
        for (const Regimen& r : regimenes) {
            SCOPED_TRACE(std::string(o.nombre) + ' ' + r.periodo);
            // Counts the dialogs handled. The list and then the form make 2.
            int abiertas = 0;
            // The outer callback handles the list dialog that the menu opens. It picks the
            // period's row and presses the command's button.
            qxtest::alAbrirse(
                [&](QDialog* lista) {
                    // The list's row of the period, then its button.
                    auto* grid = lista->findChild<QTableView*>();
                    ASSERT_NE(grid, nullptr);
                    const QAbstractItemModel* m = grid->model();
                    int fila = -1;
                    // The first row with any cell showing the period in list form, such as
                    // "09/2019", is chosen.
                    for (int i = 0; i < m->rowCount() && fila < 0; ++i)
                        for (int c = 0; c < m->columnCount(); ++c)
                            if (m->index(i, c).data().toString() == QLatin1String(r.lista))
                                fila = i;
                    ASSERT_GE(fila, 0);
                    // The row must be current before the button is pressed, because the button
                    // opens the selected declaration.
                    grid->setCurrentIndex(m->index(fila, 0));
                    // The inner callback handles the form that the button opens.
                    qxtest::alAbrirse(
                        [&](QDialog* d) {
                            auto* form = qobject_cast<frm937*>(d);
                            ASSERT_NE(form, nullptr);
                            // Registrar and Visualizar open the sent copy. Modificar opens the
                            // working one.
                            EXPECT_EQ(g.gEnviada, std::string(o.nombre) != "modificar");
                            // Page 5 holds the debt section, and events are processed so its
                            // page-change handling runs before the checks.
                            form->sstab1()->setCurrentIndex(5);
                            QCoreApplication::processEvents();
                            const int indices[] = {7, 5, 6, 8};
                            for (int i = 0; i < 4; ++i)
                                EXPECT_EQ(form->Label9(indices[i])->text(),
                                          QString::fromUtf16(r.titulos[i]))
                                    << indices[i];
                            // The weekly payments row shows only under 201909.
                            EXPECT_EQ(form->etiqueta(QStringLiteral("lblRubro_26"))->isVisible(),
                                      r.semanal);
                            EXPECT_EQ(form->txtvalor(300)->isVisible(), r.semanal);
                            // Saves a picture named after the command and the period.
                            qxtest::guardaImagen(form, QStringLiteral("deuda-%1-%2")
                                                           .arg(QString::fromLatin1(o.nombre),
                                                                QString::fromLatin1(r.periodo)));
                        },
                        &abiertas);
                    const auto pulsa = lista->findChild<QPushButton*>(
                        QStringLiteral("CmdOpciones_%1").arg(o.boton));
                    ASSERT_NE(pulsa, nullptr);
                    pulsa->click();
                },
                &abiertas);
            // Runs the menu. Both callbacks fire from inside this call.
            o.menu();
            EXPECT_EQ(abiertas, 2);
        }
    }
}

// The form built by the menu's builder comes back already loaded.
TEST_F(DeclarationFormTest, TheMenuBuildsTheFormLoaded) {
    WindowFactory& factory = WindowFactory::instance();
    // Swapping in an empty builder returns the one registered. It is put back at once, so the
    // factory is left unchanged.
    const WindowFactory::Builder builder = factory.setBuilder(ventana::frm937, {});
    factory.setBuilder(ventana::frm937, builder);
    ASSERT_TRUE(builder);
    G().gModo = ModoNuevo;
    // A loaded new form fills the taxpayer combo, which proves Form_Load ran.
    std::unique_ptr<QDialog> window(builder(frame.get()));
    auto* form = qobject_cast<frm937*>(window.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cmbRuc()->count(), taxpayers.size());
}

TEST_F(DeclarationFormTest, ADatabaseFailureWhileLoadingClosesTheForm) {
    // Without its working table, the load's first statement on it fails.
    ASSERT_TRUE(G().gBase->exec(QStringLiteral("DROP TABLE tmpapendices")));
    G().gModo = ModoNuevo;
    frm937 form(frame.get());
    // A failed load reports false, lowers the loading flag and shows an SQL error message.
    EXPECT_FALSE(form.Form_Load());
    EXPECT_FALSE(G().gCargando);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().title, QStringLiteral("Error al Ejecutar Sentencia SQL"));

    // The menu shows no form then: it returns after the message.
    const int shown = messages.shown().size();
    frame->mnuNueva_Click();
    EXPECT_EQ(messages.shown().size(), shown + 1);
}

TEST_F(DeclarationFormTest, ALookupThatCannotReadKeepsTheFormClosed) {
    // Each table read by a lookup of the load, gone in turn, and the database held by another
    // program: the engine's error is shown and the form does not open half-loaded.
    struct Case {
        const char* tabla;
        int modo;
        const char* error;
    } cases[] = {
        {"PARAM", ModoNuevo, "Error Número : 1\nno such table: PARAM"},
        {"CLAVES", ModoNuevo, "Error Número : 1\nno such table: CLAVES"},
        {"", ModoNuevo, "Error Número : 3051\ndatabase is locked"},
        {"", ModoAbrir, "Error Número : 3051\ndatabase is locked"},
    };
    // The stored declaration gives the ModoAbrir case something to open.
    store(false, QStringLiteral("200512"), {{"203", "25000"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tabla);
        G().gModo = c.modo;
        const QString tabla = QString::fromLatin1(c.tabla);
        std::optional<qxtest::OtroProgramaBloquea> otro;
        // An empty table name selects the locked case: the base is reopened and another program
        // holds it.
        if (tabla.isEmpty()) {
            G().gBase = inst.open(20);
            otro.emplace(inst);
        } else {
            // Renaming the table makes the lookup fail with "no such table". It is renamed back
            // after the case.
            ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_").arg(tabla)));
        }
        const qsizetype antes = messages.shown().size();
        frm937 form(frame.get());
        EXPECT_FALSE(form.Form_Load());
        EXPECT_FALSE(G().gCargando);
        // Exactly one message, whose text carries the engine's error number and message.
        ASSERT_EQ(messages.shown().size(), antes + 1);
        EXPECT_EQ(messages.last().title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
        EXPECT_EQ(messages.last().text, QString::fromUtf8(c.error));
        // The lock is released before the next case opens the base again.
        otro.reset();
        if (!tabla.isEmpty()) {
            ASSERT_TRUE(G().gBase->exec(QStringLiteral("ALTER TABLE %1_ RENAME TO %1").arg(tabla)));
        }
    }
}

TEST_F(DeclarationFormTest, AViewOnlyCopyIsReadable) {
    // A sent copy of 200512 with appendix amounts, the record count and the payment amount.
    store(true, QStringLiteral("200512"),
          {{"203", "25000"}, {"204", "2500"}, {"2040", "2500"}, {"596", "1"}, {"598", "2500"}});
    ProgramState& g = G();
    g.gNroOrden = QStringLiteral("19990701");
    g.gNroControl = QStringLiteral("20030301");
    g.gRecuperar = true; // shown by Visualizar: the order number is greyed too
    // Its appendix line, with the heading's description.
    QString argumento, funcion;
    // The tariff fields are packed into the parameter row's argument and function texts, so the
    // grid finds the heading's description.
    qxparam::tariff::Heading.put(argumento, QStringLiteral("870321000000"));
    qxparam::tariff::StartDate.put(argumento, QStringLiteral("20030101"));
    qxparam::tariff::Description.put(funcion,
                                     QStringLiteral("VEHICULOS DE TURISMO HASTA 1000 CM3"));
    qxparam::tariff::RateCode.put(funcion, QStringLiteral("02"));
    insert(QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
           {{QStringLiteral("894"), argumento, funcion, QString()}});
    // The sent appendix line in hApendices, keyed by the globals.
    insert(QStringLiteral("hApendices"),
           QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, correl, "
                          "tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                          "por_mto_aporte, mto_tributo"),
           {{6, g.gNumRuc, g.gPeriodo, QStringLiteral("0937"), 0, g.gCorrel, 2,
             QStringLiteral("870321000000"), QStringLiteral("20030101"), QStringLiteral("25000"),
             QStringLiteral("0.10"), QStringLiteral("2500")}});
    auto form = open();
    // Shown, so the colors and pictures are those on screen.
    form->show();
    form->sstab1()->setCurrentIndex(2);
    form->SSTab2()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QColor gris(0xC0, 0xC0, 0xC0);
    // The appendix boxes must be disabled, show their amounts, be grey and keep enough contrast
    // between text and background.
    for (int box : {203, 204}) {
        QLineEdit* edit = form->txtvalor(box);
        EXPECT_FALSE(edit->isEnabled()) << box;
        EXPECT_EQ(edit->text(), box == 203 ? QStringLiteral("25,000") : QStringLiteral("2,500"));
        const auto [fondo, texto] = qxtest::comoSeVe(edit);
        EXPECT_EQ(fondo, gris) << box;
        EXPECT_GE(qxtest::contraste(fondo, texto), 4.5) << box;
    }
    qxtest::guardaImagen(form.get(), QStringLiteral("enviada-apendice-iv"));
    form->sstab1()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // Each identification box is disabled but not empty, and its text stays readable.
    for (const char* name : {"txtOrden", "txtverifica", "txtNumRuc", "mkeperiodo"}) {
        QLineEdit* edit = form->texto(QString::fromLatin1(name));
        EXPECT_FALSE(edit->isEnabled()) << name;
        EXPECT_FALSE(edit->text().isEmpty()) << name;
        const auto [fondo, texto] = qxtest::comoSeVe(edit);
        EXPECT_GE(qxtest::contraste(fondo, texto), 4.5) << name;
    }
    EXPECT_EQ(qxtest::comoSeVe(form->texto(QStringLiteral("txtOrden"))).first, gris);
    qxtest::guardaImagen(form.get(), QStringLiteral("enviada-identificacion"));
}

TEST_F(DeclarationFormTest, SpecificCaptionsStartWhereTheDesignPutsThem) {
    // From 201305 the period moves them left; before, they stand where the design has them.
    struct Case {
        const char* periodo;
        int left;
    } cases[] = {{"201212", 3360}, {"201305", 2200}};
    for (const Case& c : cases) {
        // No boxes are needed: only the period decides the caption positions.
        store(false, QString::fromLatin1(c.periodo), {});
        auto form = open();
        for (const char* name : {"Label6", "Label10"})
            EXPECT_EQ(form->etiqueta(QString::fromLatin1(name))->x(), disenio::px(c.left))
                << name << ' ' << c.periodo;
        form->show();
        form->sstab1()->setCurrentIndex(2);
        form->SSTab2()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        qxtest::guardaImagen(form.get(), QStringLiteral("especifico-") + G().gPeriodo);
    }
}

// Every control that shows lies inside its parent and clear of its visible siblings; the
// pages of a tab control are looked at one by one, each while it is shown.
void expectTidy(QWidget* container) {
    // A tab control's pages are checked one by one, each shown in turn, with signals blocked so no
    // page handling runs. The page on show is restored at the end.
    if (auto* tabs = qobject_cast<QTabWidget*>(container)) {
        const QSignalBlocker quiet(tabs);
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            // Posted events are sent so the page shown takes its geometry before it is checked.
            QCoreApplication::sendPostedEvents();
            expectTidy(tabs->widget(i));
        }
        tabs->setCurrentIndex(current);
        return;
    }
    // Controls placed by a layout are left to it.
    if (container->layout()) // placed by its layout
        return;
    const QRect inside = container->contentsRect();
    QList<QWidget*> shown;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Windows, hidden controls and unnamed or Qt-internal children are not part of the design.
        if (!w || w->isWindow() || w->isHidden() || w->objectName().isEmpty() ||
            w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        shown.append(w);
        expectTidy(w);
    }
    for (const QWidget* w : shown) {
        // Each shown control must lie inside its parent's contents.
        EXPECT_TRUE(inside.contains(w->geometry()))
            << qPrintable(w->objectName()) << " outside " << qPrintable(container->objectName());
        for (const QWidget* o : shown)
            if (o < w && o->geometry().intersects(w->geometry()))
                ADD_FAILURE() << qPrintable(w->objectName()) << " overlaps "
                              << qPrintable(o->objectName());
    }
}

TEST_F(DeclarationFormTest, NoControlOverlapsAnother) {
    G().gModo = ModoNuevo;
    {
        auto form = open();
        form->show();
        expectTidy(form.get());
    }
    // Every position of 871 is set, which marks all concepts and shows as many controls as
    // possible.
    store(false, QStringLiteral("200512"), {{"871", "1111111111111"}});
    auto form = open();
    form->show();
    expectTidy(form.get());
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// Pictures of every page of the form, for a person to look at: run with QX_FORM_SHOTS set to
// a folder (under Xvfb with QT_QPA_PLATFORM=xcb to see it as a user would). Each page is
// saved alone, and the main ones together in form.png.
TEST_F(DeclarationFormTest, PicturesOfEveryPage) {
    // Pictures are taken only when the variable names a folder.
    const QString folder = qEnvironmentVariable("QX_FORM_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "QX_FORM_SHOTS names no folder";
    // Each picture is kept by its page name, for the sheet at the end.
    QMap<QString, QPixmap> shots;
    // Every page of every tab control, each while it is shown.
    std::function<void(frm937&, QTabWidget*, const QString&)> walk =
        [&](frm937& form, QTabWidget* tabs, const QString& name) {
            const QSignalBlocker quiet(tabs);
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                const QString page = name + QLatin1Char('-') + QString::number(i);
                const QList<QTabWidget*> inner =
                    tabs->widget(i)->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
                if (!inner.isEmpty()) {
                    walk(form, inner.first(), page);
                    continue;
                }
                QCoreApplication::processEvents();
                shots.insert(page, form.grab());
                shots[page].save(folder + QLatin1Char('/') + page + QStringLiteral(".png"));
            }
            // The control is left on its first page for the next walk.
            tabs->setCurrentIndex(0);
        };
    // Opens the form as the current globals say and walks every page under the given name.
    auto shootAll = [&](const QString& name) {
        auto form = open();
        form->show();
        walk(*form, form->sstab1(), name);
    };
    const QString ruc = taxpayers.first().first;
    auto line = [&](const char* periodo, int tipo, const char* partida, const char* base,
                    const char* tasa, const char* tributo) {
        return QVariantList{6,
                            ruc,
                            QString::fromLatin1(periodo),
                            QStringLiteral("0937"),
                            0,
                            tipo,
                            QString::fromLatin1(partida),
                            QStringLiteral("20051201"),
                            QString::fromLatin1(base),
                            QString::fromLatin1(tasa),
                            QString::fromLatin1(tributo)};
    };
    // Tariff headings of both regimes, so that the grids show descriptions.
    auto heading = [](const char* code, const char* partida, const char* fecha,
                      const char16_t* description, const char* rateCode) {
        using namespace qxparam::tariff;
        QString argumento;
        Heading.put(argumento, QString::fromLatin1(partida));
        StartDate.put(argumento, QString::fromLatin1(fecha));
        QString funcion;
        Description.put(funcion, QString::fromUtf16(description));
        RateCode.put(funcion, QString::fromLatin1(rateCode));
        return QVariantList{QString::fromLatin1(code), argumento, funcion, QString()};
    };
    insert(
        QStringLiteral("PARAM"), QStringLiteral("Numero, Argumento, Funcion, Correl_Param"),
        {heading("400", "271012191000", "20051201", u"GASOLINAS SIN TETRAETILO DE PLOMO", "01"),
         heading("400", "271012192000", "20051201", u"GASOLINAS CON OCTANAJE MAYOR", "01"),
         heading("894", "870321000000", "20051201", u"VEHICULOS DE TURISMO HASTA 1000 CM3", "02"),
         heading("894", "240220000000", "20051201", u"CIGARRILLOS QUE CONTENGAN TABACO", "09")});
    const QString lineColumns =
        QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, tip_apendice, "
                       "cod_partida, fec_vigencia, mto_ctd_afecta, por_mto_aporte, mto_tributo");

    // A working 201911 declaration with debt, appendix and payment boxes, shot under "2019".
    store(false, QStringLiteral("201911"),
          {{"200", "120000"},
           {"201", "1500"},
           {"218", "300"},
           {"221", "1200"},
           {"234", "1200"},
           {"620", "80000"},
           {"627", "4000"},
           {"634", "80000"},
           {"635", "4000"},
           {"204", "4000"},
           {"240", "250000"},
           {"242", "100000"},
           {"640", "150000"},
           {"641", "15000"},
           {"261", "15000"},
           {"595", "2"},
           {"598", "20200"},
           {"599", "E"},
           {"871", "101000000001"}});
    insert(QStringLiteral("APENDICES"), lineColumns,
           {line("201911", 1, "271012191000", "100000", "0.01", "1000"),
            line("201911", 1, "271012192000", "20000", "0.025", "500")});
    shootAll(QStringLiteral("2019"));

    // A working 200512 declaration with appendix IV and cigarette lines, shot under "2005".
    store(false, QStringLiteral("200512"),
          {{"203", "50000"},
           {"204", "5000"},
           {"209", "1000"},
           {"220", "900"},
           {"2200", "900"},
           {"596", "1"},
           {"597", "1"},
           {"871", "0"}});
    insert(QStringLiteral("APENDICES"), lineColumns,
           {line("200512", 2, "870321000000", "50000", "0.10", "5000"),
            line("200512", 3, "240220000000", "1000", "0.9", "900")});
    shootAll(QStringLiteral("2005"));

    // The sent copy, opened with its order and control numbers.
    store(true, QStringLiteral("201911"), {{"201", "1500"}, {"598", "1500"}});
    G().gNroOrden = QStringLiteral("19990701");
    G().gNroControl = QStringLiteral("20030301");
    shootAll(QStringLiteral("enviada"));

    // A new declaration last.
    G().gModo = ModoNuevo;
    G().gEnviada = false;
    shootAll(QStringLiteral("nueva"));

    // The main pages on one sheet, two across.
    const QStringList main = {QStringLiteral("nueva-0"),    QStringLiteral("2019-0"),
                              QStringLiteral("2019-3-0-0"), QStringLiteral("2019-5"),
                              QStringLiteral("2005-2-0"),   QStringLiteral("2005-2-1"),
                              QStringLiteral("2019-4"),     QStringLiteral("enviada-0")};
    // Every cell takes the size of the first picture. Eight pages two across make four rows.
    const QSize one = shots.value(main.first()).size();
    QPixmap sheet(one.width() * 2, one.height() * ((main.size() + 1) / 2));
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < main.size(); ++i)
        painter.drawPixmap((i % 2) * one.width(), (i / 2) * one.height(), shots.value(main[i]));
    painter.end();
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/form.png")));
}

} // namespace
