#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>

class QComboBox;
class QLineEdit;
class QLabel;

namespace qx {

// The tax administration's payment-method control. Its properties keep exactly the texts
// written to them or chosen by the user: formapago "C" cheque, "E" cash, "XX" none;
// banco a bank code or "XX"; numcheque; importe (formatted amount); habilitado
// ("False" makes it read-only).
class FormaDePagoKVR : public QGroupBox {
    Q_OBJECT
public:
    explicit FormaDePagoKVR(QWidget* parent = nullptr);

    // The banks the user may choose from: code and name.
    void setBancos(const QList<QPair<QString, QString>>& banks);

    QString numcheque() const { return numcheque_; }
    QString banco() const { return banco_; }
    QString formapago() const { return formapago_; }
    QString importe() const { return importe_; }
    QString habilitado() const { return habilitado_; }

    void setNumcheque(const QString& v);
    void setBanco(const QString& v);
    void setFormapago(const QString& v);
    void setImporte(const QString& v);
    void setHabilitado(const QString& v);

private:
    void showState();

    QString numcheque_;
    QString banco_ = QStringLiteral("XX");
    QString formapago_ = QStringLiteral("XX");
    QString importe_;
    QString habilitado_ = QStringLiteral("True");
    bool updating_ = false;

    QComboBox* formaCombo_;
    QComboBox* bancoCombo_;
    QLineEdit* chequeEdit_;
    QLabel* importeLabel_;
};

} // namespace qx
