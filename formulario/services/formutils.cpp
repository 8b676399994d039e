/*
 * Helpers shared by the forms: finding the main status bar, moving on with Enter, the wait cursor,
 * placing and sizing windows in twips, drop-down widths and fonts. EnviaTab and FiltraTecla post a
 * Tab key press instead of moving the focus at once, so the move happens after the current event.
 */
#include "formutils.h"

#include "messages.h"
#include "placement.h"
#include "programstate.h"
#include "statusbar.h"
#include "twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qx937 {

namespace {

void pulsaTab(QWidget* target) {
    // A press only, with no release; it is handled once control is back in the event loop.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void setDropDownWidth(QComboBox* combo, int pixels) {
    combo->view()->setMinimumWidth(std::max(0, pixels));
}

} // namespace

qx::BarradeEstadoKVR* BarraPrincipal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = w->findChild<qx::BarradeEstadoKVR*>(QStringLiteral("BarradeEstadoKVR1")))
            return b;
    return nullptr;
}

void AvisaVentanaFaltante(QWidget* parent) {
    qx::MsgBox(QStringLiteral("Esta opción todavía no está disponible en esta versión "
                              "del programa."),
               qx::mb::Information, parent ? parent->windowTitle() : QString());
}

Reloj::Reloj() {
    // Override cursors stack, so each nested Reloj is undone by its own destructor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Reloj::~Reloj() {
    QApplication::restoreOverrideCursor();
}

void EnviaTab(const QString& keyName, QWidget* desde) {
    if (keyName != QStringLiteral("TAB"))
        return;
    QWidget* ventana = desde ? desde->window() : nullptr;
    if (!ventana || ventana->isActiveWindow()) {
        // With no focus widget nothing is sent.
        if (QWidget* target = QApplication::focusWidget())
            pulsaTab(target);
        return;
    }
    // The input is on its way back from a window just closed (a message box answered): the
    // TAB waits for it, and leaves `desde` only if the focus came back there.
    auto* espera = new QObject(ventana);
    QPointer<QWidget> origen(desde);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, espera, [espera, ventana, origen] {
        if (!ventana->isActiveWindow())
            return;
        // Disconnected at the first activation, so at most one TAB is sent.
        QObject::disconnect(qApp, nullptr, espera, nullptr);
        espera->deleteLater();
        // queued: the window's focus widget is set once its activation is over
        QMetaObject::invokeMethod(
            ventana,
            [origen] {
                // The QPointer reads null once `desde` is deleted, and then nothing is sent.
                if (origen && QApplication::focusWidget() == origen)
                    pulsaTab(origen);
            },
            Qt::QueuedConnection);
    });
}

bool FiltraTecla(int& tecla, int decimal) {
    if (Utilitarios().ValidaTecla(tecla, decimal, 0, 0))
        return true;
    if (tecla == 13)
        EnviaTab(QStringLiteral("TAB"));
    tecla = 0;
    return false;
}

void dialogoFijo(QDialog* dialog, const QString& nombre, const QString& titulo, int anchoTwips,
                 int altoTwips) {
    dialog->setObjectName(nombre);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setWindowTitle(titulo);
    dialog->setFixedSize(qx::twipsToPixels(anchoTwips), qx::twipsToPixels(altoTwips));
}

void CentraForm(QWidget* frame, QWidget* form) {
    const QSize f = frame->frameGeometry().size();
    const QSize w = form->frameGeometry().size();
    // Worked: an 800x600 frame and a 400x300 form give the point (200, 150); the frame's own
    // position is not added.
    qx::placeInsideScreen(form, QPoint((f.width() - w.width()) / 2, (f.height() - w.height()) / 2));
}

void ubicaEnTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(qx::twipsToPixels(left), qx::twipsToPixels(top), qx::twipsToPixels(width),
                   qx::twipsToPixels(height));
}

// Height comes before width here, the reverse of ubicaEnTwips.
void UbicaForm(QWidget* form, int left, int top, int height, int width) {
    form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // Sized first, so that the place keeps the whole window on the screen.
    form->resize(qx::twipsToPixels(width), qx::twipsToPixels(height));
    qx::placeInsideScreen(form, QPoint(qx::twipsToPixels(left), qx::twipsToPixels(top)));
}

QString QuitaComas(QString& text) {
    qsizetype p;
    // Each pass upper-cases everything before the first comma left, earlier text included. Worked:
    // "ab,cd,ef" becomes "ABcd,ef", then "ABCDef"; text after the last comma keeps its case. The
    // argument itself is changed and returned.
    while ((p = text.indexOf(QLatin1Char(','))) >= 0)
        text = text.left(p).toUpper() + text.mid(p + 1);
    return text;
}

QFont FuenteFija(qreal puntos) {
    const QString courier = QStringLiteral("Courier New");
    // The substitution holds for the whole process, not just this font.
    QFont::insertSubstitution(courier, QStringLiteral("Liberation Mono"));
    QFont f(courier);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(puntos);
    return f;
}

void TextoLegible(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    w->setPalette(p);
}

int AnchoCaracter(QWidget* form) {
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Integer division over the 52 letters, so fractions of a pixel are dropped.
    return form->fontMetrics().horizontalAdvance(kLetters) / 52;
}

void AjustaCombo(QWidget* form, QComboBox* combo) {
    int longest = 0;
    for (int i = 0; i < combo->count(); ++i)
        longest = std::max(longest, static_cast<int>(combo->itemText(i).size()));
    // Worked: a width of 7 and a longest item of 12 characters give 70 pixels; an empty combo
    // gives -14, raised to 0.
    setDropDownWidth(combo, AnchoCaracter(form) * (longest - 2));
}

void AnchoCombo(QWidget* form, QComboBox* combo, int length) {
    setDropDownWidth(combo, AnchoCaracter(form) * (length - 2));
}

void CierraHijos() {
    // Copied before any close, so closing a window cannot change the list being walked.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        // One attempt each: a window that refuses to close is left open.
        if (w->isVisible() && w->parentWidget() && !w->isModal() &&
            w->windowModality() == Qt::NonModal)
            w->close();
    }
}

} // namespace qx937
