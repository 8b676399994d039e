/*
 * Implements the utility interface with small string helpers. allDigits, monthIndex and fillChar
 * are shared by the RUC check, the period range and the padding methods. No method keeps any state
 * between calls.
 */
#include "utilitarios.h"

#include "messages.h"
#include "paths.h"

#include <QFileInfo>

namespace qx {

namespace {

// An empty string is not all digits, so an empty month or RUC is rejected.
bool allDigits(QStringView s) {
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "MM/YYYY" as year * 12 + month - 1, or -1 when it is not a month.
int monthIndex(const QString& mmYyyy) {
    // The size test runs first, so the index [2] is always in range.
    if (mmYyyy.size() != 7 || mmYyyy[2] != u'/')
        return -1;
    const QStringView mm = QStringView(mmYyyy).left(2);
    const QStringView yyyy = QStringView(mmYyyy).mid(3);
    if (!allDigits(mm) || !allDigits(yyyy))
        return -1;
    const int month = mm.toInt();
    if (month < 1 || month > 12)
        return -1;
    // For example, "03/2024" gives 2024 * 12 + 2 = 24290. Consecutive months differ by one, even
    // across a year.
    return yyyy.toInt() * 12 + month - 1;
}

QString fillChar(const QString& fill) {
    // Only the first character of `fill` is used, so "ab" pads with 'a'.
    return fill.isEmpty() ? QStringLiteral(" ") : fill.left(1);
}

} // namespace

bool UtilitariosKVR::ArchivoExiste(const QString& path) {
    // The path goes through toFsPath first. A directory gives false.
    return QFileInfo(toFsPath(path)).isFile();
}

// Expects at least ten digit characters. The length is not checked here. For example, "2010006660"
// gives 2*5 + 1*3 + 6*5 + 6*4 + 6*3 = 85; 85 % 11 = 8, and 11 - 8 = 3.
int UtilitariosKVR::rucCheckDigit(const QString& firstTen) {
    static constexpr int kWeights[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (firstTen[i].unicode() - u'0') * kWeights[i];
    const int r = 11 - sum % 11;
    // r lies in 1..11, so the result is always one digit.
    return r == 10 ? 0 : r == 11 ? 1 : r;
}

bool UtilitariosKVR::ValidaRuc(const QString& ruc) {
    if (ruc.size() != 11 || !allDigits(ruc))
        return false;
    static const QStringList kPrefixes = {QStringLiteral("10"), QStringLiteral("15"),
                                          QStringLiteral("16"), QStringLiteral("17"),
                                          QStringLiteral("20")};
    if (!kPrefixes.contains(ruc.left(2)))
        return false;
    // Compares the computed digit with the last character as a number. For example, kRuc
    // "20100066603" ends in 3 and passes.
    return rucCheckDigit(ruc.left(10)) == ruc[10].unicode() - u'0';
}

QString UtilitariosKVR::RellenaEspacios(const QString& text, int width) {
    return RellenaDerecha(text, width, QStringLiteral(" "));
}

bool UtilitariosKVR::ValidaTecla(int keyCode, int decimalFlag, int, int) {
    if (keyCode >= '0' && keyCode <= '9')
        return true;
    if (keyCode == 8)
        return true;
    // The two trailing parameters are ignored.
    return keyCode == '.' && decimalFlag == -1;
}

QString UtilitariosKVR::RellenaDerecha(const QString& text, int width, const QString& fill) {
    if (text.size() >= width)
        return text;
    // For example, ("7", 3, "0") gives "700", and RellenaIzquierda gives "007". A width at or
    // below the text's size, negative widths included, returns the text unchanged.
    return text + fillChar(fill).repeated(width - text.size());
}

QString UtilitariosKVR::RellenaIzquierda(const QString& text, int width, const QString& fill) {
    if (text.size() >= width)
        return text;
    return fillChar(fill).repeated(width - text.size()) + text;
}

void UtilitariosKVR::MuestraMensaje(const QString& message, const QString& caption, int kind, int,
                                    int) {
    // Any kind other than 1 or 4 shows no icon. The trailing two parameters are ignored.
    const int icon = kind == 1 ? mb::Exclamation : kind == 4 ? mb::Information : 0;
    MsgBox(message, mb::OKOnly | icon, caption);
}

bool UtilitariosKVR::PeriodoEnRango(const QString& period, const QString& lowerBound,
                                    const QDate& today) {
    const int p = monthIndex(period);
    const int lo = monthIndex(lowerBound);
    if (p < 0 || lo < 0 || !today.isValid())
        return false;
    // The upper bound is the month of `today`. When the lower bound comes after it, no period
    // passes.
    const int hi = today.year() * 12 + today.month() - 1;
    // For example, period "05/2024", bound "01/2024" and today in June 2024 give 24292 within
    // 24288..24293, so the result is true.
    return p >= lo && p <= hi;
}

bool UtilitariosKVR::PermiteOperar() {
    // Only checks that the file at iniFilePath() exists as a regular file.
    return QFileInfo(iniFilePath()).isFile();
}

} // namespace qx
