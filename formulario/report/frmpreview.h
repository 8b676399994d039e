#pragma once

#include "dibujo.h"
#include "lector.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <optional>

class QScrollBar;
class QToolBar;

namespace qx937 {

// How VerReporte hands a report on: shown in the preview, or printed at once.
enum class ModoVer { Previa, Imprimir };

// The colour of a Color tag: &H00BBGGRR as it says, &H800000nn the system colour nn of the
// palette (5 the background of a window's text, 15 a button's face, ...).
QColor colorDeReporte(const qxreport::ColorReporte& color);

// The preview of a report file: one surface per sheet, each painted from the parsed items
// whenever it shows (no picture of a sheet is kept), paged and scrolled by the user, who
// may also print what the preview holds.
class frmPreview : public QDialog {
    Q_OBJECT
public:
    // `sRut` is the name of a report file in the report folder (gRutaRpt); with a range,
    // only its sheets are shown and printed, numbered from the first of the range.
    frmPreview(QWidget* parent, const QString& sRut,
               std::optional<qxreport::RangoHojas> rango = {});

    // Reads the report and shows its first sheet. A missing file has been told and leaves an
    // empty sheet on show; false when the report cannot be read (told why) or the loading
    // fails otherwise (a name that is not a report file's, no memory for the sheets: told
    // as "Error tecnico: "): the preview is not to be shown.
    bool Form_Load();

    // 0 the first sheet, -2 the previous one, -1 the next one; both scroll bars back to 0.
    void pMostrar(int nroHoja);
    // The toolbar's Imprimir: prints the sheets the preview holds; the preview stays as it is.
    void Imprimir();

    int iNroHoja() const { return iNroHoja_; }
    int iNumHojas() const { return int(superficies_.size()); }
    QWidget* picPrevia(int n) const { return superficies_.value(n); }
    int hojaDe(int n) const; // the file's sheet index on surface n, -1 for an empty one
    QColor fondo() const;    // the sheets' background
    QScrollBar* vsbPic() const { return vsb_; }
    QScrollBar* HScroll1() const { return hsb_; }
    QToolBar* tlbPrevia() const { return barra_; }

private:
    void creaSuperficies();
    void muestra(int n);

    QString sRut_;
    std::optional<qxreport::RangoHojas> rango_;
    qxreport::Reporte reporte_;
    qxreport::HojasReporte hojas_;
    bool leido_ = false;
    int iNroHoja_ = 0;
    QWidget* picFondo_ = nullptr;
    QList<QWidget*> superficies_;
    QScrollBar* vsb_ = nullptr;
    QScrollBar* hsb_ = nullptr;
    QToolBar* barra_ = nullptr;
};

// Hands a report file of the report folder (gRutaRpt) on: the preview shown modally, or
// every sheet (or the range's) printed without a window.
void VerReporte(QWidget* parent, const QString& sNombreArchivo, ModoVer modo,
                std::optional<qxreport::RangoHojas> rango = {});

} // namespace qx937
