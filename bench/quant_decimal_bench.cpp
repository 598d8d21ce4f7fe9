// QuantDecimal at full precision (34-digit operands) beside GCC's
// _Decimal128 (BID, bench/quant_decimal128_peer.c) on the same operands,
// and the canonical digest of a 1 MB persisted document beside OpenSSL's
// SHA-256 of the same bytes. bench/quant_decimal_python.py measures
// Python's decimal module on the same operands.
//
// Note (Release, shared machine, alternating runs; "agrees" 1 means the
// peer computes the same 1,024 results):
// - add / multiply / divide under a load of 12: QuantDecimal 18.8-19.6 /
//   29.0-30.4 / 27.1-28.5 ns, _Decimal128 24.0-25.4 / 67.8-73.6 /
//   80.9-81.6 ns in the same runs (ratios 0.76-0.78 / 0.41-0.43 /
//   0.33-0.35). Before divisions by powers of ten multiplied by 128-bit
//   reciprocals and sums of like signs knew their digit counts, adding was
//   on a par (22.0-29.4 ns against 23.9-33.2 ns, ratios 0.82-1.2): most
//   pairs of these operands lie up to 6 decimal places apart, so the sum
//   is cut by a power of ten before the half-even rounding, and the cut is
//   most of the cost. Printing 34 digits: 53-57 ns (79 ns before writing
//   only the digit groups in use, straight into the result).
// - Under a load of 30 to 45 (an earlier session): QuantDecimal 25-34 /
//   34-54 / 45-49 ns, _Decimal128 26-38 / 79-125 / 86-127 ns.
// - SHA-256 of the 1 MB document: 1.30-1.33 GB/s through EVP (with the hex
//   text) beside OpenSSL's one-shot digest at 1.19-1.20 GB/s in the same
//   run; the former hand-written rounds 0.93-1.10 GB/s.
// - Again under a load of 4.6: add / multiply / divide 24.5 / 41.4 / 40.0
//   ns, _Decimal128 33.0 / 109 / 103 ns: each at or under the peer.

#include "app/quant/backtest/quant_decimal.h"
#include "app/quant/persistence/quant_encoding.h"
#include "quant_decimal128_peer.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace tavrin {
namespace {

constexpr std::size_t kCount = 1024; // operands cycled through, a power of two

// splitmix64: the Python script draws the same sequence.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next()
    {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// 34 significant digits, exponents -20 to -14, either sign.
QStringList operandTexts(std::uint64_t seed)
{
    Draw draw(seed);
    QStringList texts;
    for (std::size_t i = 0; i < kCount; ++i) {
        QString digits = QString::number(1 + draw.next() % 9);
        for (int k = 1; k < 34; ++k)
            digits += QString::number(draw.next() % 10);
        const int exponent = -20 + int(draw.next() % 7);
        const bool negative = draw.next() % 2 == 1;
        texts << (negative ? QStringLiteral("-") : QString()) + digits + QStringLiteral("e%1").arg(exponent);
    }
    return texts;
}

std::vector<QuantDecimal> operands(std::uint64_t seed)
{
    std::vector<QuantDecimal> values;
    for (const QString &text : operandTexts(seed))
        values.push_back(QuantDecimal::parse(text));
    return values;
}

template <typename Op>
void binary(benchmark::State &state, Op op)
{
    const std::vector<QuantDecimal> a = operands(1);
    const std::vector<QuantDecimal> b = operands(2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(a[i], b[i]));
        i = (i + 1) & (kCount - 1);
    }
}

void QuantDecimalAdd(benchmark::State &state)
{
    binary(state, [](const QuantDecimal &x, const QuantDecimal &y) { return x + y; });
}

void QuantDecimalMultiply(benchmark::State &state)
{
    binary(state, [](const QuantDecimal &x, const QuantDecimal &y) { return x * y; });
}

void QuantDecimalDivide(benchmark::State &state)
{
    binary(state, [](const QuantDecimal &x, const QuantDecimal &y) { return x / y; });
}

// The operands handed to the peer as coefficient and exponent.
void loadPeer(int which, const std::vector<QuantDecimal> &values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const mpz_class c = values[i].coefficient();
        const mpz_class m = abs(c);
        const unsigned long long low = mpz_getlimbn(m.get_mpz_t(), 0);
        const unsigned long long high = mpz_size(m.get_mpz_t()) > 1 ? mpz_getlimbn(m.get_mpz_t(), 1) : 0;
        quantPeerSet(which, int(i), high, low, int(values[i].exponent()), c < 0 ? 1 : 0);
    }
}

// The share of results on which the peer and QuantDecimal agree (1: all).
double peerAgreement(int operation)
{
    const std::vector<QuantDecimal> a = operands(1);
    const std::vector<QuantDecimal> b = operands(2);
    std::size_t same = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        const QuantDecimal r = operation == 0 ? a[i] + b[i] : (operation == 1 ? a[i] * b[i] : a[i] / b[i]);
        const mpz_class c = r.coefficient();
        const mpz_class m = abs(c);
        const unsigned long long low = mpz_getlimbn(m.get_mpz_t(), 0);
        const unsigned long long high = mpz_size(m.get_mpz_t()) > 1 ? mpz_getlimbn(m.get_mpz_t(), 1) : 0;
        same += quantPeerSameAs(int(i), operation, high, low, int(r.exponent()), c < 0 ? 1 : 0) ? 1 : 0;
    }
    return double(same) / double(kCount);
}

