/*
 * Implements Field's position arithmetic and builds the catalogue of named fields. cut, sql and
 * put all turn the 1-based start into Qt's 0-based index (start - 1), so a field read in C++ with
 * cut and in SQL with substr selects the same characters, and put writes a value exactly where cut
 * reads it. catalogue lists each field once for every code that uses it, repeating the tariff,
 * place and month layouts across the codes that share them. The list is built on the first call
 * and kept in a function-local static.
 */
#include "paramcatalog.h"

namespace qxparam {

QString Field::cut(const QString& columnText) const {
    // start 1 becomes index 0; a row that ends before the field gives the empty text.
    const qsizetype from = start - 1;
    if (from >= columnText.size())
        return QStringLiteral("");
    // mid clips a length that runs past the end, so RateCode (start 102, length 2) cut from a
    // 102-character row yields one character.
    return length == kToEnd ? columnText.mid(from) : columnText.mid(from, length);
}

QString Field::cut(const QString& argumento, const QString& funcion) const {
    // Each field knows its own column, so callers can pass both texts of a row without choosing.
    return cut(column == Column::Argumento ? argumento : funcion);
}

QString Field::sql() const {
    const QString name =
        column == Column::Argumento ? QStringLiteral("Argumento") : QStringLiteral("Funcion");
    // For example, factors::Factor starts at 1 and runs to the end, so its expression is just
    // Funcion.
    if (wholeText())
        return name;
    // kinds::RateCodes gives substr(Funcion, 40); tariff::Rate gives substr(Funcion, 105, 7).
    if (length == kToEnd)
        return QStringLiteral("substr(%1, %2)").arg(name).arg(start);
    return QStringLiteral("substr(%1, %2, %3)").arg(name).arg(start).arg(length);
}

void Field::put(QString& row, const QString& value) const {
    const qsizetype from = start - 1;
    // Pads with blanks up to the character before the field, so writing ShortName (start 38) into
    // a 36-character row adds one blank.
    if (row.size() < from)
        row += QString(from - row.size(), QLatin1Char(' '));
    if (length == kToEnd) {
        // A to-the-end field drops whatever followed its start and takes the value whole, without
        // cutting it.
        row = row.left(from) + value;
        return;
    }
    // The value is cut to length and then padded: "AGROBANCO" becomes nine letters and three
    // blanks in a 12-wide field. row.mid keeps any text after the field.
    const QString text = value.left(length).leftJustified(length, QLatin1Char(' '));
    row = row.left(from) + text + row.mid(from + length);
}

const QList<NamedField>& catalogue() {
    static const QList<NamedField> kAll = [] {
        QList<NamedField> all = {
            {kBanks, QStringLiteral("Code"), banks::Code},
            {kBanks, QStringLiteral("Name"), banks::Name},
            {kBanks, QStringLiteral("ShortName"), banks::ShortName},
            {kBanks, QStringLiteral("Tail"), banks::Tail},
            {kDocumentTypes, QStringLiteral("Type"), doctypes::Type},
            {kDocumentTypes, QStringLiteral("NumberLength"), doctypes::NumberLength},
            {kDocumentTypes, QStringLiteral("LengthCheck"), doctypes::LengthCheck},
            {kRetailFactors, QStringLiteral("Heading"), factors::Heading},
            {kRetailFactors, QStringLiteral("StartDate"), factors::StartDate},
            {kRetailFactors, QStringLiteral("Factor"), factors::Factor},
            {kModuleVersion, QStringLiteral("Form"), version::Form},
            {kModuleVersion, QStringLiteral("Version"), version::Version},
            {kModuleVersion, QStringLiteral("ReleaseDate"), version::ReleaseDate},
            {kModuleVersion, QStringLiteral("DateBox"), version::DateBox},
            {kAppendixKinds, QStringLiteral("Kind"), kinds::Kind},
            {kAppendixKinds, QStringLiteral("Title"), kinds::Title},
            {kAppendixKinds, QStringLiteral("RateCodes"), kinds::RateCodes},
            {kGamingRates, QStringLiteral("Activity"), gaming::Activity},
            {kGamingRates, QStringLiteral("StartDate"), gaming::StartDate},
            {kGamingRates, QStringLiteral("Rate"), gaming::Rate},
            {kGamingRates, QStringLiteral("ShortCode"), gaming::ShortCode},
            {kGamingRates, QStringLiteral("Description"), gaming::Description},
            {kWeeksPerMonth, QStringLiteral("Year"), weeks::Year},
            {kSummaryList, QStringLiteral("Form"), summary::Form},
            {kSummaryList, QStringLiteral("Codes"), summary::Codes},
            {kTableDescriptors, QStringLiteral("TableName"), descriptors::TableName},
            {kTableDescriptors, QStringLiteral("Descriptor"), descriptors::Descriptor},
            {kHalfYearFactors, QStringLiteral("Period"), halfyear::Period},
            {kHalfYearFactors, QStringLiteral("Factor"), halfyear::Factor},
            {kDistricts, QStringLiteral("Name"), districts::Name},
            {kDistricts, QStringLiteral("Rest"), districts::Rest},
        };
        // Codes 894 and 400 share one tariff layout, so its ten fields are appended once for each
        // code.
        for (const QString& code : {kTariffBefore201910, kTariffFrom201910}) {
            all += {
                {code, QStringLiteral("Heading"), tariff::Heading},
                {code, QStringLiteral("StartDate"), tariff::StartDate},
                {code, QStringLiteral("Description"), tariff::Description},
                {code, QStringLiteral("EndDate"), tariff::EndDate},
                {code, QStringLiteral("RateCode"), tariff::RateCode},
                {code, QStringLiteral("Rate"), tariff::Rate},
                {code, QStringLiteral("Maximum"), tariff::Maximum},
                {code, QStringLiteral("BaseBox"), tariff::BaseBox},
                {code, QStringLiteral("TaxBox"), tariff::TaxBox},
                {code, QStringLiteral("Weekly"), tariff::Weekly},
            };
        }
        // Departments and provinces share the places layout, Name and Groups.
        for (const QString& code : {kDepartments, kProvinces}) {
            all += {{code, QStringLiteral("Name"), places::Name},
                    {code, QStringLiteral("Groups"), places::Groups}};
        }
        // weeks::month(m) starts at 2m-1, so Month1 reads position 1 and Month12 position 23.
        for (int m = 1; m <= 12; ++m)
            all.append({kWeeksPerMonth, QStringLiteral("Month%1").arg(m), weeks::month(m)});
        return all;
    }();
    return kAll;
}

} // namespace qxparam
