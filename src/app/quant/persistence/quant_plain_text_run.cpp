#include "app/quant/persistence/quant_plain_text_run.h"

#include <cstring>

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

#if defined(__SSE2__)
namespace {

// The units of block that the canonical writer escapes, as movemask bits
// (two a unit). Compared as signed units, every unit from 0x8000 on is
// below the space as well.
int specialUnits(__m128i block) noexcept
{
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i tilde = _mm_set1_epi16(0x7e);
    const __m128i quote = _mm_set1_epi16('"');
    const __m128i backslash = _mm_set1_epi16('\\');
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(block, space), _mm_cmpgt_epi16(block, tilde)),
                     _mm_or_si128(_mm_cmpeq_epi16(block, quote), _mm_cmpeq_epi16(block, backslash)));
    return _mm_movemask_epi8(special);
}

// Eight units from units checked and written at out.
bool writeEightUnits(char *out, const char16_t *units) noexcept
{
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    if (specialUnits(block) != 0)
        return false;
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_packus_epi16(block, block));
    return true;
}

// Four units the same way.
bool writeFourUnits(char *out, const char16_t *units) noexcept
{
    const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(units));
    if ((specialUnits(block) & 0xff) != 0)
        return false;
    const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(block, block));
    std::memcpy(out, &bytes, 4);
    return true;
}

} // namespace
#endif

bool quantWritePlainText(char *out, const char16_t *units, qsizetype size) noexcept
{
#if defined(__SSE2__)
    // Whole blocks, then one last block that overlaps the one before it
    // (its units written again as the same bytes), so that no unit is left
    // to the loop of one at a time but in texts of under four units.
    if (size >= 8) {
        for (qsizetype i = 0; i + 8 <= size; i += 8) {
            if (!writeEightUnits(out + i, units + i))
                return false;
        }
        return size % 8 == 0 || writeEightUnits(out + size - 8, units + size - 8);
    }
    if (size >= 4)
        return writeFourUnits(out, units) && writeFourUnits(out + size - 4, units + size - 4);
#endif
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return false;
        out[i] = char(c);
    }
    return true;
}

} // namespace tavrin
