#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_key_order.h"
#include "app/utils/errors/exceptions.h"

#include <openssl/evp.h>

#include <QtConcurrentMap>

#include <exception>
#include <memory>
#include <numeric>
#include <utility>

namespace tavrin {

namespace {

// The lists kept between digests, by their top-level key.
int historySlot(QStringView key)
{
    if (key == u"orders")
        return 0;
    if (key == u"fills")
        return 1;
    if (key == u"groups")
        return 2;
    return -1;
}

struct StateDigestMdFree {
    void operator()(EVP_MD *md) const noexcept { EVP_MD_free(md); }
};

struct StateDigestContextFree {
    void operator()(EVP_MD_CTX *context) const noexcept { EVP_MD_CTX_free(context); }
};

// Fetched once: a look-up by name on every digest costs as much as hashing
// a short text.
const EVP_MD *stateSha256()
{
    static const std::unique_ptr<EVP_MD, StateDigestMdFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md ? md.get() : EVP_sha256();
}

} // namespace

// SHA-256 of the pieces in order, as of their concatenation, without
// copying the long ones together.
QString QuantCashStateText::digest() const
{
    const std::unique_ptr<EVP_MD_CTX, StateDigestContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    bool ok = context && EVP_DigestInit_ex(context.get(), stateSha256(), nullptr) == 1;
    for (const QByteArray &piece : pieces)
        ok = ok && EVP_DigestUpdate(context.get(), piece.data(), std::size_t(piece.size())) == 1;
    ok = ok && EVP_DigestFinal_ex(context.get(), digest, &size) == 1 && size == 32;
    if (!ok)
        throw StateError(QStringLiteral("SHA-256 digest failed"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), 32).toHex());
}

std::vector<QString> QuantCashStateText::digests(const std::vector<QuantCashStateText> &texts)
{
    std::vector<QString> digests(texts.size());
    std::vector<std::exception_ptr> failures(texts.size());
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    QtConcurrent::blockingMap(order, [&](std::size_t i) {
        // Carried back whole: the pool would wrap a failure of its own kind.
        try {
            digests[i] = texts[i].digest();
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (const std::exception_ptr &failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    return digests;
}

namespace {

bool sameStorage(const JsonValue &a, const JsonValue &b)
{
    return a.isObject() && b.isObject() && a.asObject().isSharedWith(b.asObject()) && a.asObject().size() > 0;
}

} // namespace

const QByteArray &QuantCashStateDigest::historyText(History &history, const JsonArray &list)
{
    if (list.isSharedWith(history.list) && (!list.isEmpty() || !history.text.isEmpty()))
        return history.text;
    std::vector<QByteArray> entries;
    entries.reserve(std::size_t(list.size()));
    qsizetype bytes = 2;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonValue &entry = list.at(i);
        if (i < history.list.size() && sameStorage(entry, history.list.at(i)))
            entries.push_back(history.entries[std::size_t(i)]);
        else
            entries.push_back(quantCanonicalUtf8(entry));
        bytes += entries.back().size() + 1;
    }
    QByteArray text;
    text.reserve(bytes);
    text += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += ',';
        text += entries[i];
    }
    text += ']';
    history.list = list;
    history.entries = std::move(entries);
    history.text = std::move(text);
    return history.text;
}

QuantCashStateText QuantCashStateDigest::text(const JsonObject &state)
{
    const QuantSortedMembers members(state);
    const qsizetype n = members.size();

    const std::lock_guard<std::mutex> lock(mutex_);
    // Every part is written (and so checked) before anything is hashed:
    // a value that is not persistent fails the digest as quantDigest does.
    // The short parts between the history lists are written into pieces
    // of their own; the kept history texts are pieces as they are.
    QuantCashStateText text;
    QByteArray part("{");
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            part += ',';
        quantAppendCanonicalUtf8(part, members[i].key);
        part += ':';
        const int slot = historySlot(members[i].key);
        if (slot >= 0 && members[i].value.isArray()) {
            text.pieces.push_back(std::exchange(part, QByteArray()));
            text.pieces.push_back(historyText(histories_[std::size_t(slot)], members[i].value.asArray()));
        } else {
            quantAppendCanonicalUtf8(part, members[i].value);
        }
    }
    part += '}';
    text.pieces.push_back(std::move(part));
    return text;
}

} // namespace tavrin
