// CRC-32 by folding 64 bytes at a time with carry-less multiplication (PCLMULQDQ), reduced to
// 32 bits by Barrett reduction; lengths below 64 bytes, the last few bytes and processors
// without the instruction go through zlib.
#include "data/maintenance/crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define INKSTONE_CLMUL_CRC 1
#endif

namespace data::ttk {

namespace {

quint32 zlibCrc(quint32 crc, const char* data, qint64 size) {
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef*>(data), size_t(size)));
}

#ifdef INKSTONE_CLMUL_CRC

// The folding constants of the bit-reflected CRC-32 polynomial 0xEDB88320: x^(4*128+32) and
// x^(4*128-32) mod P for the four-lane fold, x^(128+32) and x^(128-32) mod P for the one-lane
// fold, x^64 mod P, and P with its Barrett quotient.
alignas(16) const quint64 k1k2[] = {0x0154442bd4, 0x01c6e41596};
alignas(16) const quint64 k3k4[] = {0x01751997d0, 0x00ccaa009e};
alignas(16) const quint64 k5k0[] = {0x0163cd6124, 0x0000000000};
alignas(16) const quint64 poly[] = {0x01db710641, 0x01f7011641};

#define CLMUL __attribute__((target("pclmul,sse4.1")))

CLMUL inline __m128i load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Folds `into` forward over 128 bits by the constants in `k` and adds `next`.
CLMUL inline __m128i fold(__m128i into, __m128i next, __m128i k) {
    const __m128i low = _mm_clmulepi64_si128(into, k, 0x00);
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(into, k, 0x11), next), low);
}

// `crc` is the running register (inverted); `size` is at least 64 and a multiple of 16.
CLMUL quint32 foldCrc(const unsigned char* buf, qint64 size, quint32 crc) {
    __m128i x1 = load(buf), x2 = load(buf + 16), x3 = load(buf + 32), x4 = load(buf + 48);
    x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(int(crc)));
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
    buf += 64;
    size -= 64;
    // Four lanes of 16 bytes folded forward 64 bytes at a time.
    while (size >= 64) {
        x1 = fold(x1, load(buf), k);
        x2 = fold(x2, load(buf + 16), k);
        x3 = fold(x3, load(buf + 32), k);
        x4 = fold(x4, load(buf + 48), k);
        buf += 64;
        size -= 64;
    }
    // The four lanes into one, then the remaining 16-byte blocks.
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
    x1 = fold(x1, x2, k);
    x1 = fold(x1, x3, k);
    x1 = fold(x1, x4, k);
    while (size >= 16) {
        x1 = fold(x1, load(buf), k);
        buf += 16;
        size -= 16;
    }
    // 128 bits to 64, then Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    x2 = _mm_clmulepi64_si128(x1, k, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), x2);
    k = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), k, 0x00);
    return quint32(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

bool haveClmul() {
    static const bool have = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return have;
}

#endif

}  // namespace

quint32 Crc32(quint32 crc, const char* data, qint64 size) {
#ifdef INKSTONE_CLMUL_CRC
    if (size >= 64 && haveClmul()) {
        const qint64 folded = size & ~qint64(15);
        crc = ~foldCrc(reinterpret_cast<const unsigned char*>(data), folded, ~crc);
        data += folded;
        size -= folded;
    }
#endif
    return zlibCrc(crc, data, size);
}

}  // namespace data::ttk
