#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace qx {

enum class Rounding {
    HalfEven,         // banker's rounding
    HalfAwayFromZero, // what printed formats do
    TowardZero,       // drops the fraction
    Floor,            // toward minus infinity
};

// Exact decimal for money, quantities and rates: a 128-bit integer of billionths.
// Products and quotients go through 256-bit intermediates, so they are exact before
// the one rounding they ask for. Operations that would not fit set the overflow flag
// of the result instead of wrapping.
class Decimal {
public:
    static constexpr int kScale = 9;
    using Raw = __int128;

    constexpr Decimal() = default;
    constexpr Decimal(int v)
        : raw_(static_cast<Raw>(v) * kUnit) {}
    constexpr Decimal(long long v)
        : raw_(static_cast<Raw>(v) * kUnit) {}
    static constexpr Decimal fromRaw(Raw raw) {
        Decimal d;
        d.raw_ = raw;
        return d;
    }

    // A plain numeral: optional leading "-", digits, optional "." and decimals (at least
    // one digit in all, blanks around allowed). Decimals beyond nine are rounded half to even.
    static std::optional<Decimal> parse(QStringView text);

    // Plain numeral with the decimals the value needs ("12.5", "-3", "0.1").
    QString toString() const;
    // Plain numeral with exactly `decimals` decimals, rounded half away from zero.
    QString toString(int decimals) const;

    Decimal rounded(int decimals, Rounding mode) const;
    // Whole part after rounding; clamps to the 64-bit range.
    long long toLongLong(Rounding mode = Rounding::HalfEven) const;
    double toDouble() const;

    Raw raw() const { return raw_; }
    bool overflowed() const { return overflow_; }
    bool isZero() const { return raw_ == 0; }
    bool isNegative() const { return raw_ < 0; }
    Decimal abs() const { return raw_ < 0 ? -*this : *this; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // Exact product rounded half to even to nine decimals.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Quotient rounded half to even to nine decimals; division by zero overflows.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    static Decimal divide(const Decimal& a, const Decimal& b, int decimals, Rounding mode);

    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.raw_ == b.raw_; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.raw_ <=> b.raw_;
    }

private:
    static constexpr Raw kUnit = 1'000'000'000;
    Raw raw_ = 0;
    bool overflow_ = false;
};

// Formats a value with a display mask of '#', '0', ',' and '.' between literal text,
// such as "###,###,###,##0" or "(###,###,###,##0)" or "#,##0.00": '0' forces a digit,
// ',' groups thousands, the decimals are rounded half away from zero and a negative
// value gets a leading "-".
QString formatMask(const Decimal& value, QStringView mask);

} // namespace qx
