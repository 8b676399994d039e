/*
 * Tests shared services outside the lookups. EjecutaSQL runs a statement on G().gBase and shows
 * engine errors as a critical message. The form helpers tested are QuitaComas, the combo drop-down
 * width helpers, EnviaTab focus moves and UbicaForm placement.
 */
#include "fixture.h"
#include "formutils.h"
#include "messages.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qx937;

TEST(EjecutaSQL, ReportsEngineErrorsAndReturnsFailure) {
    qxtest::TempInstallation inst;
    qxtest::ScriptedMessages messages;
    resetProgramState();
    G().gBase = inst.open();
    // A delete that matches no row still succeeds and shows nothing.
    EXPECT_TRUE(
        EjecutaSQL(QStringLiteral("DELETE FROM CAB WHERE doc_id_d = ?"), {QStringLiteral("x")}));
    EXPECT_TRUE(messages.empty());

    EXPECT_FALSE(EjecutaSQL(QStringLiteral("DELETE FROM tmpapendices_missing")));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("Error al Ejecutar Sentencia SQL"));
    // The message text is "Error Número : " with the engine's number, a newline and the engine's
    // text.
    EXPECT_EQ(messages.last().flags, qx::mb::Critical);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Error Número : 1\nno such table: tmpapendices_missing"));

    // A row that breaks the key fails the whole statement: no row of it is kept.
    ASSERT_TRUE(EjecutaSQL(QStringLiteral("CREATE TABLE clave (k INTEGER PRIMARY KEY)")));
    ASSERT_TRUE(EjecutaSQL(QStringLiteral("INSERT INTO clave VALUES (1)")));
    // Selecting 2 succeeds but 1 breaks the key. The count of 1 shows that the 2 was not kept
    // either.
    EXPECT_FALSE(EjecutaSQL(QStringLiteral("INSERT INTO clave SELECT 2 UNION ALL SELECT 1")));
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(G().gBase->scalar(QStringLiteral("SELECT count(*) FROM clave")).toInt(), 1);
    // This clears the shared state before inst is destroyed.
    resetProgramState();
}

TEST(FormUtils, QuitaComas) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"1,234,567.89", "1234567.89"}, {"1234", "1234"}, {"", ""}, {"ab,c", "ABc"}};
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.in);
        // The commas are removed both in the value returned and in the string passed.
        EXPECT_EQ(QuitaComas(text).toStdString(), c.out);
        EXPECT_EQ(text.toStdString(), c.out); // rewritten in place too
    }
}

TEST(FormUtils, ComboDropDownWidths) {
    QWidget form;
    QComboBox combo(&form);
    const int avg = AnchoCaracter(&form);
    ASSERT_GT(avg, 0);
    // The list view is sized two characters narrower than asked: 40 gives avg * 38.
    AnchoCombo(&form, &combo, 40);
    EXPECT_EQ(combo.view()->minimumWidth(), avg * 38);
    combo.addItems({QStringLiteral("ab"), QStringLiteral("abcdefghij")});
    AjustaCombo(&form, &combo);
    // The longest item, "abcdefghij", has 10 characters, which gives avg * 8, again two fewer.
    EXPECT_EQ(combo.view()->minimumWidth(), avg * 8);
    combo.clear();
    AjustaCombo(&form, &combo); // an empty list would give a negative width
    EXPECT_EQ(combo.view()->minimumWidth(), 0);
}

TEST(FormUtils, EnviaTabMovesFocusOnlyForTab) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new QLineEdit(&form);
    auto* second = new QLineEdit(&form);
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    form.activateWindow();
    first->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());
    // The name is compared case-sensitively, so lowercase "tab" leaves the focus where it was.
    EnviaTab(QStringLiteral("tab"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(first->hasFocus());
    EnviaTab(QStringLiteral("TAB"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
}

TEST(FormUtils, UbicaFormRestoresBeforePlacing) {
    QWidget form;
    form.showMaximized();
    UbicaForm(&form, 0, 0, 7320, 9555);
    EXPECT_FALSE(form.isMaximized());
    // Both sizes are divided by 15. The fourth argument, 7320, becomes the height 488 and the
    // fifth, 9555, becomes the width 637.
    EXPECT_EQ(form.size(), QSize(9555 / 15, 7320 / 15));
}
