#pragma once

/* GCC's _Decimal128 on 1024 operand pairs, for quant_decimal_bench. */

#ifdef __cplusplus
extern "C" {
#endif

/* Operand index of pair a (which 0) or b (which 1): the value
 * (-1)^negative * (high * 2^64 + low) * 10^exponent. */
void quantPeerSet(int which, int index, unsigned long long high, unsigned long long low, int exponent,
                  int negative);
void quantPeerAdd(int index);
void quantPeerMultiply(int index);
void quantPeerDivide(int index);
/* Whether a[index] op b[index] (0 add, 1 multiply, 2 divide) equals the
 * given value: the peer and QuantDecimal compute the same numbers. */
int quantPeerSameAs(int index, int operation, unsigned long long high, unsigned long long low, int exponent,
                    int negative);

#ifdef __cplusplus
}
#endif
