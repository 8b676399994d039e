#pragma once

#include <QList>
#include <QString>

// The layouts of the coded parameter table PARAM, defined once for every program.
//
// PARAM has four text columns: Numero (the three-digit code of the row), Argumento (the row's
// key within its code), Funcion (its value) and Correl_Param (a three-digit counter, or empty).
// Inside Argumento and Funcion each field stands at a fixed character position, padded with
// blanks on the right. A row's text may end before its last field; a field past the end of
// the text reads as the empty text.
//
// Reading a field:
//     using namespace qxparam;
//     const QString rateCode = tariff::RateCode.cut(funcion);             // "02"
//     const QString weeks = weeks::month(12).cut(funcion);                // "5"
//     const QString desc = tariff::Description.first(40).cut(funcion);    // first 40 characters
// Selecting rows in SQL (the expression names only the column and constant positions):
//     "SELECT ... FROM PARAM WHERE Numero = ? AND " + tariff::StartPeriod.sql() + " <= ?"
// Writing a row:
//     QString funcion;
//     banks::Name.put(funcion, name);         // blank padded to its width, cut when longer
//     banks::ShortName.put(funcion, shortName);
//
// Positions are 1-based character positions, as SQL substr counts them. Fields are returned
// as they stand, blanks included; callers trim where they read a number or a name.
namespace qxparam {

enum class Column { Argumento, Funcion };

struct Field {
    static constexpr int kToEnd = -1;

    Column column;
    int start;           // 1-based position of the first character
    int length = kToEnd; // characters, or kToEnd for "from start to the end of the text"

    // The field cut out of the text of its column; empty when the text ends before start.
    QString cut(const QString& columnText) const;
    // The same, given both texts of a row (the field picks its own column).
    QString cut(const QString& argumento, const QString& funcion) const;
    // SQL expression over the PARAM column: "substr(Funcion, 102, 2)"; the bare column
    // name for a field that covers the whole text.
    QString sql() const;
    // Writes value at the field's place in row: the row is padded with blanks up to the
    // field, the value is padded to the field's width or cut to it. A field that runs to
    // the end takes the whole value and ends the row.
    void put(QString& row, const QString& value) const;

