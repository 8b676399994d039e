/*
 * Tests the debt section and the amending-declaration controls of the frm937 form. Each test loads
 * a new declaration and sets the period in G(). It then drives the debt scroll bar, the concept
 * check boxes or the amend option, and checks which debt columns show, which tabs are enabled and
 * which boxes can be edited. shownColumns reads the column frames by their x position and checks
 * that each stands at its design place. mark sets concept states under signal blockers, so the
 * test itself calls the tab and state methods that the click handlers would otherwise run.
 */
#include "formdesign.h"
#include "formfixture.h"
#include "frm937.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabWidget>

using namespace qx937;

namespace {

// Fixture that holds one freshly loaded new-declaration form for each test.
class DebtSectionTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The mode must be set before the form is built, because Form_Load reads it to open an
        // empty declaration.
        G().gModo = ModoNuevo;
        form = std::make_unique<frm937>(frame.get());
        // ASSERT inside SetUp stops the test body from running on a form that failed to load.
        ASSERT_TRUE(form->Form_Load());
    }
    void TearDown() override {
        // The form is released before the fixture tears down the frame it was built on.
        form.reset();
        FormFixture::TearDown();
    }

    // The debt columns shown, left to right, each checked to stand in its place.
    std::vector<int> shownColumns() const {
        std::vector<std::pair<int, int>> shown; // x, column
        // Column frames are numbered 1 to 18. A frame that is absent or hidden is left out.
        for (int n = 1; n <= 18; ++n) {
            const QFrame* f = form->control<QFrame>(QStringLiteral("fraDeuda_%1").arg(n));
            if (f && !f->isHidden())
                shown.emplace_back(f->x(), n);
        }
        // Pairs sort by x first, so the list reads left to right as the clerk sees it.
        std::sort(shown.begin(), shown.end());
        std::vector<int> columns;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // The i-th shown column must stand at the i-th design place. For example, with three
            // columns shown, they must sit at kLugaresDeuda[0], [1] and [2], converted to pixels.
            EXPECT_EQ(shown[i].first, disenio::px(disenio::kLugaresDeuda[i]));
            columns.push_back(shown[i].second);
        }
        return columns;
    }

    // Marks the concepts without running their click handling.
    void mark(std::initializer_list<std::pair<int, Qt::CheckState>> marks) {
        // Every listed slot is cleared first, so only the marks passed in remain. Slots 13 and 14
        // are not in the list and keep their state.
        for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18}) {
            // The blocker stops the check box from emitting, so no click handling re-enables tabs
            // or boxes behind the test's back.
            const QSignalBlocker quiet(form->chkConcepto(slot));
            form->chkConcepto(slot)->setCheckState(Qt::Unchecked);
        }
        for (auto [slot, state] : marks) {
            const QSignalBlocker quiet(form->chkConcepto(slot));
            form->chkConcepto(slot)->setCheckState(state);
        }
    }

    // Owned here and reset in TearDown.
    std::unique_ptr<frm937> form;
};

// The scroll bar value picks the first column of a three-column view. Its range and column order
// follow the period in gPeriodo.
TEST_F(DebtSectionTest, TheScrollBarPagesTheColumnsOfTheRegime) {
    QScrollBar* hs = form->hsDeuda();
    // Before any period is chosen, the view starts at columns 1 to 3.
    EXPECT_EQ(shownColumns(), (std::vector<int>{1, 2, 3}));

    // For 200812, value v shows columns v, v+1 and v+2, so 2 gives 2, 3, 4 and the maximum 11
    // gives 11, 12, 13.
    G().gPeriodo = QStringLiteral("200812");
    hs->setValue(2);
    EXPECT_EQ(hs->maximum(), 11);
    EXPECT_EQ(shownColumns(), (std::vector<int>{2, 3, 4}));
    hs->setValue(11);
    EXPECT_EQ(shownColumns(), (std::vector<int>{11, 12, 13}));

    // From 201911 the columns no longer run in number order. The same value 2 gives 2, 3, 15, and
    // the maximum drops to 10.
    G().gPeriodo = QStringLiteral("201911");
    hs->setValue(2);
    EXPECT_EQ(hs->maximum(), 10);
    EXPECT_EQ(shownColumns(), (std::vector<int>{2, 3, 15}));
    hs->setValue(5);
    EXPECT_EQ(shownColumns(), (std::vector<int>{16, 10, 8}));
    hs->setValue(13); // beyond the last view: the last view
    // QScrollBar clamps a value above its maximum, so 13 becomes 10.
    EXPECT_EQ(hs->value(), 10);
    EXPECT_EQ(shownColumns(), (std::vector<int>{18, 12, 13}));
}

