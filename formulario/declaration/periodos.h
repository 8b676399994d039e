#pragma once

#include <QString>

// The periods from which the form's rules and layouts change, compared as yyyymm text.
namespace qx937::periodo {

inline const QString k200008 = QStringLiteral("200008"); // the 45 % row ends
inline const QString k200303 = QStringLiteral("200303"); // retail-price page begins
inline const QString k200307 = QStringLiteral("200307"); // the beer row ends
inline const QString k200901 = QStringLiteral("200901"); // weekly filing ends
inline const QString k201001 = QStringLiteral("201001"); // cigarette column, pisco block
inline const QString k201305 = QStringLiteral("201305"); // specific-appendix captions
inline const QString k201307 = QStringLiteral("201307");
inline const QString k201907 = QStringLiteral("201907"); // retail-price page ends
inline const QString k201910 = QStringLiteral("201910"); // the rules from 201910

// The same thresholds as the period box shows them, for the range checks.
inline const QString kDesde199907 = QStringLiteral("07/1999"); // lowest period accepted
inline const QString kDesde200008 = QStringLiteral("08/2000");
inline const QString kDesde200303 = QStringLiteral("03/2003");
inline const QString kDesde200307 = QStringLiteral("07/2003");

} // namespace qx937::periodo
