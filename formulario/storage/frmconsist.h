#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPrinter;

namespace qx937 {

// The inconsistency list as it is printed: texts and the closing rectangle, in twips from the
// page's top-left corner. Forty rows a page, 270 twips apart from y 1000; a message longer
// than 90 characters takes two rows; the header is on the first page only.
struct ListaImpresa {
    struct Texto {
        int hoja; // from 0
        int x;
        int y;
        QString texto;
        bool negrita;
    };
    QList<Texto> textos;
    int hojas = 1;
    QRect cuadro; // on the last page, around its messages and the count line
};
ListaImpresa componeInconsistencias(const QStringList& lineas, const QDateTime& ahora);

// Sets up the print target of a job: the PDF named by QX_PRINTER ("pdf:PATH", a number added
// before ".pdf" for each further job of the run), else the system's default printer; Letter,
// portrait, the whole page with no margins. False when there is no printer.
bool preparaImpresora(QPrinter& printer);

// The inconsistencies that the validation found, as it wrote them to the file named by
// gRutaArchivo: shown unchanged, and printed as a numbered list.
class FrmConsist : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsist(QWidget* parent = nullptr);

    QPlainTextEdit* TxtPreliminar() const { return texto_; }

    // Prints the list; a failure is reported and the job cancelled.
    void RepInconsist();

private:
    QString ruta_;
    QPlainTextEdit* texto_ = nullptr;
};

} // namespace qx937
