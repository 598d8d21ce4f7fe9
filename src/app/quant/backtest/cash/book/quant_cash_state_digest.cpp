#include "app/quant/backtest/cash/book/quant_cash_state_digest.h"

#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_key_order.h"
#include "app/quant/persistence/quant_sha256.h"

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
    const qsizetype n = state.size();
    const JsonMember *inlineMembers[16];
    std::vector<const JsonMember *> heapMembers;
    const JsonMember **members = inlineMembers;
    if (n > 16) {
        heapMembers.resize(std::size_t(n));
        members = heapMembers.data();
    }
    qsizetype count = 0;
    for (const JsonMember &member : state)
        members[count++] = &member;
    QuantKeyOrder::sort(members, count);

    const std::lock_guard<std::mutex> lock(mutex_);
    // Every part is written (and so checked) before anything is hashed:
    // a value that is not persistent fails the digest as quantDigest does.
    buffer_.clear();
    buffer_ += '{';
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0)
            buffer_ += ',';
        buffer_ += quantCanonicalUtf8(members[i]->key);
        buffer_ += ':';
        const int slot = historySlot(members[i]->key);
        if (slot >= 0 && members[i]->value.isArray())
            buffer_ += historyText(histories_[std::size_t(slot)], members[i]->value.asArray());
        else
            buffer_ += quantCanonicalUtf8(members[i]->value);
    }
    buffer_ += '}';
    return QString::fromLatin1(QuantSha256::hash(buffer_).toHex());
}

} // namespace tavrin