template <typename Op>
void peer(benchmark::State &state, Op op, int operation)
{
    loadPeer(0, operands(1));
    loadPeer(1, operands(2));
    int i = 0;
    for (auto _ : state) {
        op(i);
        i = (i + 1) & int(kCount - 1);
    }
    state.counters["agrees"] = peerAgreement(operation);
}

void Decimal128Add(benchmark::State &state)
{
    peer(state, quantPeerAdd, 0);
}

void Decimal128Multiply(benchmark::State &state)
{
    peer(state, quantPeerMultiply, 1);
}

void Decimal128Divide(benchmark::State &state)
{
    peer(state, quantPeerDivide, 2);
}

void QuantDecimalCompare(benchmark::State &state)
{
    binary(state, [](const QuantDecimal &x, const QuantDecimal &y) { return x < y; });
}

void QuantDecimalParse(benchmark::State &state)
{
    const QStringList texts = operandTexts(1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QuantDecimal::parse(texts[qsizetype(i)]));
        i = (i + 1) & (kCount - 1);
    }
}

void QuantDecimalPrint(benchmark::State &state)
{
    const std::vector<QuantDecimal> a = operands(1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a[i].toString());
        i = (i + 1) & (kCount - 1);
    }
}

// A cash-book-like document of about 1 MB: orders and fills with decimal
// texts, integers, nested maps and some non-ASCII text, keys inserted out
// of order.
JsonValue document()
{
    const std::vector<QuantDecimal> prices = operands(3);
    JsonArray orders;
    for (int n = 1; n <= 2600; ++n) {
        const QString price = prices[std::size_t(n) % kCount].toString();
        JsonObject order;
        order.append(QStringLiteral("status"), n % 3 == 0 ? QStringLiteral("filled") : QStringLiteral("accepted"));
        order.append(QStringLiteral("order_id"), QStringLiteral("order:%1").arg(n));
        order.append(QStringLiteral("client_order_id"), QStringLiteral("策略-%1").arg(n));
        order.append(QStringLiteral("side"), n % 2 == 0 ? QStringLiteral("buy") : QStringLiteral("sell"));
        order.append(QStringLiteral("kind"), QStringLiteral("limit"));
        order.append(QStringLiteral("quantity"), QStringLiteral("12.5"));
        order.append(QStringLiteral("limit_price"), price);
        order.append(QStringLiteral("submit_seq"), n);
        order.append(QStringLiteral("request_sha256"),
                     QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        order.append(QStringLiteral("fill"), JsonObject{{QStringLiteral("price"), price},
                                                        {QStringLiteral("fee"), QStringLiteral("0.0125")},
                                                        {QStringLiteral("bar_index"), n / 4},
                                                        {QStringLiteral("phase"), QStringLiteral("intrabar")}});
        order.append(QStringLiteral("reason"), QString());
        orders.append(order);
    }
    return JsonObject{{QStringLiteral("revision"), 2600},
                      {QStringLiteral("format"), QStringLiteral("tavrin.quant.cash-limit/1")},
                      {QStringLiteral("orders"), orders}};
}

void QuantCanonicalDigest(benchmark::State &state)
{
    const JsonValue doc = document();
    const qsizetype bytes = quantCanonicalUtf8(doc).size();
    for (auto _ : state)
        benchmark::DoNotOptimize(quantDigest(doc));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
    state.counters["document_bytes"] = double(bytes);
}

void QuantCanonicalOnly(benchmark::State &state)
{
    const JsonValue doc = document();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray text = quantCanonicalUtf8(doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * bytes);
}

void QuantSha256Only(benchmark::State &state)
{
    const QByteArray text = quantCanonicalUtf8(document());
    for (auto _ : state)
        benchmark::DoNotOptimize(quantSha256(text));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.size());
}

// The peer: OpenSSL's one-shot digest of the same bytes, without the hex
// text that quantSha256 writes.
void OpenSslSha256(benchmark::State &state)
{
    const QByteArray text = quantCanonicalUtf8(document());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    for (auto _ : state) {
        EVP_Digest(text.constData(), std::size_t(text.size()), digest, &size, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * text.size());
}

BENCHMARK(QuantDecimalAdd);
BENCHMARK(Decimal128Add);
BENCHMARK(QuantDecimalMultiply);
BENCHMARK(Decimal128Multiply);
BENCHMARK(QuantDecimalDivide);
BENCHMARK(Decimal128Divide);
BENCHMARK(QuantDecimalCompare);
BENCHMARK(QuantDecimalParse);
BENCHMARK(QuantDecimalPrint);
BENCHMARK(QuantCanonicalDigest)->Unit(benchmark::kMillisecond);
BENCHMARK(QuantCanonicalOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(QuantSha256Only)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenSslSha256)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrin

BENCHMARK_MAIN();
