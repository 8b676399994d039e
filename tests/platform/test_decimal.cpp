/*
 * Tests the fixed-point Decimal. parse accepts only plain numerals and holds at most nine
 * decimals. rounded() applies four rounding modes. Arithmetic results are held to nine decimals,
 * and overflow is flagged. formatMask renders numeric display masks. The helper D parses a literal
 * and records a failure in the current test if it does not parse.
 */
#include "decimal.h"

#include <gtest/gtest.h>

using qx::Decimal;
using qx::Rounding;

namespace {

// Returns a default Decimal on failure, so the calling test goes on after the failure is recorded.
Decimal D(const char* s) {
    const auto d = Decimal::parse(QString::fromLatin1(s));
    EXPECT_TRUE(d.has_value()) << s;
    return d.value_or(Decimal());
}

} // namespace

TEST(Decimal, ParsesPlainNumeralsOnly) {
    struct Case {
        const char* text;
        const char* plain; // nullptr: refused
    } cases[] = {
        {"0", "0"},
        {"-12.50", "-12.5"},
        {" 7 ", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"0.000000001", "0.000000001"},
        {"1,000", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"1e3", nullptr},
        {"--1", nullptr},
        {"1.2.3", nullptr},
        {"+1", nullptr},
        {"0.1234567895", "0.12345679"},
        {"0.1234567885", "0.123456788"}, // beyond nine decimals: half to even
    };
    // Spaces around the number and a bare leading or trailing point are accepted; grouping commas,
    // exponents, a leading plus, a lone sign and repeated signs or points are refused.
    for (const Case& c : cases) {
        const auto d = Decimal::parse(QString::fromLatin1(c.text));
        if (!c.plain) {
            EXPECT_FALSE(d.has_value()) << c.text;
            continue;
        }
        // Worked: in 0.1234567895 the tenth digit 5 ties and the ninth digit 9 is odd, so it
        // rounds up to 0.12345679; in 0.1234567885 the ninth digit 8 is even, so it stays.
        ASSERT_TRUE(d.has_value()) << c.text;
        // toString drops trailing zeros, so "-12.50" reads back as "-12.5" and "5." as "5".
        EXPECT_EQ(d->toString().toStdString(), c.plain) << c.text;
    }
}

TEST(Decimal, RoundsHalvesByMode) {
    struct Case {
        const char* value;
        int decimals;
        const char* halfEven;
        const char* halfAway;
        const char* towardZero;
        const char* floor;
    } cases[] = {
        {"0.5", 0, "0", "1", "0", "0"},
        {"1.5", 0, "2", "2", "1", "1"},
        {"2.5", 0, "2", "3", "2", "2"},
        {"-0.5", 0, "0", "-1", "0", "-1"},
        {"-2.5", 0, "-2", "-3", "-2", "-3"},
        {"998.5", 0, "998", "999", "998", "998"},
        {"999.49", 0, "999", "999", "999", "999"},
        {"0.125", 2, "0.12", "0.13", "0.12", "0.12"},
        {"0.135", 2, "0.14", "0.14", "0.13", "0.13"},
        {"-1.005", 2, "-1", "-1.01", "-1", "-1.01"},
        {"2.51", 0, "3", "3", "2", "2"},
    };
    // Worked: -1.005 to two places is a tie; half-even keeps the even 0, giving -1; half-away
    // gives -1.01; toward zero gives -1; floor goes down to -1.01.
    for (const Case& c : cases) {
        const Decimal v = D(c.value);
        EXPECT_EQ(v.rounded(c.decimals, Rounding::HalfEven).toString().toStdString(), c.halfEven)
            << c.value;
        EXPECT_EQ(v.rounded(c.decimals, Rounding::HalfAwayFromZero).toString().toStdString(),
                  c.halfAway)
            << c.value;
        EXPECT_EQ(v.rounded(c.decimals, Rounding::TowardZero).toString().toStdString(),
                  c.towardZero)
            << c.value;
        EXPECT_EQ(v.rounded(c.decimals, Rounding::Floor).toString().toStdString(), c.floor)
            << c.value;
    }
}

TEST(Decimal, ArithmeticIsExact) {
    // The sum is exactly 0.3, not a binary floating-point approximation.
    EXPECT_EQ((D("0.1") + D("0.2")).toString(), QStringLiteral("0.3"));
    EXPECT_EQ((D("1234567.891") * D("0.10")).toString(), QStringLiteral("123456.7891"));
    // Plain division keeps nine decimals; divide takes the number of places and the rounding mode.
    EXPECT_EQ((D("10") / D("3")).toString(), QStringLiteral("3.333333333"));
    EXPECT_EQ(Decimal::divide(D("2"), D("3"), 2, Rounding::HalfAwayFromZero).toString(),
              QStringLiteral("0.67"));
    EXPECT_EQ((D("-7.5") * D("2")).toString(), QStringLiteral("-15"));
    // A product that ties at the ninth decimal goes to the even digit, either sign.
    EXPECT_EQ((D("1234.567891225") * D("0.1")).toString().toStdString(), "123.456789122");
    EXPECT_EQ((D("0.000000003") * D("0.5")).toString().toStdString(), "0.000000002");
    // -0.0000000025 becomes -0.000000002, the even digit, so the sign does not change the tie
    // rule.
    EXPECT_EQ((D("-0.000000005") * D("0.5")).toString().toStdString(), "-0.000000002");
    // A large amount by a rate still fits: the product goes through 256 bits.
    EXPECT_EQ((D("999999999999999") * D("1000000.5")).toString(),
              QStringLiteral("1000000499999998999999.5"));
    EXPECT_FALSE((D("999999999999999") * D("1000000.5")).overflowed());
    // Division by zero is reported through overflowed() rather than by failing, as is a product
    // too large to hold.
    EXPECT_TRUE((D("1") / Decimal(0)).overflowed());
    EXPECT_TRUE((D("100000000000000000000") * D("100000000000000000000")).overflowed());
    EXPECT_LT(D("998.5"), D("999"));
    // Equality ignores trailing zeros.
    EXPECT_EQ(D("1.50"), D("1.5"));
}

TEST(Decimal, FormatsDisplayMasks) {
    struct Case {
        const char* value;
        const char* mask;
        const char* text;
    } cases[] = {
        {"0", "###,###,###,##0", "0"},
        {"1234567", "###,###,###,##0", "1,234,567"},
        {"1234567.5", "###,###,###,##0", "1,234,568"},
        {"-1234", "###,###,###,##0", "-1,234"},
        {"1234", "(###,###,###,##0)", "(1,234)"},
        {"123456789012", "###,###,###,##0", "123,456,789,012"},
        {"1234.5", "#,##0.00", "1,234.50"},
        {"0.125", "0.00", "0.13"},
        {"12", "###########0", "12"},
        {"0", "#", ""},
        {"7", "000", "007"},
        {"8", "0#", "08"},
        {"12", "0#", "12"},
        {"5", "#0#", "05"},
        {"1234", "0,###", "1,234"},
        {"5", "0,###", "0,005"},
    };
    // # prints a digit only where it is significant, 0 always prints one, commas group by three
    // and text around the digits is copied; so "#" on zero prints nothing, "0,###" on 5 gives
    // "0,005", and 1234567.5 with no decimals rounds up to 1,234,568.
    for (const Case& c : cases)
        EXPECT_EQ(qx::formatMask(D(c.value), QString::fromLatin1(c.mask)).toStdString(), c.text)
            << c.value << " " << c.mask;
}
