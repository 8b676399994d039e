#pragma once

#include "textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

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

// The lines of a report file (Windows-1252, CR LF).
inline QStringList lineasDe(const QString& ruta) {
    QStringList l = qx::fromCp1252(contenido(ruta)).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace qxtest
