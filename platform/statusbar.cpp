/*
 * Builds a status bar of four captioned fields and keeps the last text written to each. Each field
 * is a small box that the bar owns, holding a grey caption and a sunken value label that the mouse
 * can select. The setters write straight into those value labels, and the getters read them back.
 * The esruc and semana values are only kept in members and are never shown.
 */
#include "statusbar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qx {

namespace {

// Adds one captioned field to the right-hand, permanent part of `bar` and returns its value label,
// which the caller keeps for later writes. The label gets `name` as its object name, so it can be
// found by name as well.
QLabel* field(QStatusBar* bar, const QString& caption, const QString& name, int minWidth,
              int stretch) {
    auto* box = new QWidget(bar);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(caption, box);
    title->setStyleSheet(QStringLiteral("color: #505050;"));
    auto* value = new QLabel(box);
    value->setObjectName(name);
    value->setMinimumWidth(minWidth);
    value->setFrameShape(QFrame::StyledPanel);
    value->setFrameShadow(QFrame::Sunken);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(title);
    // Stretch 1 gives the value label all of the box's spare width, so the caption stays at its
    // natural size.
    layout->addWidget(value, 1);
    // A permanent widget is not hidden by temporary status messages. Only the Razón Social field
    // passes a stretch of 1, so it alone takes the bar's spare width.
    bar->addPermanentWidget(box, stretch);
    return value;
}

} // namespace

BarradeEstadoKVR::BarradeEstadoKVR(QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(QStringLiteral("BarradeEstadoKVR1"));
    setSizeGripEnabled(false);
    // The order of these calls sets the fields' order from left to right.
    numdoc_ = field(this, QStringLiteral("RUC:"), QStringLiteral("numdoc"), 90, 0);
    razonsocial_ =
        field(this, QStringLiteral("Razón Social:"), QStringLiteral("razonsocial"), 160, 1);
    formulario_ = field(this, QStringLiteral("Formulario:"), QStringLiteral("formulario"), 40, 0);
    periodo_ = field(this, QStringLiteral("Período:"), QStringLiteral("periodo_ejercicio"), 60, 0);
}

// Stored only; no label shows it.
void BarradeEstadoKVR::setEsruc(const QString& v) {
    esruc_ = v;
}
void BarradeEstadoKVR::setFormulario(const QString& v) {
    formulario_->setText(v);
}
void BarradeEstadoKVR::setNumdoc(const QString& v) {
    numdoc_->setText(v);
}
void BarradeEstadoKVR::setRazonsocial(const QString& v) {
    razonsocial_->setText(v);
}
void BarradeEstadoKVR::setPeriodo_ejercicio(const QString& v) {
    periodo_->setText(v);
}
void BarradeEstadoKVR::setSemana(const QString& v) {
    semana_ = v;
}
QString BarradeEstadoKVR::formulario() const {
    return formulario_->text();
}
QString BarradeEstadoKVR::numdoc() const {
    return numdoc_->text();
}
QString BarradeEstadoKVR::razonsocial() const {
    return razonsocial_->text();
}
QString BarradeEstadoKVR::periodo_ejercicio() const {
    return periodo_->text();
}

} // namespace qx
