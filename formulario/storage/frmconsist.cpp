/*
 * Shows the inconsistencies file at gRutaArchivo in a read-only dialog and prints it on request.
 * componeInconsistencias lays out the printed report in twips as texts tagged with a sheet number,
 * plus a frame. RepInconsist rereads the file, prepares the printer, then draws the texts,
 * starting a new page each time the sheet changes, and draws the frame on the last page.
 */
#include "frmconsist.h"
#include "impresion.h"

#include "avisos.h"
#include "escritor.h"
#include "formdesign.h"
#include "formutils.h"
#include "programstate.h"
#include "textcodec.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <algorithm>

namespace qx937 {

namespace {

// Printed rows: 270 twips apart from y 1000, forty a page; longer messages wrap.
constexpr int kPrimeraFila = 1000;
constexpr int kAltoFila = 270;
constexpr int kFilasHoja = 40;
constexpr int kLargoCorto = 90;
constexpr int kTamanoLetra = 8;

// Row 1 is at y 1000, row 2 at 1270, row 40 at 11530.
int yFila(int fila) {
    return kPrimeraFila + kAltoFila * (fila - 1);
}

// "Courier New" as the formats name it; Linux draws it with the same metrics.
QFont courier(double puntos, bool negrita = false) {
    // The substitution is registered before the font is made, so that Courier New resolves to
    // Liberation Mono where it is not installed.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Strips trailing spaces only; tabs and other blanks stay.
QString sinBlancosAlFinal(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Design twips drawn half as large again, as the declaration form draws its design.
void ubica(QWidget* w, int x, int y, int ancho, int alto) {
    using disenio::px;
    w->setGeometry(px(x), px(y), px(ancho), px(alto));
}

} // namespace

// The heading texts are added while hoja is 0, so only the first sheet has them. n counts messages
// and fila counts printed rows.
ListaImpresa componeInconsistencias(const QStringList& lineas, const QDateTime& ahora) {
    ListaImpresa l;
    int hoja = 0;
    auto agrega = [&](int x, int y, const QString& texto, bool negrita) {
        l.textos.append({hoja, x, y, texto, negrita});
    };
    agrega(400, 30, QStringLiteral("VELUN"), true);
    agrega(400, 300, ahora.date().toString(QStringLiteral("dd/MM/yyyy")), true);
    agrega(9000, 300, QStringLiteral("PAG. 1 "), true);
    agrega(4000, 300, QStringLiteral("INCONSISTENCIAS DETECTADAS "), true);
    agrega(400, 570, ahora.time().toString(QStringLiteral("HH:mm:ss")), true);
    agrega(3000, 570, QStringLiteral("IMPUESTO DRAVELO (ZEQ)"), true);

    int n = 0;
    int fila = 0;
    auto numero = [&n] { return QLatin1Char(' ') + QString::number(n); };
    for (const QString& linea : lineas) {
        ++n;
        ++fila;
        // The length test uses the trimmed line, but the split uses the line as given. A
        // 120-character line prints its first 89 characters and a hyphen, then the other 31 on the
        // next row, indented four spaces. A second row is never split again.
        if (linea.trimmed().size() <= kLargoCorto) {
            agrega(400, yFila(fila), numero() + QStringLiteral(". ") + linea, false);
        } else {
            agrega(400, yFila(fila),
                   numero() + QStringLiteral(". ") + linea.left(kLargoCorto - 1) + QLatin1Char('-'),
                   false);
            agrega(400, yFila(fila + 1),
                   QStringLiteral("    ") + sinBlancosAlFinal(linea.mid(kLargoCorto - 1)), false);
            ++fila;
        }
        // From row 40 on, the next texts go to a new sheet and rows restart at 1. A wrapped
        // message can bring fila to 41, which also triggers this.
        if (fila >= kFilasHoja) {
            ++hoja;
            fila = 0;
        }
    }
    // The summary goes one row below the last message, with the final count. With no lines it
    // shows 0 on row 1, and there is one sheet.
    ++fila;
    agrega(500, yFila(fila), QStringLiteral(" Inconsistencias Detectadas : ") + numero(), false);
    l.hojas = hoja + 1;
    // The frame runs from (300,900) to one row height below the summary row, which is measured on
    // the last sheet.
    l.cuadro = QRect(QPoint(300, 900), QPoint(10000, yFila(fila) + kAltoFila));
    return l;
}

bool preparaImpresora(QPrinter& printer) {
    // preparaDestino's result is inverted, so true here means a printer was prepared.
    return !preparaDestino(printer);
}

FrmConsist::FrmConsist(QWidget* parent)
    : QDialog(parent)
    , ruta_(G().gRutaArchivo) {
    dialogoFijo(this, QStringLiteral("FrmConsist"), QStringLiteral("Inconsistencias detectadas"),
                disenio::escala(8250), disenio::escala(4125));
    auto* etiqueta = new QLabel(
        QStringLiteral("En su declaración se han detectado las siguientes inconsistencias :"),
        this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    ubica(etiqueta, 285, 120, 5010, 285);
    // Never narrower than its text, whatever the font.
    etiqueta->resize(std::max(etiqueta->width(), etiqueta->sizeHint().width()), etiqueta->height());

    texto_ = new QPlainTextEdit(this);
    texto_->setObjectName(QStringLiteral("TxtPreliminar"));
    texto_->setReadOnly(true);
    texto_->setFrameShape(QFrame::NoFrame);
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto_->setFont(courier(8.25));
    ubica(texto_, 240, 480, 7800, 2580);
    // Read whole, decoded from Windows-1252 and with CRLF turned into LF; a file that will not
    // open leaves the text empty without a message.
    QFile f(ruta_);
    if (f.open(QIODevice::ReadOnly)) {
        QString todo = qx::fromCp1252(f.readAll());
        todo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto_->setPlainText(todo);
    }

    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    ubica(imprimir, 5160, 3615, 1305, 375);
    connect(imprimir, &QPushButton::clicked, this, &FrmConsist::RepInconsist);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("CmdGrabar"));
    ubica(aceptar, 6720, 3615, 1305, 375);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void FrmConsist::RepInconsist() {
    std::optional<QStringList> lineas;
    {
        Reloj reloj;
        lineas = qx::readCp1252Lines(ruta_);
    }
    if (!lineas)
        return qxreport::AvisaFallo(qxreport::err::AccesoArchivo,
                                    QStringLiteral("No se puede leer el archivo ") + ruta_);

    QPrinter printer(QPrinter::HighResolution);
    if (!preparaImpresora(printer))
        return qxreport::AvisaFallo(qxreport::err::SinImpresora, {});
    const ListaImpresa lista = componeInconsistencias(*lineas, QDateTime::currentDateTime());
    bool impreso = false;
    {
        Reloj reloj;
        QPainter p;
        if (p.begin(&printer)) {
            // 1440 twips to the inch times the printer's dots per inch: at 1200 dpi, 1000 twips
            // become about 833 dots.
            const double escala = printer.resolution() / 1440.0;
            auto dev = [escala](int twips) { return twips * escala; };
            impreso = true;
            int hoja = 0;
            for (const ListaImpresa::Texto& t : lista.textos) {
                // The texts come in sheet order from componeInconsistencias, so each change of
                // sheet starts one new page; a failed newPage abandons the job.
                if (t.hoja != hoja) {
                    hoja = t.hoja;
                    if (!printer.newPage()) {
                        impreso = false;
                        break;
                    }
                }
                p.setFont(courier(kTamanoLetra, t.negrita));
                const QFontMetricsF m(p.font(), &printer);
                // drawText takes a baseline point, so the ascent is added to put the text's top at
                // its twip y.
                p.drawText(QPointF(dev(t.x), dev(t.y) + m.ascent()), t.texto);
            }
            // Moves to the last sheet if the texts ended before it, so the frame is drawn there.
            if (impreso && hoja + 1 < lista.hojas)
                impreso = printer.newPage();
            if (impreso) {
                QPen pluma(Qt::black);
                // A cosmetic pen one pixel wide draws a hairline at any printer resolution.
                pluma.setCosmetic(true);
                pluma.setWidth(1);
                p.setPen(pluma);
                const QRectF c(QPointF(dev(lista.cuadro.left()), dev(lista.cuadro.top())),
                               QPointF(dev(lista.cuadro.right()), dev(lista.cuadro.bottom())));
                p.drawLine(c.topLeft(), c.bottomLeft());
                p.drawLine(c.topRight(), c.bottomRight());
                p.drawLine(c.topLeft(), c.topRight());
                p.drawLine(c.bottomLeft(), c.bottomRight());
            } else {
                // A failed page aborts the print job.
                printer.abort();
            }
            // A failing end() also counts as not printed, and the printer message is shown.
            impreso = p.end() && impreso;
        }
    }
    if (!impreso)
        return qxreport::AvisaFallo(qxreport::err::SinImpresora, {});
    QApplication::processEvents();
}

} // namespace qx937
