// The printf family's floating-point conversions, case by case against the
// host C library's output: rounding half to even at any precision, the
// extremes of a double, %g's choice of layout, inf and nan, %a and long
// double.
#include <float.h>

#include "format_check.h"
#include "support/Target.h"

namespace {

const double INF = __builtin_inf();
// A NaN with its sign clear, so "%+f" gives "+nan" and negating it gives "-nan".
const double NAN_ = __builtin_nan("");

} // namespace

// Only a value that lies exactly halfway in binary is a tie and goes to the even digit: 0.5 gives
// 0, 1.5 and 2.5 both give 2. 0.35 and 1.0005 are stored slightly below their decimal forms and
// round down, 0.05 slightly above and rounds up.
TEST(CrtFormat, FixedNotationRoundsHalfToEven)
{
    ExpectFormat("0.000000|-0.000000", "%f|%f", 0.0, -0.0);
    ExpectFormat("1.500000", "%f", 1.5);
    ExpectFormat("0|2|2|4|-0", "%.0f|%.0f|%.0f|%.0f|%.0f", 0.5, 1.5, 2.5, 3.5, -0.5);
    ExpectFormat("0.2|0.3|0.1", "%.1f|%.1f|%.1f", 0.25, 0.35, 0.05);
    ExpectFormat("0.12|0.38", "%.2f|%.2f", 0.125, 0.375);
    ExpectFormat("1.000", "%.3f", 1.0005);
    // The largest double below one half. Rounding by adding 0.5 and cutting would give 1, as that
    // sum itself rounds up to 1.0.
    ExpectFormat("0|10", "%.0f|%.0f", 0.49999999999999994, 9.5);
    ExpectFormat("1000.000", "%.3f", 999.9996);
    ExpectFormat("0.00", "%.2f", 1e-10);
    ExpectFormat("10000000000000000000000.000000", "%f", 1e22);
    ExpectFormat("99999999999999991611392.000000", "%f", 1e23);
    ExpectFormat("4503599627370497", "%.0f", 4503599627370497.0);
    // 2 to the power 53 plus 1 has no double of its own; the literal already becomes the even
    // neighbour before it is formatted.
    ExpectFormat("9007199254740992", "%.0f", 9007199254740993.0);
    ExpectFormat("0.10000000000000000555", "%.20f", 0.1);
    // The double nearest 1/3 ends after 54 decimal places, so the last six of the 60 are true
    // zeros.
    ExpectFormat("0.333333333333333314829616256247390992939472198486328125000000", "%.60f", 1.0 / 3);
    ExpectFormat("0.000000", "%f", DBL_MIN);
    ExpectFormat("179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368", "%.0f", DBL_MAX);
    ExpectFormat("3.|+2.00| 2.00", "%#.0f|%+.2f|% .2f", 3.0, 2.0, 2.0);
    // The sign goes before the padding zeros and counts in the width. A negative value that rounds
    // to zero keeps its sign.
    ExpectFormat("[-00003.142][2.50      ][      -0.0]", "[%010.3f][%-10.2f][%10.1f]", -3.14159, 2.5, -0.04);
    ExpectFormat("12.000000", "%F", 12.0);
}

TEST(CrtFormat, ExponentialNotation)
{
    ExpectFormat("0.000000e+00|-0.000000e+00", "%e|%e", 0.0, -0.0);
    ExpectFormat("1.000000e+00|1.000000E-10", "%e|%E", 1.0, 1e-10);
    ExpectFormat("-1.234568e+03", "%e", -1234.5678);
    // 25, 35 and 15 are ties at one digit and go to the even one: 2, 4 and 2.
    ExpectFormat("1e+04|2e+01|4e+01|2e+01", "%.0e|%.0e|%.0e|%.0e", 12345.0, 25.0, 35.0, 15.0);
    ExpectFormat("1.00e+100", "%.2e", 1e100);
    ExpectFormat("1.797693e+308", "%e", DBL_MAX);
    ExpectFormat("2.225074e-308", "%e", DBL_MIN);
    ExpectFormat("4.940656e-324", "%e", 4.9406564584124654e-324);
    ExpectFormat("1.0000000000000001e-01", "%.16e", 0.1);
    ExpectFormat("3.e+00|+3.000000e+00", "%#.0e|%+e", 3.0, 3.0);
    ExpectFormat("[   1.500e+00][1.500e+00   ][-001.500e+00]", "[%12.3e][%-12.3e][%012.3e]", 1.5, 1.5, -1.5);
    // 9.9996 rounds to 10.000, so the carry has to move the point and raise the exponent from 0 to
    // 1.
    ExpectFormat("1.000e+01", "%.3e", 9.9996);
    ExpectFormat("1.000000e-300", "%e", 1e-300);
    ExpectFormat("6.022E+23", "%.3E", 6.02214076e23);
}

