#include "resumen.h"

#include "carga.h"
#include "config.h"
#include "escritor.h"
#include "marcado.h"
#include "messages.h"
#include "paths.h"
#include "texto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace qxsum {

namespace {

const QString kIntente = QStringLiteral("Intente nuevamente por favor.");
const QString kSinData = QStringLiteral("No existe data para Generar Reporte de Envio!!!\r\n\n");
// Temporary files: eight random characters, no extension, as the host expects in TMP.
const QString kPlantillaTemporal = QStringLiteral("XXXXXXXX");

struct Estado {
    QString dirBD;   // INI DBPath: the database folder, the summary folders inside it
    QString rutaBD;  // DBPath + DBName
    QString usuario; // INI SysUser, written to the spool row
    QString rutaRpt; // DBPath + "RPT"
    QString rutaTmp; // DBPath + "TMP"
    std::unique_ptr<qx::Database> base;
};

void LeeIni(Estado& e) {
    e.dirBD = qx937::LeeOpcion("DBPath");
    e.rutaBD = e.dirBD + qx937::LeeOpcion("DBName");
    e.usuario = qx937::LeeOpcion("SysUser");
    e.rutaRpt = e.dirBD + QStringLiteral("RPT");
    e.rutaTmp = e.dirBD + QStringLiteral("TMP");
}

bool AbreBase(Estado& e) {
    // The workgroup file lies in the database folder, whether DBPath ends in a separator or not.
    QString carpeta = e.dirBD;
    if (!carpeta.endsWith(u'\\') && !carpeta.endsWith(u'/'))
        carpeta += u'\\';
    qx::DbError error;
    e.base = qx937::ConectaBase(carpeta, e.rutaBD, qx::Database::Options{}, &error);
    if (e.base)
        return true;
    qx::MsgBox(u'\n' + error.text + u'\n' + kIntente, qx::mb::Critical, kTituloMensaje);
    return false;
}

[[noreturn]] void fallaArchivo(int numero, const QString& texto, const QString& ruta) {
    throw qxreport::ErrorReporte(numero, texto.arg(QDir::toNativeSeparators(ruta)));
}

QString carpetaExistente(const QString& carpetaIni) {
    const QString carpeta = qx::toFsPath(carpetaIni);
    if (!QDir(carpeta).exists())
        fallaArchivo(qxreport::err::RutaNoEncontrada,
                     QStringLiteral("No se encontró la ruta de acceso '%1'"), carpeta);
    return carpeta;
}

// What a file that the program creates may allow (read and write for everybody) less the
// process's umask, as the registered report gets it.
QFileDevice::Permissions permisosDeArchivoNuevo() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    static constexpr struct {
        mode_t bit;
        QFileDevice::Permissions permisos;
    } kBits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    };
    QFileDevice::Permissions permisos;
    for (const auto& b : kBits)
        if (!(mascara & b.bit))
            permisos |= b.permisos;
    return permisos;
}

// A temporary file of the folder, which may become a final file: created owner-only, it
// takes the permissions of any new file of the program.
void abreTemporal(QTemporaryFile& f) {
    if (!f.open())
        fallaArchivo(qxreport::err::AccesoArchivo,
                     QStringLiteral("No se puede crear un archivo temporal en '%1'"),
                     QFileInfo(f.fileTemplate()).absolutePath());
    if (!f.setPermissions(permisosDeArchivoNuevo()))
        fallaArchivo(qxreport::err::AccesoArchivo,
                     QStringLiteral("No se pueden fijar los permisos de '%1'"), f.fileName());
}

void cierraEscrito(QTemporaryFile& f) {
    const bool escrito = f.flush() && f.error() == QFileDevice::NoError;
    f.close();
    if (!escrito)
        fallaArchivo(qxreport::err::ES, QStringLiteral("Error de E/S en el archivo '%1'"),
                     f.fileName());
}

// Replaces `destino` by `origen` in one step.
void renombra(QTemporaryFile& origen, const QString& destino) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(origen.fileName()).toStdString(),
                            QFile::encodeName(destino).toStdString(), ec);
    if (ec)
        throw qxreport::ErrorReporte(
            qxreport::err::AccesoArchivo,
            QStringLiteral("No se puede reemplazar '%1': %2")
                .arg(QDir::toNativeSeparators(destino), QString::fromLocal8Bit(ec.message())));
    origen.setAutoRemove(false);
}

// Copies the file `ruta` into a new temporary file of the folder of `destino`, closed.
void copiaJuntoA(const QString& ruta, const QString& destino, QTemporaryFile& copia) {
    QFile origen(ruta);
    if (!origen.open(QIODevice::ReadOnly))
        fallaArchivo(qxreport::err::AccesoArchivo,
                     QStringLiteral("No se puede leer el archivo '%1'"), ruta);
    copia.setFileTemplate(QDir(QFileInfo(destino).absolutePath()).filePath(kPlantillaTemporal));
    abreTemporal(copia);
    const QByteArray bytes = origen.readAll();
    if (origen.error() != QFileDevice::NoError || copia.write(bytes) != bytes.size())
        fallaArchivo(qxreport::err::ES, QStringLiteral("Error de E/S en el archivo '%1'"),
                     copia.fileName());
    cierraEscrito(copia);
}

