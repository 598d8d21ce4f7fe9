#include "app/quant/persistence/quant_plain_text_run.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin {

const char *quantPlainTextRunEnd(const char *p, const char *end) noexcept
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7f);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Compared as signed bytes, every byte from 0x80 on is below the
        // space as well.
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(units, space), _mm_cmpeq_epi8(units, del)),
                         _mm_or_si128(_mm_cmpeq_epi8(units, quote), _mm_cmpeq_epi8(units, backslash)));
        if (const int found = _mm_movemask_epi8(special))
            return p + __builtin_ctz(unsigned(found));
        p += 16;
    }
#endif
    for (; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return p;
    }
    return end;
}

bool quantWritePlainText(char *out, const char16_t *units, qsizetype size) noexcept
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i tilde = _mm_set1_epi16(0x7e);
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i backslash = _mm_set1_epi16('\\');
    for (; i + 8 <= size; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        // Compared as signed units, every unit from 0x8000 on is below the
        // space as well.
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(block, space), _mm_cmpgt_epi16(block, tilde)),
                         _mm_or_si128(_mm_cmpeq_epi16(block, quote), _mm_cmpeq_epi16(block, backslash)));
        if (_mm_movemask_epi8(special) != 0)
            return false;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(block, block));
    }
#endif
    for (; i < size; ++i) {
        const char16_t c = units[i];
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return false;
        out[i] = char(c);
    }
    return true;
}

} // namespace tavrin
