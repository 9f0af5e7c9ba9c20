// Evaluation of the sums  sum n a^i b^j  that make up every equation of the
// formulation, with their first and second partial derivatives.
#pragma once

#include <cstddef>

namespace steam {

// One term n a^i b^j of a published coefficient table.
struct Term {
    int i;
    int j;
    double n;
};

// x^k for an integer k by repeated squaring; x = 0 with k < 0 is not used.
constexpr double ipow(double x, int k) {
    bool invert = k < 0;
    unsigned e = invert ? static_cast<unsigned>(-k) : static_cast<unsigned>(k);
    double r = 1.0;
    while (e != 0) {
        if (e & 1u) r *= x;
        x *= x;
        e >>= 1u;
    }
    return invert ? 1.0 / r : r;
}

// The sum and its derivatives with respect to a and b.
struct SumDerivatives {
    double f = 0, fa = 0, fb = 0, faa = 0, fab = 0, fbb = 0;
};

// Powers x^lo .. x^hi of one base, by successive products, for the tables'
// integer exponents (spans up to kMaxPowerSpan).
inline constexpr int kMaxPowerSpan = 128;

struct ExponentRange {
    int iLo, iHi, jLo, jHi;
};

template <std::size_t N>
constexpr ExponentRange exponentRange(const Term (&t)[N]) {
    ExponentRange r{t[0].i, t[0].i, t[0].j, t[0].j};
    for (const Term& term : t) {
        r.iLo = term.i < r.iLo ? term.i : r.iLo;
        r.iHi = term.i > r.iHi ? term.i : r.iHi;
        r.jLo = term.j < r.jLo ? term.j : r.jLo;
        r.jHi = term.j > r.jHi ? term.j : r.jHi;
    }
    return r;
}

// Four interleaved chains of products keep the multiplications independent.
constexpr void fillPowers(double x, int lo, int hi, double* out) {
    const int n = hi - lo + 1;
    out[0] = ipow(x, lo);
    for (int k = 1; k < 4 && k < n; ++k) out[k] = out[k - 1] * x;
    const double x2 = x * x, x4 = x2 * x2;
    for (int k = 4; k < n; ++k) out[k] = out[k - 4] * x4;
}

// sum n a^i b^j over a table; a and b are nonzero where negative exponents occur.
template <std::size_t N>
constexpr double sumTerms(const Term (&t)[N], double a, double b) {
    const ExponentRange r = exponentRange(t);
    if (r.iHi - r.iLo < kMaxPowerSpan && r.jHi - r.jLo < kMaxPowerSpan) {
        double pa[kMaxPowerSpan], pb[kMaxPowerSpan];
        fillPowers(a, r.iLo, r.iHi, pa);
        fillPowers(b, r.jLo, r.jHi, pb);
        double f = 0;
        for (const Term& term : t) f += term.n * pa[term.i - r.iLo] * pb[term.j - r.jLo];
        return f;
    }
    double f = 0;
    for (const Term& term : t) f += term.n * ipow(a, term.i) * ipow(b, term.j);
    return f;
}

// The sum with all first and second derivatives; a and b are nonzero.
template <std::size_t N>
constexpr SumDerivatives sumWithDerivatives(const Term (&t)[N], double a, double b) {
    const ExponentRange r = exponentRange(t);
    double pa[kMaxPowerSpan], pb[kMaxPowerSpan];
    const bool tabled = r.iHi - r.iLo < kMaxPowerSpan && r.jHi - r.jLo < kMaxPowerSpan;
    if (tabled) {
        fillPowers(a, r.iLo, r.iHi, pa);
        fillPowers(b, r.jLo, r.jHi, pb);
    }
    double f = 0, fa = 0, fb = 0, faa = 0, fab = 0, fbb = 0;
    for (const Term& term : t) {
        const double v = tabled ? term.n * pa[term.i - r.iLo] * pb[term.j - r.jLo]
                                : term.n * ipow(a, term.i) * ipow(b, term.j);
        const double iv = term.i * v, jv = term.j * v;
        f += v;
        fa += iv;
        fb += jv;
        faa += (term.i - 1) * iv;
        fab += term.j * iv;
        fbb += (term.j - 1) * jv;
    }
    const double ia = 1.0 / a, ib = 1.0 / b;
    return {f, fa * ia, fb * ib, faa * ia * ia, fab * ia * ib, fbb * ib * ib};
}

}  // namespace steam
