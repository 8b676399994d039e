/*
 * Computes the check values kept with stored declarations: columnText fixes each column's text,
 * half hashes a run of those texts into three digits, and CalculaCNumero puts a key half and a
 * data half together. SumaParam sums codes and counters read from PARAM, and two chained
 * modulus-11 digits make the verification code that ValidaVerificacion compares with what was
 * typed.
 */
#include "checkcodes.h"

#include "paramcatalog.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace qxcheck {

namespace {

// The end is clamped to the row's size; an empty range hashes the empty text, leaves h = 7 and
// gives "007".
QString half(const QVariantList& row, qsizetype from, qsizetype to) {
    QStringList texts;
    for (qsizetype i = from; i < to && i < row.size(); ++i)
        texts.append(columnText(row[i]));
    const QByteArray bytes = texts.join(QLatin1Char('|')).toUtf8();
    quint64 h = 7;
    for (char c : bytes)
        h = (h * 31 + static_cast<unsigned char>(c) + 1) % 1000003;
    return QStringLiteral("%1").arg(h % 1000, 3, 10, QLatin1Char('0'));
}

QString numberText(double v) {
    // Fifteen significant digits, so 0.1 gives ".1"; exponent forms such as "1e-05" do not start
    // with "0." and stay as they are.
    QString s = QString::number(v, 'g', 15);
    if (s.startsWith(QStringLiteral("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QStringLiteral("-0.")))
        s.remove(1, 1);
    return s;
}

} // namespace

QString columnText(const QVariant& value) {
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QDateTime:
        return value.toDateTime().date().toString(QStringLiteral("yyyyMMdd"));
    case QMetaType::QString:
        return value.toString().trimmed();
    default:
        return QString();
    }
}

QString CalculaCNumero(const QVariantList& row, int n) {
    // With an empty row both ranges are empty and the value is "007007".
    return half(row, 0, n) + half(row, n, row.size() - 1);
}

QString CalculaCNumero(const QSqlRecord& row, int n) {
    QVariantList values;
    for (int i = 0; i < row.count(); ++i)
        values.append(row.value(i));
    return CalculaCNumero(values, n);
}

QStringList codigosDeLista(const QString& funcion) {
    const QString list = funcion.trimmed();
    if (list.isEmpty())
        return {};
    // Worked: 11 characters give 12/4 - 1 = 2, so 3 slots; 5 give 0.5, rounded to 0, so 1 slot; 9
    // give 1.5, rounded to 2, so 3 slots, the last holding one character.
    const double slotCount = std::nearbyint((list.size() + 1) / 4.0 - 1) + 1; // halves to even
    QStringList codes;
    for (int k = 0; k < static_cast<int>(slotCount); ++k)
        codes.append(list.mid(4 * k, 3));
    return codes;
}

qx::Decimal SumaParam(qx::Database& db, const QString& formulario) {
    const QVariant funcion =
        db.scalar(QStringLiteral("SELECT Funcion FROM PARAM WHERE Numero = ? AND ") +
                      qxparam::summary::Form.sql() + QStringLiteral(" = ? ORDER BY rowid"),
                  {qxparam::kSummaryList, formulario});
    qx::Decimal sum;
    // Without a list row no code is listed and the sum is 0; a code listed twice is added twice.
    for (const QString& code : codigosDeLista(funcion.toString())) {
        sum += qx::Decimal::parse(code).value_or(qx::Decimal());
        QSqlQuery q = db.select(
            QStringLiteral("SELECT Correl_Param FROM PARAM WHERE Numero = ? ORDER BY rowid"),
            {code});
        while (q.next())
            sum += qx::Decimal::parse(q.value(0).toString().trimmed()).value_or(qx::Decimal());
    }
    return sum;
}

QString DigitoVerificador(const QString& text) {
    const QString kept = text.left(17).trimmed();
    if (kept.isEmpty())
        return QString();
    int sum = 0;
    int weight = 2;
    // Weights run 2 to 7 from the rightmost character; a non-digit adds nothing but still uses up
    // its weight. Worked: "12" gives 2*2 + 1*3 = 7, d = 4, result "124".
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        const QChar c = kept[i];
        if (c >= u'0' && c <= u'9')
            sum += (c.unicode() - u'0') * weight;
        weight = weight == 7 ? 2 : weight + 1;
    }
    const int d = 11 - sum % 11;
    return kept + QString::number(d == 11 ? 1 : d == 10 ? 0 : d);
}

QString CodigoVerificacion(const QString& control, const QString& orden) {
    // The ninth character of the checked text, which is the check digit only when control is eight
    // characters with no outer blanks; then control, the eight order digits and this digit make
    // exactly the 17 characters DigitoVerificador keeps.
    const QString first = DigitoVerificador(control).mid(8, 1);
    const QString second = DigitoVerificador(control + orden + first).right(1);
    return first + second;
}

bool OrdenValido(const QString& orden) {
    return orden.size() == 8 &&
           std::all_of(orden.begin(), orden.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ValidaVerificacion(const QString& control, const QString& orden, const QString& typed) {
    return OrdenValido(orden) && typed == CodigoVerificacion(control, orden);
}

} // namespace qxcheck
