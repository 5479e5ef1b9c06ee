// The floating-point routines, on the x87. pow computes whole exponents by
// squaring, which gives the same, correctly rounded, results as the host's
// libc for the powers of ten the library asks for; other exponents go
// through the x87's logarithm.
#include <math.h>
#include <stdint.h>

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

// x rounded to a whole number with the x87 rounding control set to mode
// (bits 10 and 11 of the control word: 01 down, 10 up), then set back.
double RoundWith(double x, uint16_t mode)
{
    uint16_t saved, changed;
    asm volatile("fnstcw %0" : "=m"(saved));
    changed = static_cast<uint16_t>((saved & ~0x0C00u) | mode);
    asm volatile("fldcw %0" : : "m"(changed));
    asm volatile("frndint" : "+t"(x));
    asm volatile("fldcw %0" : : "m"(saved));
    return x;
}

} // namespace

extern "C" {

double sqrt(double x)
{
    asm("fsqrt" : "+t"(x));
    return x;
}

double fabs(double x)
{
    asm("fabs" : "+t"(x));
    return x;
}

double floor(double x) { return RoundWith(x, 0x0400); }

double ceil(double x) { return RoundWith(x, 0x0800); }

// fprem gives a partial remainder, exact, and keeps C2 set until it is done.
// It leaves the answer to a 0 divisor or an infinite x to the FPU's invalid
// operation, which DOSBox does not give: they are NaN here.
double fmod(double x, double y)
{
    if (y == 0.0 || __builtin_isinf(x))
        return __builtin_nan("");
    uint16_t status;
    do {
        asm("fprem\n\tfnstsw %%ax" : "+t"(x), "=a"(status) : "u"(y));
    } while ((status & 0x0400u) != 0);
    return x;
}

double pow(double x, double y)
{
    if (y >= -1024.0 && y <= 1024.0 && y == static_cast<double>(static_cast<long>(y)))
        return PowWhole(x, static_cast<long>(y));
    if (x <= 0.0)
        return x == 0.0 ? 0.0 : 0.0 / 0.0;
    double t;
    asm("fyl2x" : "=t"(t) : "0"(x), "u"(y) : "st(1)");
    return Exp2(t);
}

} // extern "C"
