/*
 * Builds the About dialog at fixed twip positions on a grey background. It holds a picture, a
 * raised disabled panel with the family name, the tax and a rule, then two version lines and
 * Aceptar. Each text is a frameless read-only QLineEdit whose palette sets its colour in the
 * active, inactive and disabled groups, so disabling the panel or a box does not grey it. Load
 * fills the version lines from ProgramState once, at construction.
 */
#include "frmacercade.h"

#include "consultagrid.h"
#include "formutils.h"
#include "programstate.h"
#include "shellart.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qx937 {

namespace {

// The same grey paints the window and each text box's base, so the boxes blend into it.
const QColor kFondo(0xC0, 0xC0, 0xC0);

// A borderless, centred text that nobody edits, drawn in its colour also when disabled.
QLineEdit* texto(QWidget* parent, const char* name, const QString& text, const QColor& color,
                 qreal points, bool bold) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    QPalette pal = box->palette();
    // The Disabled group is set as well because these texts sit in a disabled panel or are
    // disabled themselves. Without it they would draw in the disabled colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, color);
        pal.setColor(group, QPalette::Base, kFondo);
    }
    box->setPalette(pal);
    QFont font = box->font();
    font.setPointSizeF(points);
    font.setBold(bold);
    box->setFont(font);
    return box;
}

} // namespace

frmAcercade::frmAcercade(QWidget* parent)
    : QDialog(parent) {
    dialogoFijo(this, QStringLiteral("frmAcercade"), QStringLiteral("Acerca de Korvalia "), 5355,
                4455);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFondo);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setScaledContents(true);
    ubicaEnTwips(image, 360, 60, 4275, 1005);
    // Made at the label's size, which ubicaEnTwips has just set. Creating it before that line
    // would use the label's default size.
    image->setPixmap(fondo(image->size()));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    // Disabled so that the texts inside take neither focus nor clicks.
    panel->setEnabled(false);
    ubicaEnTwips(panel, 240, 1200, 4875, 2475);

    ubicaEnTwips(
        texto(panel, "Text3", QStringLiteral("Korvalia"), QColor(0x40, 0x40, 0x40), 12, true), 240,
        80, 4275, 600);
    ubicaEnTwips(texto(panel, "Text1", QStringLiteral("ZEQ - Impuesto Dravelo"), QColor(0x80, 0, 0),
                       9.75, true),
                 360, 720, 4275, 375);
    auto* line = new QFrame(panel);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #000080"));
    // A top of 1140 - 15 centres the 30-twip line on y = 1140.
    ubicaEnTwips(line, 120, 1140 - 15, 4620, 30);

    // Small enough for the date line to fit its box.
    version_[0] = texto(this, "txtVersion_0", QString(), Qt::black, 7.5, false);
    ubicaEnTwips(version_[0], 1740, 2475, 1755, 195);
    version_[1] = texto(this, "txtVersion_1", QString(), Qt::black, 7.5, false);
    ubicaEnTwips(version_[1], 1380, 2715, 2475, 195);
    for (QLineEdit* v : version_) {
        // Disabled like the panel, so they take no focus. raise keeps them above the panel, whose
        // area (y 1200 to 3675 twips) they lie inside.
        v->setEnabled(false);
        v->raise();
    }

    aceptar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar_->setObjectName(QStringLiteral("cmdAceptar"));
    aceptar_->setDefault(true);
    ubicaEnTwips(aceptar_, 3780, 3840, 1305, 375);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);

    // Runs last, once both version boxes exist.
    Load();
}

void frmAcercade::Load() {
    const ProgramState& g = G();
    version_[0]->setText(QStringLiteral("Versión ") + g.gVersion);
    version_[1]->setText(QStringLiteral("Actualización al ") + g.gFechaVersion);
}

} // namespace qx937
