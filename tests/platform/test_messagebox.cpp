#include "messagebox.h"
#include "messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A window manager draws the title beside the bar's icon and buttons; a box only as wide as
// its short text would have the title cut.
TEST(WidgetMessageBox, IsWideEnoughForItsWholeTitle) {
    const qx::MessagePresenter antes = qx::setMessagePresenter({});
    qx::installWidgetMessageBox();
    const QString titulo = QStringLiteral("0937 Impuesto Dravelo - v 5.7");
    QString visto;
    int ancho = 0;
    QFont fuente;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        visto = box->windowTitle();
        ancho = box->width();
        fuente = box->font();
        box->buttons().first()->click();
    });
    EXPECT_EQ(qx::MsgBox(QStringLiteral("Listo."), qx::mb::OKOnly, titulo), qx::mb::OK);
    qx::setMessagePresenter(antes);
    EXPECT_EQ(visto, titulo);
    fuente.setBold(true);
    // Room for the title and at least an icon and three buttons of a title bar.
    EXPECT_GE(ancho, QFontMetrics(fuente).horizontalAdvance(titulo) + 100);
}

} // namespace
