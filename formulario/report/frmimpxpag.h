#pragma once

#include "dibujo.h"

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qx937 {

// A page range as typed: the range, or the message that refuses it.
struct RangoPedido {
    std::optional<qxreport::RangoHojas> rango;
    QString mensaje;
};

// Checks the first and last page typed against the report's sheet count, in this order:
// a start, a start of 1 or more, a start within the report, an end, an end not before the
// start. Pages are read as numbers (blanks left out, up to the first character that is
// not part of one) and rounded half to even. An end beyond the report is accepted.
RangoPedido validaRango(const QString& desde, const QString& hasta, const QString& total);

// The page-range dialog shown before the preview of a report of several sheets.
class frmImpxPag : public QDialog {
    Q_OBJECT
public:
    explicit frmImpxPag(QWidget* parent = nullptr);

    // The report to preview: its sheet count and its file name in the report folder.
    void prepara(int hojas, const QString& archivo);

    // "&Preliminar": the range is checked (a refusal is told and the dialog stays), then the
    // preview of the range shows; the dialog stays open afterwards for another range.
    void Preliminar();

    QLineEdit* txtPagDesde() const { return desde_; }
    QLineEdit* txtPagHasta() const { return hasta_; }
    QLineEdit* txtTotPaginas() const { return total_; }
    QString archivo() const { return archivo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* desde_ = nullptr;
    QLineEdit* hasta_ = nullptr;
    QLineEdit* total_ = nullptr;
    QString archivo_;
};

} // namespace qx937
