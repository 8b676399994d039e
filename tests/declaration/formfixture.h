#pragma once

#include "appendixtables.h"
#include "utilitarios.h"
#include "ventanaprincipal.h"

#include <QSqlQuery>

// A fresh installation with the updater's tables, the appendix-kind rows and the main
// window loaded, so that the declaration form opens as the program opens it.
class FormFixture : public qxtest::ConVentanaPrincipal {
protected:
    void SetUp() override {
        using namespace qx937;
        ConVentanaPrincipal::SetUp();
        if (HasFatalFailure())
            return;
        G().gUtilitarios = std::make_unique<qx::UtilitariosKVR>();
        qx::Database& db = *G().gBase;
        for (const QString& ddl :
             {qxupd::kCreaF937APENPV, qxupd::kCreaHF937APENPV, qxupd::kCreaTmpApendices})
            ASSERT_TRUE(db.exec(ddl)) << qPrintable(db.lastError().text);
        for (int kind = 1; kind <= 4; ++kind)
            ASSERT_TRUE(db.exec(
                QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, "
                               "Correl_Param) VALUES ('893', ?, ?, '')"),
                {QString::number(kind), QString(39, QLatin1Char(' ')) + kRateCodes[kind - 1]}));
        QSqlQuery q =
            db.select(QStringLiteral("SELECT Doc_id_d, Nombre FROM CONT ORDER BY Doc_id_d"));
        while (q.next())
            taxpayers.append({q.value(0).toString(), q.value(1).toString()});
        ASSERT_FALSE(taxpayers.isEmpty());
    }
    // Adds rows to a table: values in column order of `columns`.
    static void insert(const QString& table, const QString& columns,
                       const QList<QVariantList>& rows) {
        const QString marks = QStringList(columns.count(QLatin1Char(',')) + 1, QStringLiteral("?"))
                                  .join(QLatin1Char(','));
        for (const QVariantList& row : rows)
            ASSERT_TRUE(qx937::G().gBase->exec(
                QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns +
                    QStringLiteral(") VALUES (") + marks + QLatin1Char(')'),
                row))
                << qPrintable(qx937::G().gBase->lastError().text);
    }

    // The program state with which an opener opens the first taxpayer's working declaration
    // of `periodo`, or its sent copy "001"; answers the key columns of its rows (columnasClave).
    QVariantList abre(const QString& periodo, bool enviada) {
        qx937::ProgramState& g = qx937::G();
        g.gModo = qx937::ModoAbrir;
        g.gEnviada = enviada;
        g.gCorrel = enviada ? QStringLiteral("001") : QString();
        g.gNumRuc = taxpayers.first().first;
        g.gRazonSocial = taxpayers.first().second;
        g.gPeriodo = periodo;
        g.gSemana = 0;
        return QVariantList{6, g.gNumRuc, periodo, QStringLiteral("0937"), 0} +
               (enviada ? QVariantList{g.gCorrel} : QVariantList{});
    }
    static QString columnasClave(bool enviada) {
        return QStringLiteral("tip_doc_d, doc_id_d, periodo, formulario, semana, ") +
               (enviada ? QStringLiteral("correl, ") : QString());
    }
    // Box rows under `clave`, in DET or for a sent copy HDET.
    static void casillas(bool enviada, const QVariantList& clave,
                         const QList<QPair<const char*, QVariant>>& valores) {
        QList<QVariantList> rows;
        for (const auto& [box, value] : valores)
            rows.append(clave + QVariantList{QString::fromLatin1(box), value});
        insert(enviada ? QStringLiteral("HDET") : QStringLiteral("DET"),
               columnasClave(enviada) + QStringLiteral("casilla, i_valor"), rows);
    }

    static inline const QString kRateCodes[4] = {QStringLiteral("01"),
                                                 QStringLiteral("02 03 04 05 06 07 10 13"),
                                                 QStringLiteral("08 09 12"), QStringLiteral("11")};

    QList<QPair<QString, QString>> taxpayers; // RUC and name, by RUC
};
