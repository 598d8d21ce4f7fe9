/*
 * Finds where each record of a journal lies without parsing the JSON, by walking bytes that must
 * match the journal's own writing exactly. find drives a Scan through fixed literals and the two
 * lists, and gives up at the first difference. The spans it returns are offsets, so they hold only
 * for the same bytes.
 */
#include "app/quant/presentation/live/quant_live_journal_layout.h"

#include "app/utils/json/json_value.h"

#include <cstring>

namespace tavrin {

namespace {

class Scan {
public:
    explicit Scan(QByteArrayView bytes) : bytes_(bytes) {}

    // Moves past the text only on a full match and otherwise stays put, which lets callers probe
    // for an optional part such as a comma or null.
    bool literal(QByteArrayView text)
    {
        if (bytes_.size() - at_ < text.size() || std::memcmp(bytes_.data() + at_, text.data(), size_t(text.size())) != 0)
            return false;
        at_ += text.size();
        return true;
    }
    bool next(char c) const { return at_ < bytes_.size() && bytes_[at_] == c; }
    bool atEnd() const { return at_ == bytes_.size(); }
    qsizetype at() const { return at_; }

    // Past the string that starts here: to the first quote after it that an
    // even run of backslashes precedes.
    bool string()
    {
        if (!literal("\""))
            return false;
        const char *data = bytes_.data();
        const qsizetype content = at_;
        while (at_ < bytes_.size()) {
            const void *found = std::memchr(data + at_, '"', size_t(bytes_.size() - at_));
            if (!found)
                return false;
            const qsizetype quote = static_cast<const char *>(found) - data;
            qsizetype slashes = 0;
            // An odd run of backslashes escapes the quote, an even run is made of escaped
            // backslashes: \" goes on, \\" ends the string. Stopping at content keeps the count
            // inside this string.
            while (quote - slashes > content && data[quote - slashes - 1] == '\\')
                ++slashes;
            at_ = quote + 1;
            if (slashes % 2 == 0)
                return true;
        }
        return false;
    }

    // Past the object that starts here, to its balanced closing bracket.
    bool object()
    {
        if (!next('{'))
            return false;
        // Strings are skipped whole, so brackets inside them never count. Both bracket kinds share
        // one depth and are not matched by kind; that is left to the strict reading of the record.
        int depth = 0;
        while (at_ < bytes_.size()) {
            const char c = bytes_[at_];
            if (c == '"') {
                if (!string())
                    return false;
                continue;
            }
            ++at_;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

private:
    QByteArrayView bytes_;
    qsizetype at_ = 0;
};

// The elements of a list closed by `close`, each read by `element`.
template <typename Element>
bool list(Scan &scan, char close, std::vector<QuantLiveJournalLayout::Span> &spans, Element element)
{
    if (scan.next(close))
        return scan.literal(QByteArrayView(&close, 1));
    while (true) {
        const qsizetype begin = scan.at();
        if (!element())
            return false;
        spans.push_back({begin, scan.at()});
        // After a comma another element must follow, so a trailing comma fails. For [{"a":1},{}]
        // the spans, counted from the first element, are 0 to 7 and 8 to 10.
        if (scan.literal(","))
            continue;
        return scan.literal(QByteArrayView(&close, 1));
    }
}

} // namespace

std::optional<QuantLiveJournalLayout> QuantLiveJournalLayout::find(QByteArrayView bytes, const QString &wallet,
                                                                   qint64 coin)
{
    // The wallet goes through the JSON writer so that its quoting and escapes equal those in the
    // file; another wallet, coin or version fails on this first literal.
    const QByteArray head = "{\"version\":1,\"wallet\":" + Json::compact(JsonValue(wallet)) + ",\"coin\":"
        + QByteArray::number(coin) + ",\"owned\":{";
    Scan scan(bytes);
    QuantLiveJournalLayout layout;
    if (!scan.literal(head))
        return std::nullopt;
    if (!list(scan, '}', layout.owned, [&] { return scan.string() && scan.literal(":") && scan.object(); }))
        return std::nullopt;
    if (!scan.literal(",\"events\":["))
        return std::nullopt;
    if (!list(scan, ']', layout.events, [&] { return scan.object(); }))
        return std::nullopt;
    if (!scan.literal(",\"pending\":"))
        return std::nullopt;
    if (!scan.literal("null")) {
        const qsizetype begin = scan.at();
        if (!scan.object())
            return std::nullopt;
        layout.pending = Span{begin, scan.at()};
    }
    if (!scan.literal("}") || !scan.atEnd())
        return std::nullopt;
    return layout;
}

} // namespace tavrin
