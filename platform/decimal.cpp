/*
 * Implements fixed-point decimal arithmetic on a signed 128-bit raw value that counts units of
 * 1/kUnit, with kUnit behaving as 10^kScale. Products and quotients are formed exactly in 256 bits
 * by mul and divmod, then rounded by roundQuotient and narrowed by signedOf. Any result that does
 * not fit becomes overflowValue(). Every operator carries the overflow flag of its operands
 * forward. parse, toString and formatMask convert between text and values.
 */
#include "decimal.h"

#include <cmath>
#include <limits>

namespace qx {

namespace {

using U128 = unsigned __int128;
using Raw = Decimal::Raw;

// The largest signed 128-bit value; signedOf rejects magnitudes above it, so the most negative raw
// value is never produced.
constexpr Raw kMax = static_cast<Raw>(~U128(0) >> 1);

constexpr U128 pow10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// 256-bit unsigned, four 64-bit words, least significant first.
struct U256 {
    uint64_t w[4] = {0, 0, 0, 0};
};

// Schoolbook product of 64-bit halves. mid sums three values below 2^64 each, so it cannot
// overflow 128 bits. Its carry goes into high, and high's carry into the top word.
U256 mul(U128 a, U128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const U128 p00 = U128(a0) * b0, p01 = U128(a0) * b1, p10 = U128(a1) * b0, p11 = U128(a1) * b1;
    U256 r;
    r.w[0] = static_cast<uint64_t>(p00);
    U128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
    r.w[1] = static_cast<uint64_t>(mid);
    U128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
    r.w[2] = static_cast<uint64_t>(high);
    r.w[3] = static_cast<uint64_t>((high >> 64) + (p11 >> 64));
    return r;
}

// n / d and n % d by shift and subtract; d is not zero.
void divmod(const U256& n, U128 d, U256& q, U128& rem) {
    q = U256();
    U128 r = 0;
    // Restoring division one bit at a time from the top. If r's top bit was set before the shift,
    // the shifted value exceeds 2^128 and so d; the subtraction is done anyway, and unsigned
    // wraparound leaves the true remainder.
    for (int bit = 255; bit >= 0; --bit) {
        const bool top = (r >> 127) != 0;
        r = (r << 1) | ((n.w[bit / 64] >> (bit % 64)) & 1u);
        if (top || r >= d) {
            r -= d;
            q.w[bit / 64] |= uint64_t(1) << (bit % 64);
        }
    }
    rem = r;
}

bool fits128(const U256& v) {
    return v.w[2] == 0 && v.w[3] == 0;
}

U128 low128(const U256& v) {
    return (U128(v.w[1]) << 64) | v.w[0];
}

// Rounds the magnitude q + rem/d in the given mode; negative tells the sign of the value.
U128 roundQuotient(U128 q, U128 rem, U128 d, bool negative, Rounding mode) {
    if (rem == 0)
        return q;
    switch (mode) {
    case Rounding::TowardZero:
        return q;
    case Rounding::Floor:
        // On a magnitude, rounding a negative value down means adding one: -2.5 becomes -3.
        return negative ? q + 1 : q;
    case Rounding::HalfAwayFromZero:
        // rem is compared with d - rem rather than doubling rem, which could overflow. For q=2,
        // rem=5, d=10 this gives 3.
        return (rem >= d - rem) ? q + 1 : q;
    case Rounding::HalfEven:
        // Ties go to the even quotient: q=2, rem=5, d=10 stays 2; q=3 becomes 4.
        if (rem > d - rem)
            return q + 1;
        if (rem == d - rem)
            return (q & 1) ? q + 1 : q;
        return q;
    }
    return q;
}

U128 magnitude(Raw v) {
    // Subtracting in unsigned 128 bits avoids the signed overflow that negating the most negative
    // value would cause.
    return v < 0 ? U128(0) - U128(v) : U128(v);
}

// Signed result from a magnitude, or nullopt when it does not fit.
std::optional<Raw> signedOf(U128 mag, bool negative) {
    if (mag > U128(kMax))
        return std::nullopt;
    return negative ? -static_cast<Raw>(mag) : static_cast<Raw>(mag);
}

Decimal overflowValue() {
    // 0 divided by 0 takes divide's zero-divisor branch, so the result is zero with the overflow
    // flag set.
    return Decimal::fromRaw(0) / Decimal(0);
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    // Only one leading minus is accepted; a plus sign or a second dot counts as a non-digit and
    // fails.
    if (text.startsWith(u'-')) {
        negative = true;
        text = text.mid(1);
    }
    U128 intPart = 0;
    U128 frac = 0;
    int fracDigits = 0;
    int digits = 0;
    bool dot = false;
    bool roundUp = false;
    bool sticky = false;
    int firstDropped = -1;
    for (QChar c : text) {
        if (c == u'.' && !dot) {
            dot = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - u'0';
        ++digits;
        if (!dot) {
            // The guard keeps intPart * kUnit plus a full fraction and a round-up within kMax, so
            // the sum below cannot overflow.
            if (intPart > (U128(kMax) / kUnit - 9) / 10)
                return std::nullopt;
            intPart = intPart * 10 + d;
        } else if (fracDigits < kScale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (firstDropped < 0) {
            firstDropped = d;
        } else if (d != 0) {
            sticky = true;
        }
    }
    // "", "-" and "." have no digits and fail.
    if (digits == 0)
        return std::nullopt;
    frac *= pow10(kScale - fracDigits);
    U128 mag = intPart * kUnit + frac;
    // Half-even on the first dropped digit: above 5 rounds up, and exactly 5 with nothing after it
    // rounds up only when the last kept digit is odd, which mag & 1 shows.
    if (firstDropped > 5 || (firstDropped == 5 && (sticky || (mag & 1))))
        roundUp = true;
    if (roundUp)
        ++mag;
    // A round-up can push the magnitude past kMax, and then parsing fails.
    const auto r = signedOf(mag, negative);
    if (!r)
        return std::nullopt;
    return fromRaw(*r);
}

QString Decimal::toString() const {
    // Trailing zeros and a bare dot are dropped: "1.50" gives "1.5", "2.00" gives "2".
    QString s = toString(kScale);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString Decimal::toString(int decimals) const {
    decimals = std::clamp(decimals, 0, kScale);
    // Digits and sign come from the rounded value, so -0.004 shown with 2 decimals prints "0.00"
    // without a minus.
    const Decimal r = rounded(decimals, Rounding::HalfAwayFromZero);
    U128 mag = magnitude(r.raw_);
    const U128 whole = mag / kUnit;
    U128 frac = (mag % kUnit) / pow10(kScale - decimals);
    QString w;
    U128 t = whole;
    // A do-while, so zero still prints one "0".
    do {
        w.prepend(QChar(u'0' + static_cast<int>(t % 10)));
        t /= 10;
    } while (t != 0);
    if (r.raw_ < 0)
        w.prepend(u'-');
    if (decimals == 0)
        return w;
    QString f(decimals, u'0');
    for (int i = decimals - 1; i >= 0; --i) {
        f[i] = QChar(u'0' + static_cast<int>(frac % 10));
        frac /= 10;
    }
    return w + u'.' + f;
}

Decimal Decimal::rounded(int decimals, Rounding mode) const {
    decimals = std::clamp(decimals, 0, kScale);
    // step is the raw distance between values with `decimals` places; dividing by it and
    // multiplying back rounds to that grid.
    const U128 step = pow10(kScale - decimals);
    const U128 mag = magnitude(raw_);
    const U128 q = roundQuotient(mag / step, mag % step, step, raw_ < 0, mode);
    const auto r = signedOf(q * step, raw_ < 0);
    if (!r || q > U128(kMax) / step)
        return overflowValue();
    Decimal d = fromRaw(*r);
    d.overflow_ = overflow_;
    return d;
}

long long Decimal::toLongLong(Rounding mode) const {
    // The integer part is clamped to the long long range instead of wrapping.
    const Raw whole = rounded(0, mode).raw_ / kUnit;
    if (whole > std::numeric_limits<long long>::max())
        return std::numeric_limits<long long>::max();
    if (whole < std::numeric_limits<long long>::min())
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(whole);
}

double Decimal::toDouble() const {
    // Goes through double, so large or long values come back approximate.
    return static_cast<double>(raw_) / static_cast<double>(kUnit);
}

Decimal Decimal::operator-() const {
    Decimal d = fromRaw(-raw_);
    d.overflow_ = overflow_;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    Raw r;
    // A GCC/Clang builtin that reports signed wraparound instead of letting it happen.
    if (__builtin_add_overflow(a.raw_, b.raw_, &r))
        return overflowValue();
    Decimal d = Decimal::fromRaw(r);
    d.overflow_ = a.overflow_ || b.overflow_;
    return d;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Raw r;
    if (__builtin_sub_overflow(a.raw_, b.raw_, &r))
        return overflowValue();
    Decimal d = Decimal::fromRaw(r);
    d.overflow_ = a.overflow_ || b.overflow_;
    return d;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    const bool negative = (a.raw_ < 0) != (b.raw_ < 0);
    U256 q;
    U128 rem;
    // Both operands are scaled by kUnit, so their product is scaled twice; dividing once by kUnit
    // rescales it, with half-even rounding of the remainder.
    divmod(mul(magnitude(a.raw_), magnitude(b.raw_)), Decimal::kUnit, q, rem);
    if (!fits128(q))
        return overflowValue();
    const auto r = signedOf(
        roundQuotient(low128(q), rem, Decimal::kUnit, negative, Rounding::HalfEven), negative);
    if (!r)
        return overflowValue();
    Decimal d = Decimal::fromRaw(*r);
    d.overflow_ = a.overflow_ || b.overflow_;
    return d;
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int decimals, Rounding mode) {
    decimals = std::clamp(decimals, 0, kScale);
    // A zero divisor gives zero with the overflow flag, which overflowValue relies on.
    if (b.raw_ == 0) {
        Decimal d;
        d.overflow_ = true;
        return d;
    }
    const bool negative = (a.raw_ < 0) != (b.raw_ < 0);
    // a/b with `decimals` decimals = (a * 10^decimals) / b whole, then scaled back up.
    U256 q;
    U128 rem;
    // For a=1, b=3, decimals 2, this divides 100*kUnit by 3*kUnit: quotient 33, remainder kUnit,
    // below the half, so 33 and then 0.33.
    divmod(mul(magnitude(a.raw_), pow10(decimals)), magnitude(b.raw_), q, rem);
    if (!fits128(q))
        return overflowValue();
    const U128 whole = roundQuotient(low128(q), rem, magnitude(b.raw_), negative, mode);
    const U128 step = pow10(kScale - decimals);
    if (whole > U128(kMax) / step)
        return overflowValue();
    const auto r = signedOf(whole * step, negative);
    if (!r)
        return overflowValue();
    Decimal d = fromRaw(*r);
    d.overflow_ = a.overflow_ || b.overflow_;
    return d;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    return Decimal::divide(a, b, Decimal::kScale, Rounding::HalfEven);
}

QString formatMask(const Decimal& value, QStringView mask) {
    auto isNumberChar = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype begin = 0;
    // The mask splits into a prefix, one run of number characters (#, 0, comma, dot) and a suffix.
    while (begin < mask.size() && !isNumberChar(mask[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < mask.size() && isNumberChar(mask[end]))
        ++end;
    const QStringView prefix = mask.left(begin);
    const QStringView number = mask.mid(begin, end - begin);
    const QStringView suffix = mask.mid(end);

    const qsizetype dot = number.indexOf(u'.');
    const QStringView intMask = dot < 0 ? number : number.left(dot);
    const QStringView fracMask = dot < 0 ? QStringView() : number.mid(dot + 1);
    const bool group = intMask.contains(u',');
    // Every digit place from the first "0" on is shown: "0#" writes 8 as "08".
    int minInt = 0;
    if (const qsizetype cero = intMask.indexOf(u'0'); cero >= 0)
        for (qsizetype i = cero; i < intMask.size(); ++i)
            minInt += intMask[i] == u'0' || intMask[i] == u'#';
    const int maxFrac = static_cast<int>(fracMask.size());
    int minFrac = 0;
    // minFrac is one past the last 0 after the dot: "0.0#" keeps at least one decimal.
    for (qsizetype i = 0; i < fracMask.size(); ++i)
        if (fracMask[i] == u'0')
            minFrac = static_cast<int>(i) + 1;

    // Formatted without sign; the minus is added in front of the prefix at the end.
    const QString plain = value.abs().toString(maxFrac);
    const qsizetype pdot = plain.indexOf(u'.');
    QString whole = pdot < 0 ? plain : plain.left(pdot);
    QString frac = pdot < 0 ? QString() : plain.mid(pdot + 1);
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    // With no 0 in the integer mask, a zero integer part disappears: 0.5 under "#.##" prints ".5".
    if (whole == u"0" && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (group) {
        // Commas are inserted from the right every three digits: "1234" becomes "1,234".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString out = prefix.toString() + whole;
    if (!frac.isEmpty() || (dot >= 0 && minFrac > 0))
        out += u'.' + frac;
    out += suffix;
    // For -1234.5 under "$#,##0.00" this gives "-$1,234.50". Values that round to zero at the
    // shown decimals get no minus.
    const bool negative = value.rounded(maxFrac, Rounding::HalfAwayFromZero).isNegative();
    return negative ? u'-' + out : out;
}

} // namespace qx
