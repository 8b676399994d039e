/*
 * Covers the amending option of frm937 and the reading of a stored declaration's header.
 * AmendingOptionTest presets concept boxes and pages under signal blockers, so only the option
 * clicked afterwards runs its handling. It then checks which boxes and pages each option leaves
 * enabled and ticked for a period. StoredHeaderTest writes CAB, DET, HCAB and HDET rows, builds a
 * new frm937 and calls Form_Load, and then CargarCab. This checks how box 871 becomes ticked
 * concepts, how the header row fills the payment control, and which sending a sent copy shows.
 */
#include "entryfixture.h"
#include "formadepago.h"
#include "messages.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <set>

using namespace qx937;

namespace {

// The concept slots the checks walk through; 13 and 14 are left out, so there are 17 slots in all.
constexpr int kSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18};
// The tab widgets whose pages presetTabs sets together and tabs2019Enabled requires to be enabled.
const char* const kTabs2019[] = {"SSTab2019", "SSTab2019A", "SSTab2019B", "SSTab2019D"};

class AmendingOptionTest : public EntryFixture {
protected:
    // Every concept box set as given, without running its handling.
    void presetConcepts(bool enabled, Qt::CheckState state) {
        for (int slot : kSlots) {
            QCheckBox* c = form->chkConcepto(slot);
            // The blocker lasts one iteration, so each box is set without its state-change
            // handling and gets its signals back afterwards.
            const QSignalBlocker quiet(c);
            c->setEnabled(enabled);
            c->setCheckState(state);
        }
    }
    // The pages of the appendixes and the debt (not tab 0, which holds the options).
    void presetTabs(bool enabled) {
        for (int tab = 1; tab < form->sstab1()->count(); ++tab)
            form->sstab1()->setTabEnabled(tab, enabled);
        // Only the first three pages of SSTab2 are set; page 2 is the one the retail-page checks
        // read.
        for (int tab = 0; tab < 3; ++tab)
            form->SSTab2()->setTabEnabled(tab, enabled);
        for (const char* name : kTabs2019) {
            auto* t = form->control<QTabWidget>(QString::fromLatin1(name));
            for (int tab = 0; tab < t->count(); ++tab)
                t->setTabEnabled(tab, enabled);
        }
    }
    // True only if every page of all four widgets is enabled; a widget with no pages counts as
    // enabled.
    bool tabs2019Enabled() const {
        for (const char* name : kTabs2019) {
            auto* t = form->control<QTabWidget>(QString::fromLatin1(name));
            for (int tab = 0; tab < t->count(); ++tab)
                if (!t->isTabEnabled(tab))
                    return false;
        }
        return true;
    }
};

