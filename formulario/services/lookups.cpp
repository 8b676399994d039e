/*
 * Reads PARAM tables for heading descriptions, gaming rates and the bank list. filasPartida builds
 * the query the heading lookups share, keeping rows whose start period is not after gPeriodo;
 * eligePorInicio or eligePorClave then picks one row and textoPartida turns it into the heading
 * text. The lookups that take `ok` report through informa whether their read worked and give the
 * empty text or list when it did not; a read that works but finds nothing also gives the empty
 * text, with `ok` true.
 */
#include "lookups.h"

#include "paramcatalog.h"
#include "programstate.h"
#include "sqlrunner.h"

#include <QList>
#include <QVariantList>

namespace qx937 {

namespace {

using namespace qxparam;

// The part of a heading row that the descriptions are built from.
struct FilaPartida {
    QString argumento;
    QString funcion;
    // The start period cut from the row's Argumento, compared with the period asked.
    QString inicio() const { return tariff::StartPeriod.cut(argumento); }
};

bool esDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}

const QString& tablaPorPeriodo(const QString& periodo) {
    // Periods compare as text, which orders them by date only while they have the same number of
    // digits.
    return periodo < tariff::kFirstPeriodOf400 ? kTariffBefore201910 : kTariffFrom201910;
}

// Tells the caller whether the read worked; answers the same.
bool informa(bool leido, bool* ok) {
    if (ok)
        *ok = leido;
    return leido;
}

using Filas = std::optional<QList<FilaPartida>>;

// The rows of one heading in force at gPeriodo that pass `condicion` (with its value bound
// after the heading), in `orden`; nullopt when the read failed (shown).
Filas filasPartida(const QString& numero, const QString& partida, const QString& condicion,
                   const QVariant& valor, const QString& orden) {
    const QString sql =
        QStringLiteral("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ? AND ") +
        tariff::StartPeriod.sql() + QStringLiteral(" <= ? AND ") + tariff::Heading.sql() +
        QStringLiteral(" = ? AND ") + condicion + QStringLiteral(" ORDER BY ") + orden +
        QStringLiteral(", rowid");
    const std::optional<QList<QSqlRecord>> leidas =
        LeeFilas(sql, {numero, G().gPeriodo, partida, valor});
    if (!leidas)
        return std::nullopt;
    QList<FilaPartida> filas;
    for (const QSqlRecord& r : *leidas)
        filas.append({r.value(0).toString(), r.value(1).toString()});
    return filas;
}

QString ordenFechaDesc() {
    return tariff::StartDate.sql() + QStringLiteral(" DESC");
}

Filas filasDeLista(const QString& numero, const QString& partida, const QString& tipos) {
    // Newest start date first, which eligePorInicio relies on.
    return filasPartida(numero, partida, condicionTipoEnLista(), tipos, ordenFechaDesc());
}

// What stands before the row's Funcion in a heading text: the heading and one blank.
constexpr int kAntesDeFuncion = 13;

QString textoPartida(const QString& partida, const FilaPartida& fila) {
    // Only the first 130 characters of the description, trimmed, follow the heading and its blank.
    return partida + QLatin1Char(' ') + tariff::Description.first(130).cut(fila.funcion).trimmed();
}

// The code list of the amending declaration replaces the one given.
QString listaVigente(const QString& tipos, bool rectifica) {
    if (!rectifica)
        return tipos;
    const ProgramState& g = G();
    // The list stored under 4 when the first appendix type is 4, else the one under 2.
    return g.gTipPorPorApendice.value(g.gTipoApendice.value(0).toInt() == 4 ? 4 : 2);
}

// Among several rows (newest first): the newest when it starts in the period asked; else, in
// the month in which it took effect after the first day, the one before it when that starts
// in the period asked. `sinOtrosInicios`: and every older row starts there too.
QString eligePorInicio(const QString& partida, const QList<FilaPartida>& filas,
                       const QString& periodoInicio, bool sinOtrosInicios) {
    if (filas.isEmpty())
        return QString();
    const FilaPartida& ultima = filas.first();
    if (filas.size() == 1 || ultima.inicio() == periodoInicio)
        return textoPartida(partida, ultima);
    const QString dia = tariff::StartDate.cut(ultima.argumento).mid(6, 2);
    // The day is characters 7 and 8 of the newest row's start date; a day of 1 or below, or text
    // that is not a number (read as 0), picks nothing.
    if (numeroInicial(dia) <= qx::Decimal(1))
        return QString();
    // Worked: when the newest row starts in period P after its first day and the one before it
    // starts in the period asked, the older row is chosen only if gPeriodo is P.
    if (filas[1].inicio() != periodoInicio || G().gPeriodo != ultima.inicio())
        return QString();
    if (sinOtrosInicios) {
        for (qsizetype i = 2; i < filas.size(); ++i)
            if (filas[i].inicio() != periodoInicio)
                return QString();
    }
    return textoPartida(partida, filas[1]);
}

QString eligePorClave(const QString& partida, const QList<FilaPartida>& filas,
                      const QString& clave) {
    // A single row is taken without comparing its key.
    if (filas.size() == 1)
        return textoPartida(partida, filas.first());
    // Walks from the oldest row up, so among several rows with that key the oldest wins.
    for (qsizetype i = filas.size() - 1; i >= 0; --i)
        if (filas[i].argumento == clave)
            return textoPartida(partida, filas[i]);
    return QString();
}

QString descPorFecha(const QString& numero, const QString& partida, const QString& fecha,
                     bool* ok) {
    const Filas filas =
        filasPartida(numero, partida, tariff::StartDate.sql() + QStringLiteral(" = ?"), fecha,
                     tariff::StartPeriod.sql());
    if (!informa(filas.has_value(), ok) || filas->isEmpty())
        return QString();
    // Rows of that start date come by start period, so the last has the latest one; its own
    // heading, trimmed, heads the text.
    const FilaPartida& fila = filas->last();
    return textoPartida(tariff::Heading.cut(fila.argumento).trimmed(), fila);
}

} // namespace

