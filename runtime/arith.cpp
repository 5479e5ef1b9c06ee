// Absolute values and quotients with remainders.
#include <stdlib.h>

extern "C" {

// The lowest value of the type must not be passed: its negation does not fit.
int abs(int value) { return value < 0 ? -value : value; }
long labs(long value) { return value < 0 ? -value : value; }
long long llabs(long long value) { return value < 0 ? -value : value; }

// Division truncates toward zero, so -7 by 2 gives -3 and remainder -1. The divisor must not be 0.
div_t div(int dividend, int divisor) { return {dividend / divisor, dividend % divisor}; }
ldiv_t ldiv(long dividend, long divisor) { return {dividend / divisor, dividend % divisor}; }
lldiv_t lldiv(long long dividend, long long divisor) { return {dividend / divisor, dividend % divisor}; }

} // extern "C"
