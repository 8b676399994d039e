#pragma once

#include <QString>

// The periods from which the form's rules and layouts change, compared as yyyymm text.
namespace qx937::periodo {

inline const QString k200901 = QStringLiteral("200901"); // weekly filing ends
inline const QString k201001 = QStringLiteral("201001"); // cigarette column, pisco block
inline const QString k201305 = QStringLiteral("201305"); // specific-appendix captions
inline const QString k201307 = QStringLiteral("201307");
inline const QString k201907 = QStringLiteral("201907"); // retail-price page ends
inline const QString k201910 = QStringLiteral("201910"); // the rules from 201910

} // namespace qx937::periodo