// "S&i" enables the concepts the typed period allows; "&No" clears and closes them all and
// opens the appendix pages and debt columns again.
TEST_F(AmendingOptionTest, EachOptionSetsTheConceptsAndPagesOfThePeriod) {
    const QString reminder =
        QStringLiteral("Para rectificar o sustituir debe haber presentado previamente una "
                       "declaración.\nRecuerde que solo debe consignar información en todas las "
                       "casillas asociadas a los tributos que esta rectificando, inclusive en "
                       "las de determinación de la deuda");
    struct Case {
        const char* period;
        std::set<int> closed; // disabled and cleared by "S&i"
        std::set<int> off;    // disabled by "S&i", their tick kept
        bool retailPage;      // tab 2 of SSTab2 after either option
    } cases[] = {
        {"07/2000", {}, {11, 12}, true},  {"08/2003", {5, 7, 8}, {12}, true},
        {"07/2004", {5, 7, 8}, {}, true}, {"05/2015", {5, 7}, {}, true},
        {"09/2019", {5, 7}, {11}, false}, {"11/2019", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        typePeriod(QString::fromLatin1(c.period));
        const QString typed = QString::fromLatin1(c.period);
        // The key is ranked as YYYYMM text. "09/2019" gives "201909", which is before "201910", so
        // slots 15 to 18 are left alone; "11/2019" gives "201911", so they are handled.
        const bool from2019 = typed.right(4) + typed.left(2) >= QStringLiteral("201910");

        // "S&i" on concepts all ticked and closed.
        {
            // Option 0 is set without its handling, so the click below moves the selection to
            // option 1 instead of repeating it.
            const QSignalBlocker quiet(form->optRectifica(0));
            form->optRectifica(0)->setChecked(true);
        }
        presetConcepts(false, Qt::Checked);
        presetTabs(true);
        // The flag and the recorder are reset so the checks below measure the click alone: one
        // reminder and a modified model.
        form->modelo().setModificado(false);
        messages.clear();
        form->optRectifica(1)->click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.last().text, reminder);
        EXPECT_EQ(messages.last().flags, qx::mb::Exclamation | qx::mb::OKOnly);
        EXPECT_EQ(messages.last().title, frm937::kCaption);
        EXPECT_TRUE(form->modelo().bModificado());
        for (int slot : kSlots) {
            const QCheckBox* box = form->chkConcepto(slot);
            // Slots 0 to 12 are handled for any period, slots 15 to 18 only from 201910; untouched
            // slots keep their preset disabled, ticked state. For "08/2003", slots 5, 7 and 8 end
            // disabled and unticked, 12 ends disabled but ticked, and the rest of 0 to 12 end
            // enabled and ticked.
            const bool touched = from2019 || slot <= 12;
            const bool closed = c.closed.count(slot) != 0;
            EXPECT_EQ(box->isEnabled(), touched && !closed && !c.off.count(slot)) << slot;
            EXPECT_EQ(box->checkState(), closed ? Qt::Unchecked : Qt::Checked) << slot;
        }
        EXPECT_EQ(form->SSTab2()->isTabEnabled(2), c.retailPage);

        // "&No" on concepts all ticked and open, every page closed.
        presetConcepts(true, Qt::Checked);
        presetTabs(false);
        // These three boxes start disabled, so the check at the end of the iteration shows that
        // "&No" enables them again.
        for (int box : {336, 240, 254})
            form->modelo().setHabilitada(box, false);
        messages.clear();
        form->optRectifica(0)->click();
        EXPECT_TRUE(messages.empty());
        for (int slot : kSlots) {
            const QCheckBox* box = form->chkConcepto(slot);
            const bool touched = from2019 || slot <= 12;
            // "&No" disables and unticks every handled slot, while untouched slots keep their
            // preset enabled, ticked state.
            EXPECT_EQ(box->isEnabled(), !touched) << slot;
            EXPECT_EQ(box->checkState(), touched ? Qt::Unchecked : Qt::Checked) << slot;
        }
        // Tabs 1 to 4 of sstab1 always reopen; tab 5 reopens only from 201910.
        for (int tab = 1; tab <= 5; ++tab)
            EXPECT_EQ(form->sstab1()->isTabEnabled(tab), from2019 || tab != 5) << tab;
        // Before 201910, SSTab2's pages reopen (page 2 only where the period allows the retail
        // page) and the four other tab widgets stay closed. From 201910 it is the other way round.
        EXPECT_EQ(form->SSTab2()->isTabEnabled(0), !from2019);
        EXPECT_EQ(form->SSTab2()->isTabEnabled(2), !from2019 && c.retailPage);
        EXPECT_EQ(tabs2019Enabled(), from2019);
        // The debt column of Tasa17 and the gaming boxes of a monthly declaration.
        for (int box : {336, 240, 254})
            EXPECT_TRUE(form->modelo().estado(box)->habilitada) << box;
    }
}

// For a weekly declaration (12/2008, week 2), "&No" leaves boxes 240 and 254 disabled, unlike the
// monthly cases above. It reopens tab 4 of sstab1 but not tab 3.
TEST_F(AmendingOptionTest, AWeeklyDeclarationKeepsTheGamingBoxesOfItsNo) {
    typePeriod(QStringLiteral("12/2008"));
    form->optSemana(1)->click();
    QTest::keyClick(week(), '2');
    form->optRectifica(1)->click();
    presetTabs(false);
    for (int box : {240, 254})
        form->modelo().setHabilitada(box, false);
    form->optRectifica(0)->click();
    for (int box : {240, 254})
        EXPECT_FALSE(form->modelo().estado(box)->habilitada) << box;
    EXPECT_FALSE(form->sstab1()->isTabEnabled(3));
    EXPECT_TRUE(form->sstab1()->isTabEnabled(4));
}