    // The field read with a shorter or longer width from the same start (readers that take
    // only the first 40 characters of a description, for instance).
    constexpr Field first(int n) const { return Field{column, start, n}; }
    constexpr bool wholeText() const { return start == 1 && length == kToEnd; }
};

// Codes of the rows (Numero).
inline const QString kBanks = QStringLiteral("004");
inline const QString kDocumentTypes = QStringLiteral("044");
inline const QString kTariffBefore201910 = QStringLiteral("894");
inline const QString kTariffFrom201910 = QStringLiteral("400");
inline const QString kRetailFactors = QStringLiteral("815");
inline const QString kModuleVersion = QStringLiteral("856");
inline const QString kAppendixKinds = QStringLiteral("893");
inline const QString kGamingRates = QStringLiteral("970");
inline const QString kWeeksPerMonth = QStringLiteral("973");
inline const QString kSummaryList = QStringLiteral("981");
inline const QString kTableDescriptors = QStringLiteral("996");
inline const QString kHalfYearFactors = QStringLiteral("933");
inline const QString kDepartments = QStringLiteral("030");
inline const QString kProvinces = QStringLiteral("031");
inline const QString kDistricts = QStringLiteral("001");

// 004 banks. The trimmed code "00" is no bank.
namespace banks {
inline constexpr Field Code{Column::Argumento, 1, 2};
inline constexpr Field Name{Column::Funcion, 1, 36};
inline constexpr Field ShortName{Column::Funcion, 38, 12};
inline constexpr Field Tail{Column::Funcion, 50, 12}; // further values, read by nobody
} // namespace banks

// 044 identity-document types ("6" is the RUC); written by the host.
namespace doctypes {
inline constexpr Field Type{Column::Argumento, 1};
inline constexpr Field NumberLength{Column::Funcion, 46, 2}; // digits, "11"
inline constexpr Field LengthCheck{Column::Funcion, 130, 1}; // "1": enforce NumberLength
} // namespace doctypes

// 894 (periods before 201910) and 400 (periods from 201910): tariff headings.
namespace tariff {
inline const QString kFirstPeriodOf400 = QStringLiteral("201910");
inline constexpr Field Heading{Column::Argumento, 1, 12};     // 12 digits, cod_partida
inline constexpr Field StartDate{Column::Argumento, 13, 8};   // yyyymmdd, fec_vigencia
inline constexpr Field StartPeriod{Column::Argumento, 13, 6}; // yyyymm
inline constexpr Field Description{Column::Funcion, 1, 91};
inline constexpr Field EndDate{Column::Funcion, 93, 8};   // yyyymmdd, blank: no end
inline constexpr Field EndPeriod{Column::Funcion, 93, 6}; // yyyymm
inline constexpr Field RateCode{Column::Funcion, 102, 2}; // tip_por
// Rate as a decimal fraction, or the fixed amount per unit, or the lowest amount allowed.
inline constexpr Field Rate{Column::Funcion, 105, 7};
inline constexpr Field Maximum{Column::Funcion, 112, 7}; // highest amount; blank: none
inline constexpr Field BaseBox{Column::Funcion, 119, 3};
inline constexpr Field TaxBox{Column::Funcion, 123, 3};
inline constexpr Field Weekly{Column::Funcion, 127, 1}; // "1" offered in weekly declarations

// Headings whose validity may end, which the checks of a declaration watch from period
// 201001: the key of the heading's row (Argumento: heading and start date) and the appendix
// kind its lines are declared under.
struct WatchedHeading {
    const char* key;
    int kind;
};
inline constexpr WatchedHeading kWatchedFrom201001[] = {
    {"27101113409520080401", 1}, {"27101113509720080401", 1}, {"27101119009520080401", 1},
    {"27101119009720080401", 1}, {"27101120009520080401", 1}, {"27101120009720080401", 1},
    {"27101120008420081201", 1}, {"27101120009020081201", 1}, {"27101119008420081201", 1},
    {"27101119009020081201", 1}, {"27101113208420081201", 1}, {"27101113309020081201", 1},
    {"27101921100020081201", 1}, {"27101921900020081201", 1}, {"27101921200020090305", 1},
    {"27101921300020090305", 1}, {"27101921400020090305", 1}, {"22072000000020001001", 2},
    {"22072000000020010515", 2}, {"24022010000020040207", 4}, {"24022020000020040207", 4},
};
} // namespace tariff

// 815 retail-price factors.
namespace factors {
inline constexpr Field Heading{Column::Argumento, 1, 12};
inline constexpr Field StartDate{Column::Argumento, 13, 8};
inline constexpr Field StartPeriod{Column::Argumento, 13, 6};
inline constexpr Field Factor{Column::Funcion, 1}; // decimal text, read trimmed
} // namespace factors

// 856 version of the declaration module, one row per form.
namespace version {
inline constexpr Field Form{Column::Argumento, 1};
inline constexpr Field Version{Column::Funcion, 1, 3};      // "5.7"
inline constexpr Field ReleaseDate{Column::Funcion, 5, 10}; // dd/mm/yyyy
inline constexpr Field DateBox{Column::Funcion, 20, 3};     // box that records it; blank: none
} // namespace version

// 893 appendix kinds "1" to "4".
namespace kinds {
inline constexpr Field Kind{Column::Argumento, 1};
inline constexpr Field Title{Column::Funcion, 1, 39};
inline constexpr Field RateCodes{Column::Funcion, 40}; // two-digit codes, one blank apart
} // namespace kinds

// 970 rates of games of chance and horse racing.
namespace gaming {
inline const QString kLotteries = QStringLiteral("020702");
inline const QString kHorseRacing = QStringLiteral("020704");
inline constexpr Field Activity{Column::Argumento, 1, 6};
inline constexpr Field StartDate{Column::Argumento, 8, 8};
inline constexpr Field StartPeriod{Column::Argumento, 8, 6};
inline constexpr Field Rate{Column::Funcion, 2, 6};      // decimal fraction, read trimmed
inline constexpr Field ShortCode{Column::Funcion, 8, 6}; // "ZEQLOT"; read by nobody
inline constexpr Field Description{Column::Funcion, 15}; // read by nobody
} // namespace gaming

// 973 weeks of each month, one row per year.
namespace weeks {
inline constexpr Field Year{Column::Argumento, 1};
// The number of weeks (a digit) of month 1..12.
constexpr Field month(int m) {
    return Field{Column::Funcion, 2 * m - 1, 1};
}
} // namespace weeks

// 981 the codes covered by the parameter summary of a form.
namespace summary {
inline constexpr Field Form{Column::Argumento, 1, 4};
inline constexpr Field Codes{Column::Funcion, 1}; // three digits each, one blank apart
} // namespace summary

// Codes written by the updater and read by no program.
namespace descriptors { // 996
inline constexpr Field TableName{Column::Funcion, 1, 15};
inline constexpr Field Descriptor{Column::Funcion, 16, 10};
} // namespace descriptors
namespace halfyear { // 933
inline constexpr Field Period{Column::Argumento, 1};
inline constexpr Field Factor{Column::Funcion, 1};
} // namespace halfyear
namespace places { // 030 departments and 031 provinces
inline constexpr Field Name{Column::Funcion, 1, 26};
inline constexpr Field Groups{Column::Funcion, 27, 21};
} // namespace places
namespace districts { // 001
inline constexpr Field Name{Column::Funcion, 1, 31};
inline constexpr Field Rest{Column::Funcion, 32, 49};
} // namespace districts

// Every catalogued field by code and name, for tools and checks that walk the layouts.
struct NamedField {
    QString code;
    QString name;
    Field field;
};
const QList<NamedField>& catalogue();

} // namespace qxparam
