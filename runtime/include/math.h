/* The floating-point routines of the runtime, carried out on the x87 with
   53-bit precision, as double arithmetic on the host. */
#ifndef _DOSKIT_MATH_H
#define _DOSKIT_MATH_H

#define HUGE_VAL (__builtin_huge_val())
#define INFINITY (__builtin_inff())
#define NAN (__builtin_nanf(""))

#define isnan(x) __builtin_isnan(x)
#define isinf(x) __builtin_isinf(x)
#define isfinite(x) __builtin_isfinite(x)
#define signbit(x) __builtin_signbit(x)

#ifdef __cplusplus
extern "C" {
#endif

/* Whole exponents by squaring (exact powers of ten and two, as the host
   gives them), other exponents through the x87's logarithm. */
double pow(double __base, double __exponent);
double sqrt(double __value);
double fabs(double __value);
double floor(double __value);
double ceil(double __value);
/* The remainder of x / y with the sign of x, exact. */
double fmod(double __x, double __y);

#ifdef __cplusplus
}
#endif

#endif
