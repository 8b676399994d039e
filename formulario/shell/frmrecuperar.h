#pragma once

#include "frmabrirenv.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qx937 {

// The recovery dialog: shows the sent copy chosen in the sent-declarations dialog and copies
// it back into the working tables, with the period it was sent for.
class FrmRecuperar : public QDialog {
    Q_OBJECT
public:
    explicit FrmRecuperar(const EnvioElegido& envio, QWidget* parent = nullptr);

    void CmdGrabar_Click();
    void CmdCancelar_Click();

private:
    EnvioElegido envio_;
    QLineEdit* ruc_ = nullptr;
};

} // namespace qx937
