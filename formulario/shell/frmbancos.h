#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace qx937 {

// The bank query: code and name of every bank of the parameter table.
class frmBancos : public QDialog {
    Q_OBJECT
public:
    explicit frmBancos(QWidget* parent = nullptr);

    QTableWidget* grdBancos() const { return grid_; }
    QPushButton* CmdSalir() const { return salir_; }

protected:
    bool event(QEvent* event) override;

private:
    void Load();

    QTableWidget* grid_ = nullptr;
    QPushButton* salir_ = nullptr;
};

} // namespace qx937
