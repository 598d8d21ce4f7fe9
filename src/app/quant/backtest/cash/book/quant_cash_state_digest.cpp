#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_key_order.h"
#include "app/utils/errors/exceptions.h"

#include <openssl/evp.h>

#include <memory>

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

// SHA-256 of the pieces in order, as of their concatenation, without
// copying the long ones together.
QString sha256Hex(const std::vector<QByteArrayView> &pieces)
{
    const std::unique_ptr<EVP_MD_CTX, StateDigestContextFree> context(EVP_MD_CTX_new());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    bool ok = context && EVP_DigestInit_ex(context.get(), stateSha256(), nullptr) == 1;
    for (const QByteArrayView piece : pieces)
        ok = ok && EVP_DigestUpdate(context.get(), piece.data(), std::size_t(piece.size())) == 1;
    ok = ok && EVP_DigestFinal_ex(context.get(), digest, &size) == 1 && size == 32;
    if (!ok)
        throw StateError(QStringLiteral("SHA-256 digest failed"));
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), 32).toHex());
}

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

QString QuantCashStateDigest::digest(const JsonObject &state)
{
    const QuantSortedMembers members(state);
    const qsizetype n = members.size();

    const std::lock_guard<std::mutex> lock(mutex_);
    // Every part is written (and so checked) before anything is hashed:
    // a value that is not persistent fails the digest as quantDigest does.
    // The short parts go into one buffer, the kept history texts are
    // hashed where they lie.
    buffer_.clear();
    std::vector<std::pair<qsizetype, const QByteArray *>> marks; // buffer end, then a history text
    buffer_ += '{';
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            buffer_ += ',';
        buffer_ += quantCanonicalUtf8(members[i].key);
        buffer_ += ':';
        const int slot = historySlot(members[i].key);
        if (slot >= 0 && members[i].value.isArray())
            marks.emplace_back(buffer_.size(), &historyText(histories_[std::size_t(slot)], members[i].value.asArray()));
        else
            buffer_ += quantCanonicalUtf8(members[i].value);
    }
    buffer_ += '}';
    std::vector<QByteArrayView> pieces;
    qsizetype from = 0;
    for (const auto &[end, text] : marks) {
        pieces.emplace_back(buffer_.constData() + from, end - from);
        pieces.emplace_back(*text);
        from = end;
    }
    pieces.emplace_back(buffer_.constData() + from, buffer_.size() - from);
    return sha256Hex(pieces);
}

} // namespace tavrin
