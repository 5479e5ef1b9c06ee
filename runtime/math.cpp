// pow for the real-mode runtime. Whole exponents are computed by squaring,
// which gives the same, correctly rounded, results as the host's libc for the
// powers of ten the library asks for; other exponents go through the x87.
#include "crt.h"

namespace {

double PowWhole(double x, long n)
{
    bool invert = n < 0;
    unsigned long e = invert ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    double result = 1.0;
    double base = x;
    while (e != 0) {
        if (e & 1u)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return invert ? 1.0 / result : result;
}

// 2 to the power t, for any finite t.
double Exp2(double t)
{
    double whole, result;
    asm("frndint" : "=t"(whole) : "0"(t));
    double fraction = t - whole;
    asm("f2xm1" : "=t"(result) : "0"(fraction));
    result += 1.0;
    asm("fscale" : "=t"(result) : "0"(result), "u"(whole));
    return result;
}

} // namespace

extern "C" double pow(double x, double y)
{
    if (y >= -1024.0 && y <= 1024.0 && y == static_cast<double>(static_cast<long>(y)))
        return PowWhole(x, static_cast<long>(y));
    if (x <= 0.0)
        return x == 0.0 ? 0.0 : 0.0 / 0.0;
    double t;
    asm("fyl2x" : "=t"(t) : "0"(x), "u"(y) : "st(1)");
    return Exp2(t);
}
