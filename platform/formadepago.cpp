/*
 * Builds the payment-method group box from a method combo, a bank combo, a cheque-number edit and
 * an amount label, and keeps its five string properties as the record of its state. Each setter
 * stores its text and calls showState, which pushes the stored values into the widgets and works
 * out which of them are enabled. User edits flow the other way, through signal handlers, into the
 * same fields. The updating_ flag marks the stretches where showState or setBancos move the combos
 * themselves, so those index changes are not taken for user choices.
 */
#include "formadepago.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace qx {

FormaDePagoKVR::FormaDePagoKVR(QWidget* parent)
    : QGroupBox(QStringLiteral("Forma de pago"), parent) {
    setObjectName(QStringLiteral("FormaDePagoKVR1"));
    auto* layout = new QFormLayout(this);
    formaCombo_ = new QComboBox(this);
    formaCombo_->setObjectName(QStringLiteral("formapago"));
    // The blank first row carries "XX", so a "none" method selects an empty entry instead of
    // nothing.
    formaCombo_->addItem(QString(), QStringLiteral("XX"));
    formaCombo_->addItem(QStringLiteral("Cheque"), QStringLiteral("C"));
    formaCombo_->addItem(QStringLiteral("Efectivo"), QStringLiteral("E"));
    bancoCombo_ = new QComboBox(this);
    bancoCombo_->setObjectName(QStringLiteral("banco"));
    bancoCombo_->addItem(QString(), QStringLiteral("XX"));
    chequeEdit_ = new QLineEdit(this);
    chequeEdit_->setObjectName(QStringLiteral("numcheque"));
    importeLabel_ = new QLabel(this);
    importeLabel_->setObjectName(QStringLiteral("importe"));
    importeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    importeLabel_->setFrameShape(QFrame::StyledPanel);
    layout->addRow(QStringLiteral("Forma:"), formaCombo_);
    layout->addRow(QStringLiteral("Banco:"), bancoCombo_);
    layout->addRow(QStringLiteral("N° Cheque:"), chequeEdit_);
    layout->addRow(QStringLiteral("Importe a pagar:"), importeLabel_);

    // A -1 index, as after a clear, never overwrites the stored code. showState runs afterwards so
    // the bank and cheque fields are enabled or disabled for the new method at once.
    connect(formaCombo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!updating_ && i >= 0)
            formapago_ = formaCombo_->itemData(i).toString();
        showState();
    });
    // The bank does not affect which fields are enabled, so no showState is needed here.
    connect(bancoCombo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!updating_ && i >= 0)
            banco_ = bancoCombo_->itemData(i).toString();
    });
    // textEdited fires for user edits only, so the setText in showState does not feed back into
    // the field.
    connect(chequeEdit_, &QLineEdit::textEdited, this,
            [this](const QString& t) { numcheque_ = t; });
    showState();
}

// Rebuilds the list with the blank "XX" row first. Each bank shows "code - name" and carries its
// code as data, so ("01", "Norte") shows "01 - Norte" and selects by "01". showState then
// reselects the stored bank, which the new list may now contain.
void FormaDePagoKVR::setBancos(const QList<QPair<QString, QString>>& banks) {
    updating_ = true;
    bancoCombo_->clear();
    bancoCombo_->addItem(QString(), QStringLiteral("XX"));
    for (const auto& [code, name] : banks)
        bancoCombo_->addItem(code + QStringLiteral(" - ") + name, code);
    updating_ = false;
    showState();
}

void FormaDePagoKVR::setNumcheque(const QString& v) {
    numcheque_ = v;
    showState();
}
void FormaDePagoKVR::setBanco(const QString& v) {
    banco_ = v;
    showState();
}
void FormaDePagoKVR::setFormapago(const QString& v) {
    formapago_ = v;
    showState();
}
void FormaDePagoKVR::setImporte(const QString& v) {
    importe_ = v;
    showState();
}
void FormaDePagoKVR::setHabilitado(const QString& v) {
    habilitado_ = v;
    showState();
}

void FormaDePagoKVR::showState() {
    updating_ = true;
    // findData gives -1 for a code that is not in the list, which leaves the combo blank while the
    // property keeps its text.
    formaCombo_->setCurrentIndex(formaCombo_->findData(formapago_));
    bancoCombo_->setCurrentIndex(bancoCombo_->findData(banco_));
    // Skipping an equal text keeps the cursor and the edit's undo history, which setText would
    // reset while the user types.
    if (chequeEdit_->text() != numcheque_)
        chequeEdit_->setText(numcheque_);
    importeLabel_->setText(importe_);
    // Only "False", in any letter case, makes the control read-only. "false" locks it, while "" or
    // "0" leave it editable.
    const bool editable = habilitado_.compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0;
    formaCombo_->setEnabled(editable);
    const bool cheque = formapago_ == QStringLiteral("C");
    // Bank and number belong to a cheque only; they keep what they hold meanwhile.
    bancoCombo_->setEnabled(editable && cheque);
    chequeEdit_->setEnabled(editable && cheque);
    chequeEdit_->setReadOnly(!editable);
    updating_ = false;
}

} // namespace qx
