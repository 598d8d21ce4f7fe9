/* The peer of QuantDecimal in quant_decimal_bench: GCC's _Decimal128 (the
 * BID encoding of libgcc) on the same operands. Plain C, because C++ has
 * no _Decimal128 type. */

#include "quant_decimal128_peer.h"

enum { kPeerCount = 1024 };

static _Decimal128 peerA[kPeerCount];
static _Decimal128 peerB[kPeerCount];
static volatile _Decimal128 peerSink;

/* coefficient * 10^exponent, exactly: a coefficient of at most 34 digits
 * converts exactly, and scaling by a power of ten keeps it. */
static _Decimal128 peerValue(unsigned long long high, unsigned long long low, int exponent, int negative)
{
    /* high * 2^64 + low stays below 10^34: every step is exact. */
    _Decimal128 value = (_Decimal128)high * 18446744073709551616.DL + (_Decimal128)low;
    for (; exponent > 0; --exponent)
        value *= 10.DL;
    for (; exponent < 0; ++exponent)
        value /= 10.DL;
    return negative ? -value : value;
}

void quantPeerSet(int which, int index, unsigned long long high, unsigned long long low, int exponent,
                  int negative)
{
    (which == 0 ? peerA : peerB)[index & (kPeerCount - 1)] = peerValue(high, low, exponent, negative);
}

void quantPeerAdd(int index)
{
    peerSink = peerA[index] + peerB[index];
}

void quantPeerMultiply(int index)
{
    peerSink = peerA[index] * peerB[index];
}

void quantPeerDivide(int index)
{
    peerSink = peerA[index] / peerB[index];
}

int quantPeerSameAs(int index, int operation, unsigned long long high, unsigned long long low, int exponent,
                    int negative)
{
    const _Decimal128 a = peerA[index];
    const _Decimal128 b = peerB[index];
    const _Decimal128 result = operation == 0 ? a + b : (operation == 1 ? a * b : a / b);
    return result == peerValue(high, low, exponent, negative);
}
