#include "edicioncasilla.h"
#include "entryfixture.h"
#include "messagebox.h"
#include "messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

using namespace qx937;

namespace {

// A new declaration from 201910 with its key accepted, on a window of its own, so that the
// boxes take the focus as they do for a person.
class BoxEditingTest : public EntryFixture {
protected:
    void SetUp() override {
        EntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        chooseTaxpayer();
        typePeriod(QStringLiteral("11/2019"));
    }

    // Box n open and on screen, holding `text`, the declaration unchanged.
    QLineEdit* box(int n, const char* text) {
        QLineEdit* w = form->txtvalor(n);
        QTabWidget* tabs = form->sstab1();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(w))
                showTab(i);
        QScrollBar* hs = form->hsDeuda();
        for (int v = hs->minimum(); !w->isVisible() && v <= hs->maximum(); ++v)
            hs->setValue(v);
        EXPECT_TRUE(w->isVisible()) << n;
        // after the page is shown: showing it lays the columns out for the accepted key
        DeclarationModel& m = form->modelo();
        m.abrir(n);
        m.setText(n, QString::fromUtf8(text));
        // the period box's own LostFocus (which marks the declaration) runs before, not later
        away();
        m.setModificado(false);
        return w;
    }
    // Until the queued handlers and the keys they send have all run.
    static void settle() {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        settle();
    }
    // The focus goes on to a control that is no box.
    void away() { focus(form->sstab1()); }
    std::string text(int n) const { return form->modelo().text(n).toStdString(); }
    int maxLength(int n) const { return form->modelo().estado(n)->maxLength; }
    bool modified() const { return form->modelo().bModificado(); }
};

TEST_F(BoxEditingTest, FocusShowsThePlainNumberAndLeavingTheDisplayText) {
    struct Case {
        int box;
        const char* shown;
        const char* edited; // while the box has the focus
        const char* typed;  // over the whole editing text
        const char* left;   // once the focus has gone
        bool modified;
    };
    const Case cases[] = {
        {222, "(1,500)", "1500", "", "(1,500)", true},
        {222, "(1,500)", "1500", "2500", "(2,500)", true},
        {222, "", "", "", "", false},
        {234, "12,000", "12000", "", "12,000", true},
        {234, "12,000", "12000", "1234567", "1,234,567", true},
        {221, "(300)", "-300", "", "(300)", true}, // a credit passed through keeps its sign
        {218, "0", "0", "", "0", false},
        {218, "0", "0", "0", "0", true},
        // a payment box passed through keeps its zero; typed into, it takes the amount
        {408, "0", "", "", "0", true},
        {408, "0", "", "5000", "5,000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.shown << " typed " << c.typed);
        QLineEdit* w = box(c.box, c.shown);
        focus(w);
        ASSERT_TRUE(w->hasFocus());
        EXPECT_EQ(text(c.box), c.edited);
        EXPECT_EQ(w->text().toStdString(), c.edited);
        EXPECT_EQ(maxLength(c.box), kLargoEdicion);
        QTest::keyClicks(w, QString::fromLatin1(c.typed));
        away();
        EXPECT_EQ(text(c.box), c.left);
        EXPECT_EQ(w->text().toStdString(), c.left);
        EXPECT_EQ(maxLength(c.box), c.box == 408 ? kLargoMostradoGeneral : kLargoMostrado);
        EXPECT_EQ(modified(), c.modified);
    }
    EXPECT_TRUE(messages.empty());

    // A window that comes up with the focus on a box enters the box too.
    QLineEdit* w = box(234, "12,000");
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(w, &in);
    settle();
    EXPECT_EQ(text(234), "12000");
}

TEST_F(BoxEditingTest, TypingStopsAtTheLimitAndKeysMarkTheDeclaration) {
    QLineEdit* w = box(234, "");
    focus(w);
    QTest::keyClicks(w, QStringLiteral("1234567890123"));
    EXPECT_EQ(text(234), "123456789012");
    form->modelo().setModificado(false);
    QTest::keyClick(w, Qt::Key_A); // refused, and still a key typed into the box
    EXPECT_EQ(text(234), "123456789012");
    EXPECT_TRUE(modified());

    // Enter moves on like TAB.
    form->modelo().setModificado(false);
    QTest::keyClick(w, Qt::Key_Return);
    settle();
    EXPECT_FALSE(w->hasFocus());
    EXPECT_TRUE(modified());
    EXPECT_EQ(text(234), "123,456,789,012");

    // Box 315 keeps its length while it is edited.
    form->modelo().setMaxLength(315, 17);
    form->txtvalor_GotFocus(315);
    EXPECT_EQ(maxLength(315), 17);
    form->txtvalor_LostFocus(315);
}

TEST_F(BoxEditingTest, ALockedBoxHandsTheFocusToTheTabsAndChangesNothing) {
    QLineEdit* w = box(234, "12,000");
    form->modelo().setBloqueada(234, true);
    focus(w);
    EXPECT_TRUE(form->sstab1()->hasFocus());
    EXPECT_EQ(text(234), "12,000");
    EXPECT_EQ(maxLength(234), 0);
    QTest::keyClick(w, Qt::Key_5);
    EXPECT_EQ(text(234), "12,000");
    EXPECT_FALSE(modified());
}

TEST_F(BoxEditingTest, TheBalanceQuestionComesOncePerEntryWhenTheTaxCannotAbsorbIt) {
    const QString kQuestion = QStringLiteral(
        "Usted ya tiene un saldo a favor ¿esta seguro de consignar información en esta casilla?");
    box(221, "(300)");
    QLineEdit* w = box(225, "(500)");

    // No (also the default): the focus moves on and the amount stays.
    messages.answer(qx::mb::No);
    focus(w);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().text, kQuestion);
    EXPECT_EQ(messages.last().flags, qx::mb::YesNo | qx::mb::Question | qx::mb::DefaultButton2);
    EXPECT_EQ(messages.last().title, frm937::kCaption);
    EXPECT_FALSE(w->hasFocus());
    EXPECT_EQ(text(225), "(500)");

    // Yes: the user types; the focus coming back to the box meanwhile asks nothing more.
    messages.answer(qx::mb::Yes);
    focus(w);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_TRUE(w->hasFocus());
    EXPECT_EQ(text(225), "500");
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        QFocusEvent back(QEvent::FocusIn, r);
        QCoreApplication::sendEvent(w, &back);
        settle();
    }
    EXPECT_EQ(messages.shown().size(), 2);
    QTest::keyClicks(w, QStringLiteral("40"));
    away();
    EXPECT_EQ(text(225), "(40)");

    // A tax to pay that covers the carried credit asks nothing.
    box(221, "800");
    box(222, "800");
    focus(box(225, "(500)"));
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(text(225), "500");
}

