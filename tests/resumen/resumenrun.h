#pragma once

#include "chkrun.h"
#include "fixture.h"
#include "registro.h"
#include "textcodec.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

// Declarations in a fresh installation and what the summary generator leaves of them.
namespace restest {

inline const QString kNc = QStringLiteral("AB12CD34");

inline QString record(const QString& ruc, const QString& periodo, int semana,
                      const QString& nc = kNc) {
    return qxchk::RegistroComando::build(6, ruc, QStringLiteral("0937"), periodo, semana, nc)
        ->texto();
}

// A working declaration: its header (cash when the cheque number is empty) and its boxes.
inline void declara(qx::Database& db, const QString& ruc, const QString& periodo, int semana,
                    const QString& cheque, const QString& banco,
                    const std::map<QString, QString>& casillas) {
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO CAB (tip_doc_d, doc_id_d, periodo, "
                                       "formulario, semana, bcolibrad, nrocheque, estado) "
                                       "VALUES (6, ?, ?, '0937', ?, ?, ?, 0)"),
                        {ruc, periodo, semana, banco, cheque}))
        << db.lastError().text.toStdString();
    for (const auto& [casilla, valor] : casillas)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO DET (tip_doc_d, doc_id_d, periodo, "
                                           "formulario, semana, casilla, i_valor, idcasilla, "
                                           "estado) VALUES (6, ?, ?, '0937', ?, ?, ?, '01', 0)"),
                            {ruc, periodo, semana, casilla, valor}))
            << db.lastError().text.toStdString();
}

inline void contribuyente(qx::Database& db, const QString& ruc, const QString& nombre) {
    ASSERT_TRUE(
        db.exec(QStringLiteral("INSERT OR REPLACE INTO CONT (Tip_doc_d, Doc_id_d, "
                               "Usuario, Nombre, Tipo_Ingreso) VALUES (6, ?, 'ADMIN', ?, 1)"),
                {ruc, nombre}));
}

// The lines of a Windows-1252 file with CR LF ends, every line ended.
inline QStringList lineasCrLf(const QString& ruta) {
    const QByteArray bytes = chktest::bytesOf(ruta);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << ruta.toStdString();
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n')) << ruta.toStdString();
    QStringList l = qx::fromCp1252(bytes).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

// A pattern of an expected line: the text as it stands, "{FECHA}" any dd/mm/yyyy and "{HORA}"
// any hh:mm:ss.
inline QRegularExpression patron(const QString& esperada) {
    QString p = QRegularExpression::escape(esperada);
    p.replace(QRegularExpression::escape(QStringLiteral("{FECHA}")),
              QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    p.replace(QRegularExpression::escape(QStringLiteral("{HORA}")),
              QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    return QRegularExpression(QLatin1Char('^') + p + QLatin1Char('$'));
}

inline void comparaLineas(const QStringList& reales, const QStringList& esperadas) {
    EXPECT_EQ(reales.size(), esperadas.size()) << reales.join(u'\n').toStdString();
    for (qsizetype i = 0; i < std::min(reales.size(), esperadas.size()); ++i)
        EXPECT_TRUE(patron(esperadas[i]).match(reales[i]).hasMatch())
            << "line " << i + 1 << "\n  got:  [" << reales[i].toStdString() << "]\n  want: ["
            << esperadas[i].toStdString() << "]";
}

// The file names of a folder, sorted.
inline QStringList archivos(const QString& carpeta) {
    return QDir(carpeta).entryList(QDir::Files, QDir::Name);
}

} // namespace restest
