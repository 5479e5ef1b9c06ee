/* assert(condition): when the condition is false, writes
   "Assertion failed: condition, file F, line N" on stderr and aborts.
   With NDEBUG defined before this header, assert does nothing. */
#undef assert

#ifdef NDEBUG
#define assert(condition) ((void)0)
#else
#ifdef __cplusplus
extern "C" {
#endif
void __rt_assert_failed(const char *__condition, const char *__file, int __line) __attribute__((__noreturn__));
#ifdef __cplusplus
}
#endif
#define assert(condition) ((condition) ? (void)0 : __rt_assert_failed(#condition, __FILE__, __LINE__))
#endif

#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define static_assert _Static_assert
#endif
