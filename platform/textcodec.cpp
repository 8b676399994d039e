/*
 * Converts between Windows-1252 bytes and QString, and reads and writes text files line by line in
 * that encoding. Bytes 0x80..0x9F go through a 32-entry table. Every other byte stands for the
 * code point of the same value, and the encoder does the same in reverse.
 */
#include "textcodec.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace qx {

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

QString fromCp1252(QByteArrayView bytes) {
    // Filled in place: parameter files run to many thousands of lines.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // A byte outside 0x80..0x9F, or one whose table entry is 0, becomes its own value. For
        // example, 0xE9 gives U+00E9 and 0x81 gives U+0081.
        const char16_t u = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : 0;
        *to++ = QChar(u ? u : b);
    }
    return out;
}

QByteArray toCp1252(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // ASCII and U+00A0..U+00FF map back to the same byte. Anything else is looked up in the
        // table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        // A linear search over the 32 table entries. A character found nowhere stays '?'.
        for (std::size_t i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] == u && u != 0) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

std::optional<QStringList> readCp1252Lines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList lines;
    qsizetype start = 0;
    // A last line without a newline is still taken. A final newline adds no empty line, and an
    // empty file gives an empty list.
    while (start < all.size()) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        qsizetype stop = end;
        // Only one CR right before the LF is dropped, so "a\r\r\n" reads as "a\r".
        if (stop > start && all.at(stop - 1) == '\r')
            --stop;
        lines.append(fromCp1252(QByteArrayView(all).sliced(start, stop - start)));
        start = end + 1;
    }
    return lines;
}

bool writeCp1252Lines(const QString& path, const QStringList& lines) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& line : lines) {
        f.write(toCp1252(line));
        // Every line ends in CR LF, the last one included.
        f.write("\r\n", 2);
    }
    // QSaveFile replaces the target only when commit succeeds, and a failed write makes commit
    // fail. Until then the old file stays as it was.
    return f.commit();
}

} // namespace qx