// The earlier file of a final name, copied aside before it is replaced, so that a summary
// that cannot be put wholly in place leaves the earlier one as it was.
class Respaldo {
public:
    explicit Respaldo(const QString& destino)
        : destino_(destino) {
        const QFileInfo info(destino);
        if (!info.isFile())
            return;
        copiaJuntoA(destino, destino, copia_);
        copia_.setPermissions(info.permissions());
        habia_ = true;
    }

    // Puts the earlier file back, or removes the new one when there was none. Answers what
    // could not be undone ("" when all was); a copy aside that could not be put back stays.
    QString restaura() {
        const QString destino = QDir::toNativeSeparators(destino_);
        if (!habia_)
            return !QFileInfo(destino_).isFile() || QFile::remove(destino_)
                       ? QString()
                       : QStringLiteral("; '%1' no pudo retirarse").arg(destino);
        try {
            renombra(copia_, destino_);
            return {};
        } catch (const qxreport::ErrorReporte&) {
            copia_.setAutoRemove(false);
            return QStringLiteral("; el archivo anterior '%1' no pudo reponerse y quedó en '%2'")
                .arg(destino, QDir::toNativeSeparators(copia_.fileName()));
        }
    }

private:
    QString destino_;
    QTemporaryFile copia_;
    bool habia_ = false;
};

// Puts the text summary and a copy of the registered report under their final names; the
// earlier files of those names are replaced only once both new ones are complete, and are
// back in place when the second cannot be put after the first.
void Publica(QTemporaryFile& texto, const QString& registrado, const QString& finalTxt,
             const QString& finalPrn) {
    QTemporaryFile copia;
    copiaJuntoA(registrado, finalPrn, copia);
    Respaldo anteriorTxt(finalTxt);
    renombra(texto, finalTxt);
    try {
        renombra(copia, finalPrn);
    } catch (const qxreport::ErrorReporte& error) {
        const QString pendiente = anteriorTxt.restaura();
        if (pendiente.isEmpty())
            throw;
        throw qxreport::ErrorReporte(error.numero(), error.descripcion() + pendiente);
    }
}

int Genera(Estado& e, Declaracion& d, const QDateTime& ahora) {
    if (CargaDeclaracion(*e.base, d) == Carga::SinDatos) {
        qx::MsgBox(kSinData, qx::mb::Critical, kTituloError);
        return kSinDatos;
    }
    // Both folders are checked first, so a missing one registers no report.
    const QString tmp = carpetaExistente(e.rutaTmp);
    carpetaExistente(e.rutaRpt);

    QTemporaryFile texto(QDir(tmp).filePath(kPlantillaTemporal));
    abreTemporal(texto);
    EscritorTexto escritorTexto(texto);
    GeneraReporteTexto(escritorTexto, d, ahora);
    cierraEscrito(texto);

    const QString registrado = GeneraReporteSpool(*e.base, e.rutaRpt, e.usuario, d, ahora);
    // The record's fields are digits and the control value letters and digits, so the
    // names stay inside their folders.
    const QString nombre = d.registro.nombreResumen();
    Publica(texto, registrado, QDir(tmp).filePath(nombre + QStringLiteral(".txt")),
            QDir(QFileInfo(registrado).absolutePath()).filePath(nombre + QStringLiteral(".PRN")));
    return kEscrito;
}

} // namespace

int EjecutaResumen(const QStringList& argumentos) {
    // One reading of the clock for the whole run.
    const QDateTime ahora = QDateTime::currentDateTime();
    Declaracion d;
    {
        QString why =
            QStringLiteral("se espera un solo argumento y se recibieron %1").arg(argumentos.size());
        std::optional<qxchk::RegistroComando> registro;
        if (argumentos.size() == 1)
            registro = qxchk::RegistroComando::parse(argumentos.first(), &why);
        if (!registro) {
            qx::MsgBox(QStringLiteral("El registro de la línea de órdenes no es válido: ") + why +
                           u'.',
                       qx::mb::Critical, kTituloMensaje);
            return kFallido;
        }
        d.registro = *registro;
    }
    Estado e;
    LeeIni(e);
    if (!AbreBase(e))
        return kFallido;
    try {
        return Genera(e, d, ahora);
    } catch (...) {
        const qxreport::Fallo fallo = qxreport::falloEnCurso();
        qx::MsgBox(QStringLiteral("Error tecnico: %1\n%2\n")
                           .arg(QString::number(fallo.numero), fallo.descripcion) +
                       kIntente,
                   qx::mb::Critical, kTituloMensaje);
    }
    return kFallido;
}

} // namespace qxsum