// The exponent that picks the layout is the one after rounding to the precision. Fixed notation is
// used from -4 up to, but not including, the precision, which is 6 by default; a precision of 0
// counts as 1.
TEST(CrtFormat, GeneralNotationChoosesByExponent)
{
    ExpectFormat("0|-0", "%g|%g", 0.0, -0.0);
    ExpectFormat("100000|1e+06|1.23457e+08", "%g|%g|%g", 100000.0, 1000000.0, 123456789.0);
    ExpectFormat("0.0001|1e-05|0.00012345", "%g|%g|%g", 0.0001, 0.00001, 0.00012345);
    ExpectFormat("1.5", "%g", 1.5);
    // At six digits 999999.5 carries to 1000000, whose exponent 6 is too large for fixed notation,
    // while 999999.4 stays 999999 with exponent 5.
    ExpectFormat("1e+06|999999", "%g|%g", 999999.5, 999999.4);
    ExpectFormat("100|0.000999", "%.3g|%.3g", 99.95, 0.0009995);
    // Both have exponent -5 before rounding. The carry lifts them to 0.0001, exponent -4, which is
    // still printed in fixed notation.
    ExpectFormat("0.0001|0.0001", "%g|%g", 0.00009999995, 0.000099999994);
    ExpectFormat("0.5|2e+01|2e+01", "%.0g|%.0g|%.1g", 0.5, 15.0, 25.0);
    ExpectFormat("1E-10|1E+22", "%G|%G", 1e-10, 1e22);
    ExpectFormat("1e+100", "%g", 1e100);
    ExpectFormat("0.10000000000000001", "%.17g", 0.1);
    ExpectFormat("9.9999999999999992e+22", "%.17g", 1e23);
    ExpectFormat("1.7976931348623157e+308", "%.17g", DBL_MAX);
    ExpectFormat("2.2250738585072014e-308", "%.17g", DBL_MIN);
    ExpectFormat("4.9406564584124654e-324", "%.17g", 4.9406564584124654e-324);
    ExpectFormat("0.33333333333333331", "%.17g", 1.0 / 3);
    ExpectFormat("[     3.142][3.142     ][000003.142][+2]", "[%10.4g][%-10.4g][%010.4g][%+g]", 3.14159, 3.14159, 3.14159, 2.0);
}

TEST(CrtFormat, AlternateGeneralNotationKeepsZeros)
{
    // The # flag keeps the zeros that %g drops: six significant digits are one before the point
    // and five after it.
    ExpectFormat("1.00000|0.00000", "%#g|%#g", 1.0, 0.0);
    ExpectFormat("1.e+03", "%#.3g", 999.6);
    ExpectFormat("1.e+06", "%#g", 999999.5);
    ExpectFormat("1.e+02", "%#.2g", 99.5);
    // 0.0009996 rounds to 0.00100 at three digits; the two zeros at the end are significant and
    // stay.
    ExpectFormat("0.00100", "%#.3g", 0.0009996);
    ExpectFormat("1.e+01", "%#.0g", 9.5);
    ExpectFormat("1.23457e+08", "%#g", 123456789.0);
}

TEST(CrtFormat, InfinityAndNotANumber)
{
    ExpectFormat("inf|INF|-inf|-INF|inf|INF", "%f|%F|%e|%E|%g|%G", INF, INF, -INF, -INF, INF, INF);
    ExpectFormat("nan|NAN|nan|nan|NAN", "%f|%F|%e|%g|%G", NAN_, NAN_, NAN_, NAN_, NAN_);
    ExpectFormat("-nan|-nan", "%f|%e", -NAN_, -NAN_);
    ExpectFormat("+inf| inf|+nan", "%+f|% f|%+f", INF, INF, NAN_);
    // The 0 flag does not apply to inf and nan, which are padded with blanks, and a precision has
    // no effect on them.
    ExpectFormat("[       inf][nan   ][  -inf]", "[%010f][%-6f][%6.2f]", INF, NAN_, -INF);
    ExpectFormat("inf|-INF|nan", "%a|%A|%a", INF, -INF, NAN_);
}