TEST_F(BoxEditingTest, NoInARealMessageBoxMovesTheFocusOnFromTheCompensation) {
    // where TAB leads from box 225
    box(221, "800");
    QLineEdit* w = box(225, "");
    focus(w);
    QTest::keyClick(w, Qt::Key_Tab);
    settle();
    QWidget* siguiente = QApplication::focusWidget();
    ASSERT_NE(siguiente, w);
    ASSERT_TRUE(messages.empty());

    const qx::MessagePresenter guion = qx::setMessagePresenter({});
    qx::installWidgetMessageBox();
    for (bool conEnter : {false, true}) {
        SCOPED_TRACE(conEnter ? "Enter" : "mouse");
        box(221, "(300)");
        w = box(225, "(500)");
        QString pregunta;
        QTimer respuesta;
        respuesta.callOnTimeout([&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja)
                return;
            respuesta.stop();
            pregunta = caja->text();
            if (conEnter)
                QTest::keyClick(caja, Qt::Key_Return); // No is the default button
            else
                for (QAbstractButton* b : caja->buttons())
                    if (b->text() == QStringLiteral("No"))
                        b->click();
        });
        respuesta.start(10);
        focus(w);
        // the window manager hands the form its activation back
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        settle();
        EXPECT_TRUE(pregunta.startsWith(QStringLiteral("Usted ya tiene un saldo a favor")));
        EXPECT_EQ(QApplication::focusWidget(), siguiente);
        EXPECT_EQ(text(225), "(500)");
        // the clerk goes on typing: not into the box declined
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        EXPECT_EQ(text(225), "(500)");
        away();
    }
    qx::setMessagePresenter(guion);
}

TEST_F(BoxEditingTest, ABoxDisabledWhileEditedShowsBothSigns) {
    for (bool enviada : {false, true}) {
        SCOPED_TRACE(enviada ? "sent" : "working");
        G().gEnviada = enviada;
        QLineEdit* w = box(222, "");
        focus(w);
        QTest::keyClicks(w, QStringLiteral("1500"));
        form->modelo().setHabilitada(222, false);
        settle();
        EXPECT_FALSE(w->hasFocus());
        EXPECT_EQ(maxLength(222), kLargoDeshabilitada);
        EXPECT_EQ(text(222), enviada ? "1500" : "1,500");
    }
}

TEST_F(BoxEditingTest, PastingIntoABoxInsertsNothingAndKeepsTheClipboard) {
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QLineEdit* w = box(234, "12");
    focus(w);
    w->end(false);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(w, Qt::RightButton);
    EXPECT_EQ(w->text().toStdString(), "12");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "999");
    // Code may still write what it likes, beyond the typing limit too.
    form->modelo().setText(234, QStringLiteral("(1,234,567,890)"));
    EXPECT_EQ(w->text().toStdString(), "(1,234,567,890)");
}

} // namespace