QString condicionTipoEnLista() {
    const QString code = tariff::RateCode.sql();
    // Keeps codes of exactly the field's length that occur anywhere in the bound list text; both
    // %1 stand for the same column.
    return QStringLiteral("length(%1) = %2 AND instr(?, %1) > 0")
        .arg(code)
        .arg(tariff::RateCode.length);
}

qx::Decimal numeroInicial(QStringView text) {
    // Reads the longest leading number: blanks, an optional '+', an optional '-', digits and an
    // optional fraction. Worked: " +12.5kg" reads 12.5; a prefix that does not parse reads 0.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i < text.size() && text[i] == u'+')
        ++i;
    const qsizetype from = i;
    if (i < text.size() && text[i] == u'-')
        ++i;
    while (i < text.size() && esDigito(text[i]))
        ++i;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && esDigito(text[i]))
            ++i;
    }
    return qx::Decimal::parse(text.mid(from, i - from)).value_or(qx::Decimal());
}

QString BuscaParam(const QString& numero, const QString& argumento, int length, int start,
                   bool* ok) {
    // Out-of-range positions read nothing and still count as a working read.
    if (start < 1 || length < 0) {
        informa(true, ok);
        return QString();
    }
    const std::optional<QList<QSqlRecord>> filas =
        LeeFilas(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND Argumento = ? "
                                "ORDER BY rowid LIMIT 1"),
                 {numero, argumento});
    if (!informa(filas.has_value(), ok) || filas->isEmpty())
        return QString();
    // The first row by rowid only; start and length are positions inside Funcion.
    return Field{Column::Funcion, start, length}.cut(filas->first().value(0).toString());
}

QString TasaVigente(const QString& actividad, bool* ok) {
    // No start period comes before an empty period: nothing to read.
    if (G().gPeriodo.isEmpty()) {
        informa(true, ok);
        return QString();
    }
    const QString sql = QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND ") +
                        gaming::StartPeriod.sql() + QStringLiteral(" <= ? AND ") +
                        gaming::Activity.sql() + QStringLiteral(" = ? ORDER BY ") +
                        gaming::StartPeriod.sql() + QStringLiteral(" DESC, rowid DESC LIMIT 1");
    const std::optional<QList<QSqlRecord>> filas =
        LeeFilas(sql, {kGamingRates, G().gPeriodo, actividad});
    if (!informa(filas.has_value(), ok) || filas->isEmpty())
        return QString();
    // The rate is given back as the number read from its trimmed field, so any text after the
    // number is dropped.
    return numeroInicial(gaming::Rate.cut(filas->first().value(0).toString()).trimmed()).toString();
}

