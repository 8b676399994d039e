/*
 * Fills envio_t from the sample envzeq.txt, read as Windows-1252 lines and parsed by
 * qxupd::LeeEnvios. Each row is stored for form 0937. Its ASSERTs only leave this helper, so a
 * caller must check gtest's fatal-failure state before relying on the rows.
 */
#pragma once

#include "database.h"
#include "sendingfile.h"
#include "textcodec.h"

#include <gtest/gtest.h>

namespace qxtest {

// The sending-table rows as the updater loads them from the sample file (QX_SAMPLE_DIR).
inline void cargaEnviosDeMuestra(qx::Database& db) {
    const auto lineas = qx::readCp1252Lines(QStringLiteral(QX_SAMPLE_DIR "/envzeq.txt"));
    ASSERT_TRUE(lineas);
    QString error;
    const QList<qxupd::FilaEnvio> filas =
        qxupd::LeeEnvios(QStringLiteral("envzeq.txt"), *lineas, &error);
    // An empty parse means the sample was unreadable; the parser's error text is shown.
    ASSERT_FALSE(filas.isEmpty()) << error.toStdString();
    for (const qxupd::FilaEnvio& f : filas)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO envio_t (formulario, tabla_o, tabla_d, "
                                           "tabla_ext) VALUES ('0937', ?, ?, ?)"),
                            {f.tablaO, f.tablaD, f.tablaExt}));
}

} // namespace qxtest
