/*
 * Tests NoPasteLineEdit, a line edit that refuses pasted input. The fixture shows and focuses a
 * box holding "12" with a digits-only validator and puts "345" on the clipboard. abreMenu opens
 * the box's context menu as a right click would. Tests cover paste keys, the menu's Paste action,
 * drops, middle clicks and the typing limit, plus installSpanishQtTexts, which installs Qt's
 * Spanish texts once. TearDown closes any menu still open, so the next test starts with none.
 */
#include "fixture.h"
#include "nopastelineedit.h"
#include "widgetapp.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A shown, focused box of digits, with text waiting on the clipboard.
class NoPasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The validator is a child of the box, which deletes it; it lets only digits be typed.
        box.setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &box));
        box.setText(QStringLiteral("12"));
        box.show();
        // Activating the window and focusing the box lets the simulated key clicks reach it.
        box.activateWindow();
        box.setFocus();
        QCoreApplication::processEvents();
        // The clipboard is set last, so every test has known text a paste would insert.
        QApplication::clipboard()->setText(QStringLiteral("345"));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w))
                w->close();
    }
    std::string clipboard() const { return QApplication::clipboard()->text().toStdString(); }
    // The box's context menu, opened as a right click opens it.
    QMenu* abreMenu() {
        // The event carries local and global positions like a real right click; sendEvent delivers
        // it at once, so the menu exists when the loop below runs.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(&box, &event);
        // The menu is found as the visible QMenu among the top-level widgets; null means none
        // opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                return m;
        return nullptr;
    }

    qx::NoPasteLineEdit box;
};

TEST_F(NoPasteTest, PasteKeysInsertNothingAndLeaveTheClipboard) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                          {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cursor goes to the end before each key, so a paste would have appended to "12".
        box.end(false);
        QTest::keyClick(&box, c.key, c.modifiers);
        EXPECT_EQ(box.text().toStdString(), "12");
        // The clipboard still holds "345": the paste keys neither insert its text nor change it.
        EXPECT_EQ(clipboard(), "345");
    }
    // Copying still works, and typing goes on.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "12");
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("7a"));
    EXPECT_EQ(box.text().toStdString(), "127"); // the validator refuses the letter
}

TEST_F(NoPasteTest, ContextMenuOffersNoPaste) {
    QMenu* menu = abreMenu();
    ASSERT_TRUE(menu);
    // Actions are matched by text prefix, since their text may carry more after it, such as a
    // shortcut after a tab.
    auto action = [menu](const char* text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(QLatin1String(text)))
                return a;
        return nullptr;
    };
    QAction* paste = action("&Paste");
    ASSERT_TRUE(paste);
    EXPECT_FALSE(paste->isEnabled());
    // Enabling the action by hand shows that the box itself refuses the paste, not only the menu.
    paste->setEnabled(true); // even then it pastes nothing
    paste->trigger();
    EXPECT_EQ(box.text().toStdString(), "12");
    EXPECT_EQ(clipboard(), "345");
    // The rest of the menu is the usual one.
    QAction* all = action("Select All");
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->isEnabled());
}

// Qt's own texts in Spanish: the menu speaks Spanish and still pastes nothing; so do the
// standard buttons. Without the translation file the program runs on in English.
TEST_F(NoPasteTest, QtsOwnTextsInSpanish) {
    QTemporaryDir vacia;
    // A folder without the translation file gives null, so the program runs on with English texts.
    EXPECT_EQ(qx::installSpanishQtTexts(vacia.path()), nullptr);

    // The test holds the translator in a unique_ptr, which deletes it when the test ends.
    std::unique_ptr<QTranslator> espanol(qx::installSpanishQtTexts());
    ASSERT_TRUE(espanol) << "Qt's Spanish texts are missing: scripts/deps.sh installs them";
    // A second call returns the same translator instead of installing another.
    EXPECT_EQ(qx::installSpanishQtTexts(), espanol.get()); // once
    QMenu* menu = abreMenu();
    ASSERT_TRUE(menu);
    qxtest::guardaImagen(menu, QStringLiteral("menu-contextual"));
    QStringList textos;
    QAction* pegar = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        // Only the text before a tab is kept, dropping any shortcut shown after it.
        textos.append(a->text().section(QLatin1Char('\t'), 0, 0));
        if (textos.last() == QStringLiteral("&Pegar"))
            pegar = a;
    }
    // Separators were skipped, so this is every entry of the menu in order.
    EXPECT_EQ(textos.join(QLatin1Char('|')).toStdString(),
              "&Deshacer|&Rehacer|Cor&tar|&Copiar|&Pegar|Borrar|Seleccionar todo");
    ASSERT_TRUE(pegar);
    EXPECT_FALSE(pegar->isEnabled());
    pegar->setEnabled(true);
    pegar->trigger();
    EXPECT_EQ(box.text().toStdString(), "12");

    // With the translator installed, the standard buttons of a message box are in Spanish too.
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
    EXPECT_EQ(caja.button(QMessageBox::Yes)->text(), QString::fromUtf8("&Sí"));
    EXPECT_EQ(caja.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

TEST_F(NoPasteTest, DropsAndMiddleClicksInsertNothing) {
    // Drops are off for the box, and even drag and drop events sent straight to it are refused.
    EXPECT_FALSE(box.acceptDrops());
    QMimeData data;
    data.setText(QStringLiteral("999"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(box.text().toStdString(), "12");

    // The selection is filled only where the platform has one; a middle click must insert neither
    // it nor the clipboard text.
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(QStringLiteral("888"), QClipboard::Selection);
    QTest::mouseClick(&box, Qt::MiddleButton);
    EXPECT_EQ(box.text().toStdString(), "12");
}

TEST_F(NoPasteTest, TypingLimitBoundsTypingOnly) {
    // Worked: with a limit of 4 on "12", typing "3456" adds only 3 and 4, giving "1234".
    box.setTypingLimit(4);
    box.end(false);
    QTest::keyClicks(&box, QStringLiteral("3456"));
    EXPECT_EQ(box.text().toStdString(), "1234");
    // Over a selection, the key replaces it.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text().toStdString(), "9");

    // Code writes past the limit: nothing is cut, the user can only shorten it.
    box.setText(QStringLiteral("1234567"));
    EXPECT_EQ(box.text().toStdString(), "1234567");
    box.end(false);
    // At seven characters, over the limit of 4, a typed 8 is refused while backspace still
    // shortens the text.
    QTest::keyClick(&box, Qt::Key_8);
    EXPECT_EQ(box.text().toStdString(), "1234567");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text().toStdString(), "123456");

    // An input method's commit is typing too.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("5"));
    // The commit of "5" counts as typing and is refused at six characters; a limit of 0 lifts the
    // limit, so the same commit then appends.
    QCoreApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text().toStdString(), "123456");
    box.setTypingLimit(0);
    QCoreApplication::sendEvent(&box, &commit);
    EXPECT_EQ(box.text().toStdString(), "1234565");
}

} // namespace
