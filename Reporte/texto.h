#pragma once

#include "carga.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

// The plain-text rendering of the sending summary: Windows-1252 lines ended by CR LF.
namespace qxsum {

// The text summary's line writer: a line that is empty or blank goes out as one blank;
// after the 80th line of a page a line holding the character 15 breaks the page.
class EscritorTexto {
public:
    explicit EscritorTexto(QIODevice& destino)
        : destino_(destino) {}
    static constexpr int kLineasPagina = 80;
    int lineasHoja = 0;
    // Throws qxreport::ErrorReporte when the line cannot be written.
    void ImprimeLinea(const QString& texto);

private:
    void escribe(const QString& texto);
    QIODevice& destino_;
};

// The header (identification block, name and bank cut to 20 characters) and the body.
void GeneraReporteTexto(EscritorTexto& escritor, const Declaracion& d, const QDateTime& ahora);

} // namespace qxsum
