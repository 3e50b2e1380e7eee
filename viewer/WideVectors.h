#pragma once
// The passes of a drawing over all its points and lines are loops the compiler vectorises. On
// x86-64 Linux each is built twice, for the baseline's four floats at a time and for AVX2's
// eight, and the processor's own is chosen when the program starts: the same operations in the
// same order either way (AVX2 brings no fused multiply-add), so the same pixels.

#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__)
#define TRIMENSA_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define TRIMENSA_WIDE_VECTORS
#endif