// A stored declaration opened on the form: its header row, its box rows and, for a sent
// copy, the history rows of two sendings.
class StoredHeaderTest : public FormFixture {
protected:
    // The form is destroyed before the base fixture's own teardown runs.
    void TearDown() override {
        form.reset();
        FormFixture::TearDown();
    }
    // Values for the five key columns tip_doc_d, doc_id_d, periodo, formulario and semana: 6, the
    // first taxpayer's id, the period, "0937" and week 0. The header row and the history rows
    // build on these.
    QVariantList key(const QString& periodo) const {
        return {6, taxpayers.first().first, periodo, QStringLiteral("0937"), 0};
    }
    // Box rows are written before the form is built, so Form_Load reads them. A failed ASSERT here
    // ends only this helper, not the calling test.
    void open(bool sent, const QString& periodo, const QList<QPair<const char*, QVariant>>& det) {
        casillas(sent, abre(periodo, sent), det);
        form = std::make_unique<frm937>(frame.get());
        ASSERT_TRUE(form->Form_Load());
    }
    void header(const QString& periodo, const QVariant& cheque, const QVariant& banco,
                const QVariant& numero) {
        // Replaces any header row with one that has estado 0 and the given cheque, bank and number
        // columns.
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM CAB")));
        insert(QStringLiteral("CAB"),
               QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, estado, "
                              "cheque, bcolibrad, nrocheque"),
               {key(periodo) + QVariantList{0, cheque, banco, numero}});
    }
    // The slots of kSlots whose box is checked after the load.
    std::set<int> ticked() const {
        std::set<int> r;
        for (int slot : kSlots)
            if (form->chkConcepto(slot)->checkState() == Qt::Checked)
                r.insert(slot);
        return r;
    }
    std::unique_ptr<frm937> form;
};

TEST_F(StoredHeaderTest, TheAmendedConceptsOfBox871ByRegime) {
    struct Case {
        const char* periodo;
        const char* value;
        bool amends;
        std::set<int> ticked;
    } cases[] = {
        {"200812", "0", false, {}},
        {"200812", "0100000000001", true, {1, 12}},
        // From 201001 the 14th character stands for slot 8, whatever the 9th says.
        {"201001", "00000000000001", true, {8}},
        {"201001", "00000000100000", true, {}},
        // From 201910 only a "1" ticks; what follows the 12th character is ignored.
        {"201911", "2100000000011", true, {1, 10}},
    };
    // Each case clears DET and builds a fresh form, which must load without messages and without
    // being marked modified. From the cases, "0" means not amending. For 200812, the 2nd and 13th
    // characters tick slots 1 and 12; for 201911, the 2nd and 12th tick slots 1 and 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM DET")));
        open(false, QString::fromLatin1(c.periodo), {{"871", QString::fromLatin1(c.value)}});
        EXPECT_EQ(form->optRectifica(1)->isChecked(), c.amends);
        EXPECT_EQ(ticked(), c.ticked);
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(form->modelo().bModificado());
    }
}

