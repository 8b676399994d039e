/*
 * Seeds a test database for the appendix listings' tests. partida adds tariff-heading rows to
 * PARAM, and agregaLinea adds appendix lines to the current or history tables, with or without the
 * sale-price columns. declaracion points a report context at one monthly 0937 declaration of kRuc,
 * the same taxpayer the lines are stored under. The sale-price tables must be created with
 * creaTablasPrecioVenta before agregaLinea writes to them with precioVenta set.
 */
#pragma once

#include "appendixtables.h"
#include "database.h"
#include "paramcatalog.h"
#include "reporte.h"

#include <QString>
#include <QVariant>

// Stored appendix lines and tariff headings for the listings' tests and benchmark.
namespace listadotest {

inline const QString kRuc = QStringLiteral("20100000001");

// The && stops at the first failing statement, so the history table is not created when the
// current one fails.
inline bool creaTablasPrecioVenta(qx::Database& db) {
    return db.exec(qxupd::kCreaF937APENPV) && db.exec(qxupd::kCreaHF937APENPV);
}

// A tariff-heading row of code 894 or 400.
inline bool partida(qx::Database& db, const QString& numero, const QString& heading,
                    const QString& fecha, const QString& descripcion,
                    const QString& base = QStringLiteral("203"),
                    const QString& tributo = QStringLiteral("204")) {
    using namespace qxparam;
    // Argumento gets the heading and start date and Funcion gets the description, a fixed rate
    // code and rate, and the two box numbers; each put writes into the string it is given.
    QString argumento, funcion;
    tariff::Heading.put(argumento, heading);
    tariff::StartDate.put(argumento, fecha);
    tariff::Description.put(funcion, descripcion);
    tariff::RateCode.put(funcion, QStringLiteral("02"));
    tariff::Rate.put(funcion, QStringLiteral("0.10"));
    tariff::BaseBox.put(funcion, base);
    tariff::TaxBox.put(funcion, tributo);
    // The three placeholders bind numero, argumento and funcion in that order, with Correl_Param
    // fixed at '001'.
    return db.exec(QStringLiteral("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_Param) "
                                  "VALUES (?, ?, ?, '001')"),
                   {numero, argumento, funcion});
}

// One stored appendix line. The defaults give quantity 100, contribution 10.000 and tax 10 from
// 20080401, and leave factor and precio null unless set.
struct Linea {
    Linea(int tipo_, QString partida_, QString fecha_ = QStringLiteral("20080401"),
          QVariant cantidad_ = QStringLiteral("100"), QVariant aporte_ = QStringLiteral("10.000"),
          QVariant tributo_ = QStringLiteral("10"), QVariant factor_ = {}, QVariant precio_ = {},
          QString correl_ = {})
        : tipo(tipo_)
        , partida(std::move(partida_))
        , fecha(std::move(fecha_))
        , cantidad(std::move(cantidad_))
        , aporte(std::move(aporte_))
        , tributo(std::move(tributo_))
        , factor(std::move(factor_))
        , precio(std::move(precio_))
        , correl(std::move(correl_)) {}
    int tipo; // tip_apendice as stored
    QString partida;
    QString fecha;
    QVariant cantidad;
    QVariant aporte;
    QVariant tributo;
    QVariant factor;
    QVariant precio;
    QString correl; // not empty: a line of the sent copy with that sequence
};

// A line of the declaration (kRuc, the period, form 0937, monthly): of APENDICES, or of
// F937APENPV for kind 4 before 201910; of their history twins for a sent copy.
inline bool agregaLinea(qx::Database& db, const QString& periodo, const Linea& l,
                        bool precioVenta = false) {
    // A non-empty correl sends the line to a history table and adds the correl column.
    const bool enviada = !l.correl.isEmpty();
    const QString tabla =
        precioVenta ? (enviada ? QStringLiteral("HF937APENPV") : QStringLiteral("F937APENPV"))
                    : (enviada ? QStringLiteral("hApendices") : QStringLiteral("APENDICES"));
    // The four optional pieces must match the value list. With neither option the statement has 8
    // placeholders: ruc, period and six line fields. A sent sale-price line has 11, adding correl
    // and the two price fields. tip_doc_d 6 and week 0 are fixed in the text.
    return db.exec(
        QStringLiteral("INSERT INTO %1 (tip_doc_d, doc_id_d, periodo, formulario, semana, %2"
                       "tip_apendice, cod_partida, fec_vigencia, mto_ctd_afecta, "
                       "por_mto_aporte, mto_tributo%3) VALUES (6, ?, ?, '0937', 0, %4"
                       "?, ?, ?, ?, ?, ?%5)")
            .arg(tabla, enviada ? QStringLiteral("correl, ") : QString(),
                 precioVenta ? QStringLiteral(", factor, pre_ven") : QString(),
                 enviada ? QStringLiteral("?, ") : QString(),
                 precioVenta ? QStringLiteral(", ?, ?") : QString()),
        [&] {
            // Values follow the statement's column order; moving one would shift every later
            // column.
            QVariantList v{kRuc, periodo};
            if (enviada)
                v << l.correl;
            v << l.tipo << l.partida << l.fecha << l.cantidad << l.aporte << l.tributo;
            if (precioVenta)
                v << l.factor << l.precio;
            return v;
        }());
}

// The listing's run of that declaration into RPT/00000001.PRN under `carpeta`.
inline void declaracion(qx937::ContextoReporte& ctx, const QString& carpeta,
                        const QString& periodo) {
    // Only these fields are set; everything else in ctx keeps whatever the caller left, and the
    // print option is Anexos.
    ctx.carpeta = carpeta;
    ctx.archivo = QStringLiteral("00000001.PRN");
    ctx.numRuc = kRuc;
    ctx.razonSocial = QStringLiteral("DESTILERÍA DEL SUR S.A.");
    ctx.periodo = periodo;
    ctx.formulario = QStringLiteral("0937");
    ctx.opcion = qx937::OpcionImpresion::Anexos;
}

} // namespace listadotest