bool CargaTasas() {
    ProgramState& g = G();
    bool ok = false;
    g.gTasaLoterias = TasaVigente(gaming::kLotteries, &ok);
    // The second rate is read only after the first read worked; a missing row is not a failure and
    // leaves that rate empty.
    g.gTasaHipicos = ok ? TasaVigente(gaming::kHorseRacing, &ok) : QString();
    // A rate that could not be read is not in force: no tax is worked out from a stale one.
    if (!ok) {
        g.gTasaLoterias.clear();
        g.gTasaHipicos.clear();
    }
    return ok;
}

QString campoDePartida(const QString& textoPartida, const Field& campo) {
    // Worked: a field starting at 1 is read from index 13 of the heading text, right after the
    // heading and its blank.
    return textoPartida.mid(campo.start - 1 + kAntesDeFuncion, campo.length);
}

QString DescPartidaPeriodo(const QString& tipPor, const QString& partida,
                           const QString& periodoInicio, bool* ok) {
    const Filas filas =
        filasPartida(tablaPorPeriodo(G().gPeriodo), partida,
                     tariff::RateCode.sql() + QStringLiteral(" = ?"), tipPor, ordenFechaDesc());
    if (!informa(filas.has_value(), ok))
        return QString();
    // Only an exact rate code matches, and every older row must also start in the period asked.
    return eligePorInicio(partida, *filas, periodoInicio, true);
}

QString DescPartidaTipos(const QString& tipos, const QString& partida, const QString& periodoInicio,
                         bool rectifica, bool* ok) {
    const Filas filas =
        filasDeLista(tablaPorPeriodo(periodoInicio), partida, listaVigente(tipos, rectifica));
    if (!informa(filas.has_value(), ok))
        return QString();
    return eligePorInicio(partida, *filas, periodoInicio, false);
}

QString DescPartidaPV(const QString& tipos, const QString& partida, const QString& periodoInicio,
                      const QString& clave, bool rectifica, bool* ok) {
    const Filas filas =
        filasDeLista(tablaPorPeriodo(periodoInicio), partida, listaVigente(tipos, rectifica));
    if (!informa(filas.has_value(), ok))
        return QString();
    return eligePorClave(partida, *filas, clave);
}

QString DescPartidaPV2019(const QString& tipos, const QString& partida,
                          const QString& /*periodoInicio*/, const QString& clave, bool* ok) {
    // Always kTariffFrom201910, and the list is used as given, with no amending list.
    const Filas filas = filasDeLista(kTariffFrom201910, partida, tipos);
    if (!informa(filas.has_value(), ok))
        return QString();
    return eligePorClave(partida, *filas, clave);
}

QString DescPartidaFecha(const QString& /*tipPor*/, const QString& partida, const QString& fecha,
                         bool* ok) {
    // Always kTariffBefore201910, whatever the period.
    return descPorFecha(kTariffBefore201910, partida, fecha, ok);
}

QString DescPartidaFecha2019(const QString& /*tipPor*/, const QString& partida,
                             const QString& fecha, bool* ok) {
    return descPorFecha(kTariffFrom201910, partida, fecha, ok);
}

QList<QPair<QString, QString>> ListaBancos(bool* ok) {
    using namespace qxparam;
    const QString sql = QStringLiteral("SELECT ") + banks::Code.sql() + QStringLiteral(", ") +
                        banks::Name.sql() +
                        QStringLiteral(" FROM PARAM WHERE Numero = ? AND trim(Argumento) <> '00' "
                                       "ORDER BY rowid");
    QList<QPair<QString, QString>> out;
    const std::optional<QList<QSqlRecord>> filas = LeeFilas(sql, {kBanks});
    if (!informa(filas.has_value(), ok))
        return out;
    for (const QSqlRecord& r : *filas)
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

} // namespace qx937