TEST_F(StoredHeaderTest, TheHeaderRowFillsThePaymentControl) {
    struct Case {
        QVariant cheque, banco, numero;
        QString numeroAntes; // the control's cheque number before the read
        QString formapago, bancoLeido, numeroLeido;
    } cases[] = {
        {QStringLiteral("1500"), QStringLiteral(" 05 "), QStringLiteral(" 000123 "), QString(),
         QStringLiteral("C"), QStringLiteral("05"), QStringLiteral("000123")},
        {QStringLiteral(" "), QVariant(), QVariant(), QString(), QStringLiteral("E"), QString(),
         QString()},
        // A cheque number already on the control also makes the payment a cheque.
        {QStringLiteral(" "), QVariant(), QVariant(), QStringLiteral("777"), QStringLiteral("C"),
         QString(), QString()},
    };
    // Both periods, one before and one from 201910, must read the header the same way.
    for (const char* periodo : {"200812", "201911"}) {
        SCOPED_TRACE(periodo);
        const QString p = QString::fromLatin1(periodo);
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM DET")));
        // Box 598 holds the total that every case expects as the control's amount. txtOrden is set
        // so the test can check that it is left alone.
        open(false, p, {{"598", QStringLiteral("1500")}, {"871", QStringLiteral("0")}});
        qx::FormaDePagoKVR* pago = form->FormaDePagoKVR1();
        form->texto(QStringLiteral("txtOrden"))->setText(QStringLiteral("x"));
        // Each case resets the control to cash with no amount and the given number. A cheque value
        // of "1500" gives "C", with bank and number trimmed of spaces. A blank cheque with null
        // bank and number gives "E", unless a number was already there: then it gives "C" and the
        // number is emptied.
        for (const Case& c : cases) {
            header(p, c.cheque, c.banco, c.numero);
            pago->setFormapago(QStringLiteral("E"));
            pago->setImporte(QString());
            pago->setNumcheque(c.numeroAntes);
            ASSERT_TRUE(form->CargarCab());
            EXPECT_EQ(pago->formapago(), c.formapago);
            EXPECT_EQ(pago->banco(), c.bancoLeido);
            EXPECT_EQ(pago->numcheque(), c.numeroLeido);
            EXPECT_EQ(pago->importe(), QStringLiteral("1500"));
        }
        // Without a header row only the total is read.
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM CAB")));
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM DET WHERE casilla = '598'")));
        pago->setFormapago(QStringLiteral("E"));
        pago->setNumcheque(QStringLiteral("777"));
        pago->setImporte(QStringLiteral("9"));
        // With no CAB row and no box 598, the payment form and cheque number stay as set, and the
        // amount is cleared.
        ASSERT_TRUE(form->CargarCab());
        EXPECT_EQ(pago->formapago(), QStringLiteral("E"));
        EXPECT_EQ(pago->numcheque(), QStringLiteral("777"));
        EXPECT_EQ(pago->importe(), QString());
        // A working declaration has no order number.
        EXPECT_EQ(form->texto(QStringLiteral("txtOrden"))->text(), QStringLiteral("x"));
    }
}

// Only the first sending (correl 001) is shown: its norden becomes the order number and its box
// 598 the amount.
TEST_F(StoredHeaderTest, ASentCopyShowsItsOwnOrderNumberAndTotal) {
    const QString periodo = QStringLiteral("200812");
    // The second sending, which the form does not show, has other values.
    insert(QStringLiteral("HDET"),
           QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, correl, casilla, "
                          "i_valor"),
           {key(periodo) +
            QVariantList{QStringLiteral("002"), QStringLiteral("598"), QStringLiteral("700")}});
    for (const auto& [norden, shown] :
         {std::pair{1234, "00001234"}, {0, "0"}, {-5, "0"}, {19990701, "19990701"}}) {
        SCOPED_TRACE(norden);
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM HCAB")));
        // Only the first sending's detail rows are removed, so the 002 row inserted once before
        // the loop stays for every case.
        ASSERT_TRUE(G().gBase->exec(QStringLiteral("DELETE FROM HDET WHERE correl = '001'")));
        insert(QStringLiteral("HCAB"),
               QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, correl, "
                              "estado, norden, control"),
               {key(periodo) +
                    QVariantList{QStringLiteral("001"), 1, norden, QStringLiteral("20030301")},
                key(periodo) +
                    QVariantList{QStringLiteral("002"), 1, 4321, QStringLiteral("20030302")}});
        open(true, periodo, {{"871", QStringLiteral("0")}});
        // This row is added after Form_Load. The expected "900" thus shows that CargarCab reads
        // HDET when it is called, and takes 001's amount over 002's "700".
        ASSERT_TRUE(
            G().gBase->exec(QStringLiteral("INSERT INTO HDET (tip_doc_d, doc_id_d, periodo, "
                                           "formulario, semana, correl, casilla, i_valor) "
                                           "VALUES (6, ?, ?, '0937', 0, '001', '598', '900')"),
                            {taxpayers.first().first, periodo}));
        ASSERT_TRUE(form->CargarCab());
        EXPECT_EQ(form->texto(QStringLiteral("txtOrden"))->text(), QString::fromLatin1(shown));
        EXPECT_EQ(form->FormaDePagoKVR1()->importe(), QStringLiteral("900"));
    }
}

} // namespace