// One concept marked on an amending declaration enables only the tabs of that concept. The tab on
// show stays put even when its own tab is disabled.
TEST_F(DebtSectionTest, AmendedConceptsChooseTheReachablePages) {
    G().gPeriodo = QStringLiteral("200812");
    QTabWidget* tabs = form->sstab1();
    QTabWidget* ap4 = form->SSTab2();
    {
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(1);
    }
    // Counts every currentChanged emitted from here on. The test expects none.
    QSignalSpy moved(tabs, &QTabWidget::currentChanged);
    mark({{12, Qt::Checked}}); // only Pisco
    // HabilitoTabs runs before DeshabilitoTabs, so tabs first enabled are then narrowed to the
    // marked concepts.
    form->HabilitoTabs();
    form->DeshabilitoTabs();
    EXPECT_FALSE(tabs->isTabEnabled(1));
    EXPECT_TRUE(tabs->isTabEnabled(2));
    EXPECT_FALSE(tabs->isTabEnabled(4));
    // SSTab2 is checked page by page. With only slot 12 marked, page 1 alone is enabled.
    EXPECT_FALSE(ap4->isTabEnabled(0));
    EXPECT_TRUE(ap4->isTabEnabled(1));
    EXPECT_FALSE(ap4->isTabEnabled(2));
    // the pages shown stay shown although disabled: nothing moved by itself
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(ap4->currentIndex(), 0);
    EXPECT_EQ(moved.count(), 0);

    // The 2019 regime has its own pair of enable and disable methods and its own inner tab
    // controls, which are looked up by name.
    G().gPeriodo = QStringLiteral("201911");
    mark({{17, Qt::Checked}}); // only LitDVinos
    form->HabilitoTabs_2019();
    form->DeshabilitoTabs_2019();
    EXPECT_TRUE(tabs->isTabEnabled(3));
    const QTabWidget* literales = form->control<QTabWidget>(QStringLiteral("SSTab2019"));
    EXPECT_FALSE(literales->isTabEnabled(1));
    EXPECT_TRUE(literales->isTabEnabled(2));
    const QTabWidget* d = form->control<QTabWidget>(QStringLiteral("SSTab2019D"));
    // Page 0 of SSTab2019D stays current while page 1 is disabled.
    EXPECT_EQ(d->currentIndex(), 0);
    EXPECT_FALSE(d->isTabEnabled(1));
}

// EstadoDeuda makes box 303 editable or locked from the amend option and concept slot 1, and
// empties boxes when the concept is unmarked.
TEST_F(DebtSectionTest, EstadoDeudaReadsTheAmendingOptionAndTheConcepts) {
    G().gPeriodo = QStringLiteral("200812");
    DeclarationModel& m = form->modelo();
    // Boxes 203 and 204 are seeded so that the clearing below can be observed.
    m.setText(203, QStringLiteral("100"));
    m.setText(204, QStringLiteral("10"));
    // Checks option 1 for an amending declaration or option 0 otherwise, with both buttons'
    // signals blocked so only EstadoDeuda reacts.
    const auto amending = [&](bool on) {
        const QSignalBlocker quiet0(form->optRectifica(0));
        const QSignalBlocker quiet1(form->optRectifica(1));
        form->optRectifica(on ? 1 : 0)->setChecked(true);
    };

    // On a declaration that is not amending, box 303 is enabled whatever the concepts are.
    amending(false);
    form->EstadoDeuda();
    EXPECT_TRUE(form->txtvalor(303)->isEnabled());

    amending(true);
    mark({{1, Qt::Checked}});
    // Amending with slot 1 fully checked leaves 303 enabled and writable.
    form->EstadoDeuda();
    EXPECT_TRUE(form->txtvalor(303)->isEnabled());
    EXPECT_FALSE(form->txtvalor(303)->isReadOnly());

    mark({{1, Qt::PartiallyChecked}}); // greyed is not marked
    form->EstadoDeuda();
    // Amending with slot 1 greyed locks 303 both ways. Box 204's widget is emptied while 203 keeps
    // its seeded amount.
    EXPECT_FALSE(form->txtvalor(303)->isEnabled());
    EXPECT_TRUE(form->txtvalor(303)->isReadOnly());
    EXPECT_TRUE(form->txtvalor(204)->text().isEmpty());
    EXPECT_EQ(form->txtvalor(203)->text(), QStringLiteral("100"));
}

} // namespace
