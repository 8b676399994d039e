/*
 * Turns a print failure number into its message text and shows that text in a critical box, unless
 * the number is one that stays silent.
 */
#include "avisos.h"

#include "escritor.h"
#include "messages.h"

namespace qxreport {

QString textoDeFallo(int numero, const QString& descripcion) {
    switch (numero) {
    // Callado and ArchivoAbierto return empty text, which AvisaFallo does not show.
    case err::Callado:
    case err::ArchivoAbierto:
        return QString();
    case err::Cancelada:
        return QStringLiteral("La Impresión ha sido Cancelada.");
    case err::SinImpresora:
        return QStringLiteral("No existe una impresora seleccionada.Verifique.");
    case err::SinInformacion:
        return QStringLiteral("No Existe Información a Imprimir.Verifique.");
    default:
        // Non-negative numbers get a leading space: 5 reads "( 5)" and -3 reads "(-3)".
        return QStringLiteral("Error Técnico : (%1%2) %3")
            .arg(numero < 0 ? QString() : QStringLiteral(" "), QString::number(numero),
                 descripcion);
    }
}

void AvisaFallo(int numero, const QString& descripcion) {
    const QString texto = textoDeFallo(numero, descripcion);
    if (!texto.isEmpty())
        qx::MsgBox(texto, qx::mb::OKOnly | qx::mb::Critical, QString::fromUtf8(kTituloImpresion));
}

} // namespace qxreport
