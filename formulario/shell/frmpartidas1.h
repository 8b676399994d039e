#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qx937 {

// The tariff-heading query: the user picks an appendix kind and sees the tariff headings of
// that kind with their validity start, description and rate or fixed amount.
class frmPartidas1 : public QDialog {
    Q_OBJECT
public:
    // Columns of the grid.
    enum Columna { Vigencia, Descripcion, Tasa, Partida };

    explicit frmPartidas1(QWidget* parent = nullptr);

    QComboBox* cboTipTrab() const { return tipo_; }
    QLineEdit* txtTipo() const { return titulo_; }
    QTableWidget* grdBancos() const { return grid_; }
    QPushButton* CmdSalir() const { return salir_; }

    // Runs the query of the kind chosen in cboTipTrab.
    void cboTipTrab_Click();

    // Adds one entry per parameter row of code `numero` whose Argumento matches `patron`
    // (* and ? as wildcards): the Argumento padded to 12, five blanks, then `largo`
    // characters of Funcion from `inicio` (qxparam::Field::kToEnd: the rest of it); sorted
    // by those characters.
    static void LlenaComboParam(QComboBox* combo, const QString& numero, const QString& patron,
                                int largo, int inicio);

private:
    void Load();

    QComboBox* tipo_ = nullptr;
    QLineEdit* titulo_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPushButton* salir_ = nullptr;
};

} // namespace qx937
