/*
 * Writes report markup lines to a file it creates new, and turns any exception of a run into a
 * numbered failure. Escritor::abre opens the file, every item goes through escribe, which encodes
 * it to Windows-1252 and adds CR LF, and cierra, descarta or retira end the file. Plain lines
 * advance hoja, lineasEnHoja and posY and break sheets themselves, while positioned texts and
 * boxes leave that state alone and are checked against the markup's number range before they are
 * written.
 */
#include "escritor.h"

#include "textcodec.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>
#include <new>

namespace qxreport {

// what_ keeps a UTF-8 copy, so what() points into memory owned by the exception itself.
ErrorReporte::ErrorReporte(int numero, QString descripcion)
    : numero_(numero)
    , descripcion_(std::move(descripcion))
    , what_(descripcion_.toStdString()) {}

// Rethrows the exception being handled, so it must only be called inside a catch block;
// ErrorReporte and bad_alloc are caught before std::exception, from which both derive.
Fallo falloEnCurso() {
    try {
        throw;
    } catch (const ErrorReporte& e) {
        return {e.numero(), e.descripcion()};
    } catch (const std::bad_alloc&) {
        return {err::SinMemoria, QStringLiteral("Memoria insuficiente")};
    } catch (const std::exception& e) {
        return {err::Interno, QString::fromLocal8Bit(e.what())};
    }
}

// exists() follows links, so a link that points nowhere reports false there and is caught by
// isSymLink().
bool nombreTomado(const QString& ruta) {
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

QString etiqueta::nHojas(int hojas) {
    return QStringLiteral("<!nHojas!>%1<!/nHojas!>").arg(hojas);
}

namespace {

// Every number is checked before anything is written, so a line is either written whole or not at
// all.
void exigeRango(std::initializer_list<int> numeros) {
    for (int n : numeros)
        if (!enRangoMarcado(n))
            throw ErrorReporte(err::Desbordamiento, QStringLiteral("Desbordamiento"));
}

} // namespace

QString AvanzaLinea(int& posicion, int paso) {
    // Summed in 64 bits so the check sees the true value: 32700 + 175 = 32875 throws and leaves
    // posicion at 32700.
    const qint64 suma = qint64(posicion) + paso;
    if (!enRangoMarcado(suma))
        throw ErrorReporte(err::Desbordamiento, QStringLiteral("Desbordamiento"));
    posicion = int(suma);
    return QString::number(posicion);
}

namespace {

QString sinSaltos(QString texto) {
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

bool esEtiqueta(const QString& texto) {
    return texto.startsWith(QLatin1String("<!"));
}

} // namespace

QString textoDeCampo(const QString& texto) {
    QString t = sinSaltos(texto);
    t.replace(QLatin1Char('|'), QChar(0x00A6));
    return t;
}

void Escritor::abre(const QString& ruta) {
    descarta();
    const QFileInfo info(ruta);
    if (!info.absoluteDir().exists())
        throw ErrorReporte(err::RutaNoEncontrada,
                           QStringLiteral("No se encontró la ruta de acceso '%1'")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
    // Cleared before opening, so a failed open never lets retira remove a file at that name.
    creado_ = false;
    archivo_.setFileName(ruta);
    // NewOnly fails on an existing name instead of opening it; the folder is checked first so a
    // missing folder reports err::RutaNoEncontrada and not err::AccesoArchivo.
    if (!archivo_.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (nombreTomado(ruta))
            throw ErrorReporte(
                err::ArchivoExiste,
                QStringLiteral("Ya existe el archivo '%1'").arg(QDir::toNativeSeparators(ruta)));
        throw ErrorReporte(err::AccesoArchivo,
                           QStringLiteral("Error de acceso a la ruta o el archivo '%1': %2")
                               .arg(QDir::toNativeSeparators(ruta), archivo_.errorString()));
    }
    creado_ = true;
}

void Escritor::cierra() {
    if (!archivo_.isOpen())
        return;
    // An earlier failed write stays in error(), so it is reported here even when flush succeeds;
    // the message is read before closing.
    const bool escrito = archivo_.flush() && archivo_.error() == QFileDevice::NoError;
    const QString motivo = archivo_.errorString();
    archivo_.close();
    if (!escrito)
        throw ErrorReporte(err::ES,
                           QStringLiteral("Error de E/S en el archivo '%1': %2")
                               .arg(QDir::toNativeSeparators(archivo_.fileName()), motivo));
}

void Escritor::descarta() noexcept {
    if (archivo_.isOpen())
        archivo_.close();
}

void Escritor::retira() noexcept {
    descarta();
    if (creado_)
        QFile::remove(archivo_.fileName());
    // Cleared so a second call removes nothing.
    creado_ = false;
}

void Escritor::reinicia() {
    hoja = 1;
    lineasEnHoja = 0;
    posY = tope;
}

void Escritor::escribe(const QString& linea) {
    if (!archivo_.isOpen())
        throw ErrorReporte(err::NombreArchivo,
                           QStringLiteral("El archivo del reporte no está abierto"));
    QByteArray bytes = qx::toCp1252(linea);
    bytes.append("\r\n", 2);
    // A short write counts as a failure too.
    if (archivo_.write(bytes) != bytes.size())
        throw ErrorReporte(err::ES, QStringLiteral("Error de E/S en el archivo '%1': %2")
                                        .arg(QDir::toNativeSeparators(archivo_.fileName()),
                                             archivo_.errorString()));
}

// With tope 0 after reinicia, the first plain line is written as pPos|10|175|text|False|8|0| and
// posY becomes 175; with lineasHoja 83 the 83rd line is followed by pNuevaHoja and hoja becomes 2.
// AvanzaLinea throws before the line is written or counted.
void Escritor::ImprimeLineaPos(QString& sTexto) {
    if (!esEtiqueta(sTexto)) {
        const QString y = AvanzaLinea(posY, kPasoLinea);
        sTexto = QStringLiteral("pPos|10|%1|%2|False|8|%3|")
                     .arg(y, textoDeCampo(sTexto), QString::number(hoja - 1));
    } else if (hoja > 1) {
        return;
    } else {
        sTexto = sinSaltos(sTexto);
    }
    escribe(sTexto);
    if (++lineasEnHoja >= lineasHoja) {
        lineasEnHoja = 0;
        ++hoja;
        posY = tope;
        pNuevaHoja();
    }
}

// Works on a copy, so the caller's text is left as it was.
void Escritor::ImprimeLineaPos(const QString& sTexto) {
    QString copia = sTexto;
    ImprimeLineaPos(copia);
}

void Escritor::ImprimePos(int x, int y, const QString& sTexto, bool bColo, int iTama, int iHoja) {
    // An exact match only, tested before the tag test, so the break is never taken as a text.
    if (sTexto == QLatin1String(kNuevaHoja)) {
        pNuevaHoja();
        return;
    }
    if (esEtiqueta(sTexto)) {
        if (hoja <= 1)
            escribe(sinSaltos(sTexto));
        return;
    }
    exigeRango({x, y, iTama, iHoja});
    escribe(QStringLiteral("pPos|%1|%2|%3|%4|%5|%6|")
                .arg(QString::number(x), QString::number(y), textoDeCampo(sTexto),
                     bColo ? QStringLiteral("True") : QStringLiteral("False"),
                     QString::number(iTama), QString::number(iHoja)));
}

void Escritor::ImprimeCuadro(int x1, int y1, int x2, int y2, int iHoja) {
    exigeRango({x1, y1, x2, y2, iHoja});
    escribe(QStringLiteral("pCuadro|%1|%2|%3|%4|%5|")
                .arg(QString::number(x1), QString::number(y1), QString::number(x2),
                     QString::number(y2), QString::number(iHoja)));
}

void Escritor::pNuevaHoja() {
    escribe(QLatin1String(kNuevaHoja));
}

void Escritor::nuevaHojaDeLineas(int indice) {
    pNuevaHoja();
    // indice is the new sheet's index from 0: indice 1 makes hoja 2, whose lines carry sheet 1.
    hoja = indice + 1;
    lineasEnHoja = 0;
    posY = tope;
}

} // namespace qxreport
