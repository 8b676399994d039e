/*
 * Converts a box's text into a number and back. numeroDeTexto strips blanks and an outer sign or
 * parentheses, then numeral checks the grouping commas and hands the comma-free text to
 * qx::Decimal::parse. textoMonto formats through the two masks. formaTexto and valeTexto build on
 * numeroDeTexto, and valeTexto falls back to a digit prefix when the text is not numeric.
 */
#include "boxvalue.h"

namespace qx937 {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Digits with commas between them, then an optional "." and decimals; at least one digit.
std::optional<qx::Decimal> numeral(QStringView t) {
    QString plain;
    plain.reserve(t.size());
    qsizetype i = 0;
    // Commas are checked only before the "."; from the point on, the rest is copied unchanged and
    // left to Decimal::parse, so "1,234.5" becomes "1234.5".
    for (; i < t.size() && t[i] != u'.'; ++i) {
        if (isDigit(t[i])) {
            plain += t[i];
        } else if (t[i] == u',') {
            // a grouping comma stands between two digits
            if (i == 0 || !isDigit(t[i - 1]) || i + 1 >= t.size() || !isDigit(t[i + 1]))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    for (; i < t.size(); ++i)
        plain += t[i];
    return qx::Decimal::parse(plain);
}

} // namespace

std::optional<qx::Decimal> numeroDeTexto(QStringView texto) {
    QStringView t = texto.trimmed();
    // "(1,234)" reads -1234; a sign inside the parentheses, as in "(-5)", makes numeral fail
    // because "-" is neither a digit nor a comma.
    if (t.size() >= 2 && t.front() == u'(' && t.back() == u')') {
        const auto n = numeral(t.mid(1, t.size() - 2));
        if (!n)
            return std::nullopt;
        return -*n;
    }
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    const auto n = numeral(t);
    if (!n)
        return std::nullopt;
    return negative ? -*n : *n;
}

QString textoMonto(const qx::Decimal& valor) {
    if (valor.isNegative())
        return qx::formatMask(valor.abs(), kMascaraNegativo);
    return qx::formatMask(valor, kMascaraMonto);
}

QString formaTexto(QStringView texto) {
    const auto n = numeroDeTexto(texto);
    return n ? textoMonto(*n) : QString();
}

qx::Decimal valeTexto(QStringView texto, bool deduccion) {
    const QStringView t = texto.trimmed();
    if (t.isEmpty())
        return qx::Decimal();
    qx::Decimal v;
    if (const auto n = numeroDeTexto(t)) {
        v = n->rounded(0, qx::Rounding::HalfAwayFromZero);
    } else {
        // leading sign and digits of a text that is no number ("12abc" reads 12)
        qsizetype end = t.front() == u'-' ? 1 : 0;
        while (end < t.size() && isDigit(t[end]))
            ++end;
        v = qx::Decimal::parse(t.left(end)).value_or(qx::Decimal());
    }
    return deduccion ? v.abs() : v;
}

} // namespace qx937