TEST(CrtFormat, HexadecimalFloatingPoint)
{
    ExpectFormat("0x1p+0|0x1p-1|0x1.999999999999ap-4", "%a|%a|%a", 1.0, 0.5, 0.1);
    ExpectFormat("-0x0p+0", "%a", -0.0);
    // A subnormal keeps the lead digit 0 and the exponent -1022 and is not normalised.
    ExpectFormat("0x0.0000000000001p-1022", "%a", 4.9406564584124654e-324);
    ExpectFormat("0x1p-1022", "%a", DBL_MIN);
    ExpectFormat("0x1.fffffffffffffp+1023", "%a", DBL_MAX);
    ExpectFormat("0X1.FEP+7", "%A", 255.0);
    // Ties go to the even hexadecimal digit: 1.5 is 0x1.8 and becomes 0x2, 1.03125 is 0x1.08 and
    // becomes 0x1.0, 1.09375 is 0x1.18 and becomes 0x1.2.
    ExpectFormat("0x2p+0|0x1p+1|0x1.0p+0|0x1.2p+0", "%.0a|%.0a|%.1a|%.1a", 1.5, 2.5, 1.03125, 1.09375);
    // 1.96875 is 0x1.f8. The carry runs into the lead digit, which becomes 2, and the exponent
    // stays 0.
    ExpectFormat("0x1.000p+0|0x1.p+0|0x2.0p+0", "%.3a|%#.0a|%.1a", 1.0, 1.0, 1.96875);
    ExpectFormat("[0x00001p+0][0x1p+0      ][+0x1p+1]", "[%010a][%-12a][%+a]", 1.0, 1.0, 2.0);
    ExpectFormat("0x0.00p-1022", "%.2a", 4.9406564584124654e-324);
    // The smallest subnormal has 751 significant digits, one before the point and 750 after, so
    // this prints its exact value.
    ExpectFormat("4.940656458412465441765687928682213723650598026143247644255856825006755072702087518652998363616359923797965646954457177309266567103559397963987747960107818781263007131903114045278458171678489821036887186360569987307230500063874091535649843873124733972731696151400317153853980741262385655911710266585566867681870395603106249319452715914924553293054565444011274801297099995419319894090804165633245247571478690147267801593552386115501348035264934720193790268107107491703332226844753335720832431936092382893458368060106011506169809753078342277318329247904982524730776375927247874656084778203734469699533647017972677717585125660551199131504891101451037862738167250955837389733598993664809941164205702637090279242767544565229087538682506419718265533447265625e-324", "%.750e", 4.9406564584124654e-324);
    // The largest subnormal, 0x0.fffffffffffffp-1022, carries into the lead digit and prints like
    // DBL_MIN.
    ExpectFormat("0x1p-1022", "%.0a", 2.2250738585072009e-308);
}

TEST(CrtFormat, LongDouble)
{
    ExpectFormat("2.500000|0|2", "%Lf|%.0Lf|%.0Lf", 2.5L, 0.5L, 1.5L);
    ExpectFormat("1e+300|1e-300", "%Lg|%Lg", 1e300L, 1e-300L);
    // With a 64-bit mantissa the lead digit holds its top four bits, so it runs from 8 to f: 1.0
    // is 8 / 8 and 3.0 is 12 / 4. 15.5 is 0xf.8, a tie that carries to 16 and is written 0x1p+4.
    ExpectFormat("0x8p-3|0xcp-2|0x1p+4", "%La|%La|%.0La", 1.0L, 3.0L, 15.5L);
// The host library takes ll on a floating-point conversion for L, and L on
// an integer one for ll; the compiler calls both wrong.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    ExpectFormat("2.500000|-7|ff", "%llf|%Ld|%Lx", 2.5L, -7LL, 255ULL);
#pragma GCC diagnostic pop
}

// Values whose mantissa needs all 64 bits of a long double.
TEST(CrtFormat, LongDoubleBeyondDoublePrecision)
{
    // These digits need the wider mantissa: with a long double no wider than a double, the first
    // case would give 1.00000000000000005551e-01.
    SKIP_WHERE_DOS_DEPARTS(LongDoubleAsDouble);
    ExpectFormat("1.00000000000000000001e-01", "%.20Le", 0.1L);
    ExpectFormat("0xc.ccccccccccccccdp-7|0xc.ccdp-7", "%La|%.3La", 0.1L, 0.1L);
    ExpectFormat("0.3333333333333333333423684", "%.25Lg", 1.0L / 3);
}

TEST(CrtFormat, WidthAndPrecisionArguments)
{
    ExpectFormat("[    3.14]", "[%*.*f]", 8, 2, 3.14159);
    // A negative precision counts as none given, so the default of six places applies.
    ExpectFormat("[2.000000e+00]", "[%.*e]", -1, 2.0);
    ExpectFormat("[1.23e+03 ]", "[%-*.*g]", 9, 3, 1234.5);
    // A negative width means left-justified in its absolute value: "0.2" and five blanks make 8.
    ExpectFormat("[0.2     ]", "[%*.*f]", -8, 1, 0.25);
}
