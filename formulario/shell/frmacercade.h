#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace qx937 {

// The About dialog: the family name, the tax, and the version read when the main window
// loaded.
class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget* parent = nullptr);

    QLineEdit* txtVersion(int index) const { return version_[index]; }
    QPushButton* cmdAceptar() const { return aceptar_; }

private:
    void Load();

    QLineEdit* version_[2] = {};
    QPushButton* aceptar_ = nullptr;
};

} // namespace qx937
