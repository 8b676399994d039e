/*
 * Exercises shared widgets through their public setters and through child widgets found by object
 * name. The status bar keeps the last value set for each field. The payment-method form reports
 * what its combo boxes and cheque box hold, and enables bank and cheque only for the "C" choice.
 * insideArea and placeInsideScreen keep a frame whole inside the available screen area. A named
 * instance lock refuses a second holder.
 */
#include "formadepago.h"
#include "instancelock.h"
#include "placement.h"
#include "statusbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

TEST(Controls, StatusBarShowsTheLastTextWritten) {
    qx::BarradeEstadoKVR bar;
    bar.setFormulario(QStringLiteral("0937"));
    bar.setNumdoc(QStringLiteral("20100066603"));
    bar.setRazonsocial(QStringLiteral("DESTILERÍA"));
    bar.setPeriodo_ejercicio(QStringLiteral("10/2019"));
    // Clearing with an empty string must leave the field empty rather than keep the earlier
    // number.
    bar.setNumdoc(QString());
    EXPECT_EQ(bar.formulario(), QStringLiteral("0937"));
    EXPECT_EQ(bar.numdoc(), QString());
    EXPECT_EQ(bar.razonsocial(), QStringLiteral("DESTILERÍA"));
    EXPECT_EQ(bar.periodo_ejercicio(), QStringLiteral("10/2019"));
    // The visible label is looked up by object name, so renaming that child breaks this check.
    auto* shown = bar.findChild<QLabel*>(QStringLiteral("periodo_ejercicio"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), QStringLiteral("10/2019"));
}

TEST(Controls, PaymentMethodKeepsWrittenAndChosenTexts) {
    qx::FormaDePagoKVR pago;
    // Before any value is set, both getters report "XX", the same code the loop below uses as a
    // form choice.
    EXPECT_EQ(pago.formapago(), QStringLiteral("XX"));
    EXPECT_EQ(pago.banco(), QStringLiteral("XX"));
    pago.setBancos({{QStringLiteral("02"), QStringLiteral("BANCO UNO")},
                    {QStringLiteral("03"), QStringLiteral("BANCO DOS")}});
    // Texts outside the lists are kept as written.
    pago.setBanco(QStringLiteral("99"));
    pago.setImporte(QStringLiteral("1,234"));
    EXPECT_EQ(pago.banco(), QStringLiteral("99"));
    EXPECT_EQ(pago.importe(), QStringLiteral("1,234"));

    // What the user chooses is what the form reads back.
    auto* forma = pago.findChild<QComboBox*>(QStringLiteral("formapago"));
    auto* banco = pago.findChild<QComboBox*>(QStringLiteral("banco"));
    auto* cheque = pago.findChild<QLineEdit*>(QStringLiteral("numcheque"));
    ASSERT_TRUE(forma && banco && cheque);
    // findData searches the item data, so the combo items carry the codes "C" and "03" as data,
    // while the bank list pairs each code with a name.
    forma->setCurrentIndex(forma->findData(QStringLiteral("C")));
    EXPECT_EQ(pago.formapago(), QStringLiteral("C"));
    banco->setCurrentIndex(banco->findData(QStringLiteral("03")));
    EXPECT_EQ(pago.banco(), QStringLiteral("03"));
    pago.show();
    QTest::keyClicks(cheque, QStringLiteral("000123"));
    EXPECT_EQ(pago.numcheque(), QStringLiteral("000123"));

    // Bank and cheque number take input only for a cheque; what they hold is kept.
    struct Caso {
        const char* forma;
        bool datosCheque;
    };
    // "C" comes last, so the enabled case runs after the disabled ones have shown that bank "03"
    // and cheque "000123" survive being disabled.
    for (const Caso& c : {Caso{"E", false}, Caso{"XX", false}, Caso{"C", true}}) {
        SCOPED_TRACE(c.forma);
        forma->setCurrentIndex(forma->findData(QString::fromLatin1(c.forma)));
        EXPECT_EQ(banco->isEnabled(), c.datosCheque);
        EXPECT_EQ(cheque->isEnabled(), c.datosCheque);
        EXPECT_EQ(pago.banco(), QStringLiteral("03"));
        EXPECT_EQ(pago.numcheque(), QStringLiteral("000123"));
    }

    // setHabilitado takes the text "False" rather than a bool; the combos become disabled, while
    // the cheque box becomes read-only instead.
    pago.setHabilitado(QStringLiteral("False"));
    EXPECT_FALSE(forma->isEnabled());
    EXPECT_FALSE(banco->isEnabled());
    EXPECT_TRUE(cheque->isReadOnly());
    EXPECT_EQ(pago.habilitado(), QStringLiteral("False"));
}

// On a screen 1000 pixels high with a panel at its top: a frame stays where it wants to be, or
// is moved the least that keeps it whole on the screen.
TEST(Placement, AWindowStaysWhollyInsideTheAvailableArea) {
    // The area starts at y 24, below the panel, so the highest allowed top is 24 and the bottom
    // edge is 24 + 976 = 1000.
    const QRect area(0, 24, 1280, 976);
    struct Caso {
        const char* que;
        QSize marco;
        QPoint deseado, lugar;
    };
    // Worked: a frame 337 high wanted at y 700 would end at 1037, so it moves up to 1000 - 337 =
    // 663; one 464 wide at x 900 would end at 1364, so it moves to 1280 - 464 = 816; a frame
    // larger than the area goes to the area's top-left corner.
    const Caso casos[] = {
        {"inside", {652, 529}, {10, 40}, {10, 40}},
        {"left of and above the area", {652, 529}, {-4, -4}, {0, 24}},
        {"below the bottom", {464, 337}, {792, 700}, {792, 663}},
        {"beyond the right", {464, 337}, {900, 100}, {816, 100}},
        {"larger than the area", {1400, 1100}, {50, 50}, {0, 24}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QPoint p = qx::insideArea(area, c.marco, c.deseado);
        EXPECT_EQ(p, c.lugar);
    }
}

// A window framed only once shown is placed again, whole on the screen, at its corner.
TEST(Placement, AWindowFramedOnceShownIsPlacedAgain) {
    QWidget ventana;
    ventana.resize(200, 100);
    // Gives the top-left that puts the frame's bottom-right on the area's bottom-right;
    // QRect::bottomRight is inclusive, hence the added (1, 1).
    const auto esquina = [](const QRect& area, const QSize& marco) {
        return area.bottomRight() + QPoint(1, 1) - QPoint(marco.width(), marco.height());
    };
    qx::placeInsideScreen(&ventana, esquina);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    // Runs pending events once more after exposure, so the geometry read below reflects any
    // placement made after the frame appeared.
    QCoreApplication::processEvents();
    const QRect area = ventana.screen()->availableGeometry();
    EXPECT_GT(ventana.frameGeometry().height(), 100); // framed
    EXPECT_EQ(ventana.frameGeometry().bottomRight(), area.bottomRight());
}

TEST(InstanceLock, SecondInstanceIsRefused) {
    // Both locks use the same name, so the second tryLock fails while the first lock is still
    // alive in this scope.
    qx::InstanceLock first(QStringLiteral("QX937-test"));
    ASSERT_TRUE(first.tryLock());
    qx::InstanceLock second(QStringLiteral("QX937-test"));
    EXPECT_FALSE(second.tryLock());
}
