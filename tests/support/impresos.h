#pragma once

// For tests that print: the print target put on PDF files of a temporary folder, what a
// PDF holds as poppler-utils read it, and modal windows met as they open.

#include "programstate.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <optional>

namespace qxtest {

// While alive, every print job writes a PDF into a folder of its own: job 1 "salida.pdf",
// job 2 "salida2.pdf", and so on.
class DestinoPdf {
public:
    DestinoPdf()
        : tenia_(qEnvironmentVariableIsSet("QX_PRINTER"))
        , antes_(qgetenv("QX_PRINTER")) {
        qputenv("QX_PRINTER", QFile::encodeName(QStringLiteral("pdf:") + trabajo(1)));
        qx937::G().gTrabajosPdf = 0;
    }
    ~DestinoPdf() {
        if (tenia_)
            qputenv("QX_PRINTER", antes_);
        else
            qunsetenv("QX_PRINTER");
    }
    QString trabajo(int n) const {
        return dir_.filePath(n == 1 ? QStringLiteral("salida.pdf")
                                    : QStringLiteral("salida%1.pdf").arg(n));
    }
    int trabajos() const { return qx937::G().gTrabajosPdf; }

private:
    QTemporaryDir dir_;
    bool tenia_;
    QByteArray antes_;
};

inline QString ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What pdfinfo says of a PDF: its pages and the size of its first page in points.
struct InfoPdf {
    int paginas = 0;
    QString tamanio; // "612 x 792"
};
inline InfoPdf infoPdf(const QString& ruta) {
    const QString salida = ejecuta(QStringLiteral("pdfinfo"), {ruta});
    InfoPdf info;
    const auto paginas =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(salida);
    if (paginas.hasMatch())
        info.paginas = paginas.captured(1).toInt();
    const auto tamanio = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+ x [\\d.]+)"),
                                            QRegularExpression::MultilineOption)
                             .match(salida);
    if (tamanio.hasMatch())
        info.tamanio = tamanio.captured(1);
    return info;
}

// The text of one page (from 1), its lines trimmed, empty ones left out.
inline QStringList textoPagina(const QString& ruta, int pagina) {
    const QString n = QString::number(pagina);
    QStringList lineas =
        ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), n,
                                              QStringLiteral("-l"), n, ruta, QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    QStringList out;
    for (const QString& l : lineas)
        if (!l.trimmed().isEmpty() && l.trimmed() != QStringLiteral("\f"))
            out.append(l.trimmed());
    return out;
}

// A word of a page as pdftotext finds it, in points from the top left corner.
struct Palabra {
    QString texto;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Every word of one page (from 1), in pdftotext's order.
inline QList<Palabra> palabras(const QString& ruta, int pagina) {
    const QString n = QString::number(pagina);
    const QString html =
        ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), n,
                                              QStringLiteral("-l"), n, ruta, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Palabra> out;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString texto = m.captured(5);
        texto.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        out.append({texto, m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

// Where pdftotext finds a word on a page first.
inline std::optional<Palabra> palabra(const QString& ruta, int pagina, const QString& texto) {
    for (const Palabra& p : palabras(ruta, pagina))
        if (p.texto == texto)
            return p;
    return std::nullopt;
}

// Runs `accion` on the next modal dialog once it is open, then closes it. `abiertas`
// counts the dialogs met.
inline void alAbrirse(std::function<void(QDialog*)> accion, int* abiertas = nullptr) {
    QTimer::singleShot(0, [accion, abiertas] {
        QPointer<QDialog> d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (abiertas)
            ++*abiertas;
        if (accion)
            accion(d);
        if (d)
            d->reject();
    });
}

} // namespace qxtest
