#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace qxtest {

// Whether this process still holds the file open (Linux: its descriptors in /proc).
inline bool abiertoPorElProceso(const QString& ruta) {
    const QString destino = QFileInfo(ruta).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd :
         fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString a = fd.symLinkTarget();
        if (!destino.isEmpty() && a == destino)
            return true;
    }
    return false;
}

inline QByteArray contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace qxtest
