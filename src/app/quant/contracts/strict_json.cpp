/*
 * Decodes JSON text more strictly than the general decoder: repeated keys, integers beyond the
 * interoperable range, numbers too large for a double and overly deep nesting are refused. A
 * recursive reader moves one index forward through the text, with value() choosing the branch by
 * the first character and object() and array() calling back into it. Strings with escapes or
 * unusual characters go to the general decoder as a whole slice. Any failure throws, so no partial
 * result is returned.
 */
#include "app/quant/contracts/strict_json.h"

#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <cmath>
#include <memory>

namespace tavrin {

namespace {

constexpr quint64 kMaxInteroperable = quint64(kMaxInteroperableInteger);

bool isWhite(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}

// Other characters stay in the token, so 1"a" is read as one piece and refused as a number instead
// of being split in two.
bool endsToken(char16_t c)
{
    return isWhite(c) || c == u',' || c == u']' || c == u'}';
}

// Whether the token has the form ^-?(0|[1-9][0-9]*)$ with a magnitude above
// 2^53 - 1.
bool isOversizedInteger(QStringView token)
{
    qsizetype i = token.startsWith(u'-') ? 1 : 0;
    const qsizetype digits = token.size() - i;
    // The limit 9007199254740991 has 16 digits, so a shorter number cannot exceed it.
    if (digits < 16 || token[i] == u'0')
        return false;
    quint64 magnitude = 0;
    for (; i < token.size(); ++i) {
        const char16_t c = token[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        // Growth stops once the limit is passed, which keeps the product far below the 64-bit
        // range however long the token is. The loop still runs on, because a later "." or "e"
        // means that this is not an integer.
        if (magnitude <= kMaxInteroperable)
            magnitude = magnitude * 10 + (c - u'0');
    }
    return magnitude > kMaxInteroperable;
}

// One pass over the text with one index. Structure, keys and token
// boundaries are read here; each string and scalar token is decoded in
// one piece.
class StrictReader {
public:
    // The reader keeps only a view and a raw pointer, so the text must stay alive while it runs.
    explicit StrictReader(QStringView text) : text_(text), s_(text.utf16()), n_(text.size()) {}

    JsonValue document()
    {
        JsonValue v = value(0);
        skipWhite();
        // Anything but white space after the first value is refused, as in "{} 1".
        if (i_ != n_)
            refuse();
        return v;
    }

private:
    [[noreturn]] static void refuse()
    {
        throw FormatException(QStringLiteral("Invalid or duplicate JSON"));
    }

    void skipWhite()
    {
        while (i_ < n_ && isWhite(s_[i_]))
            ++i_;
    }

    // depth counts the containers around this value: an outermost array is at depth 1. The limit
    // on it also bounds the recursion and thus the stack.
    JsonValue value(int depth)
    {
        skipWhite();
        if (i_ == n_)
            refuse();
        switch (s_[i_]) {
        case u'"':
            return string();
        case u'{':
            return object(depth + 1);
        case u'[':
            return array(depth + 1);
        default:
            return scalar();
        }
    }

    QString string()
    {
        const qsizetype start = i_++;
        bool plain = true;
        while (i_ < n_) {
            const char16_t c = s_[i_];
            if (c == u'\\') {
                plain = false;
                // Skipping the escaped character keeps \" from ending the string. The jump can
                // pass the end of the text, which is why the test after the loop uses >= and not
                // ==.
                i_ += 2;
                continue;
            }
            if (c == u'"')
                break;
            if (c < 0x20 || (c >= 0xd800 && c <= 0xdfff))
                plain = false;
            ++i_;
        }
        if (i_ >= n_)
            refuse();
        ++i_;
        // The index is now behind the closing quote: for "ab" starting at 0 it is 4, and 4 - 0 - 2
        // gives the length 2.
        if (plain)
            return QString(reinterpret_cast<const QChar *>(s_ + start + 1), i_ - start - 2);
        // Escapes, control characters and surrogates: the standard decoder
        // reads the whole quoted slice and refuses what JSON does not allow.
        return Json::parse(text_.sliced(start, i_ - start)).asString();
    }

    JsonValue scalar()
    {
        const qsizetype start = i_;
        while (i_ < n_ && !endsToken(s_[i_]))
            ++i_;
        const QStringView token = text_.sliced(start, i_ - start);
        // No characters before a separator means a missing value, as in [,1] or after the last
        // comma of [1,].
        if (token.isEmpty())
            refuse();
        if (token == u"true")
            return true;
        if (token == u"false")
            return false;
        if (token == u"null")
            return nullptr;
        if (isOversizedInteger(token))
            refuse();
        const std::optional<JsonNumber> number = JsonNumber::fromText(token);
        if (!number) {
            // Not a JSON literal or number: the decoder says why.
            (void)Json::parse(token);
            refuse();
        }
        // A well-formed number such as 1e999 becomes infinite as a double.
        if (!number->isInteger() && !std::isfinite(number->toDouble()))
            refuse();
        return *number;
    }

    JsonValue object(int depth)
    {
        if (depth > kQuantJsonMaxDepth)
            refuse();
        ++i_;
        skipWhite();
        JsonObject object;
        if (i_ < n_ && s_[i_] == u'}') {
            ++i_;
            return object;
        }
        // Small objects look for a repeated key among their members; larger
        // ones keep a set, so that a hostile object cannot cost n^2.
        std::unique_ptr<QSet<QString>> seen;
        for (;;) {
            skipWhite();
            if (i_ == n_ || s_[i_] != u'"')
                refuse();
            QString key = string();
            if (seen) {
                if (seen->contains(key))
                    refuse();
                seen->insert(key);
            } else {
                if (object.contains(key))
                    refuse();
                // The 17th key triggers the switch: it has just been compared with the 16 members,
                // which then fill the set together with it. From the next key on, only the set is
                // asked.
                if (object.size() == 16) {
                    seen = std::make_unique<QSet<QString>>();
                    for (const JsonMember &member : object)
                        seen->insert(member.key);
                    seen->insert(key);
                }
            }
            skipWhite();
            if (i_ == n_ || s_[i_] != u':')
                refuse();
            ++i_;
            JsonValue v = value(depth);
            object.append(std::move(key), std::move(v));
            skipWhite();
            if (i_ == n_)
                refuse();
            const char16_t c = s_[i_++];
            if (c == u'}')
                return object;
            // After a comma the loop demands a quote, so a trailing comma as in {"a":1,} is
            // refused there.
            if (c != u',')
                refuse();
        }
    }

    JsonValue array(int depth)
    {
        if (depth > kQuantJsonMaxDepth)
            refuse();
        ++i_;
        skipWhite();
        JsonArray array;
        if (i_ < n_ && s_[i_] == u']') {
            ++i_;
            return array;
        }
        for (;;) {
            // Elements receive this array's own depth, and a container among them adds one for
            // itself.
            array.append(value(depth));
            skipWhite();
            if (i_ == n_)
                refuse();
            const char16_t c = s_[i_++];
            if (c == u']')
                return array;
            if (c != u',')
                refuse();
        }
    }

    QStringView text_;
    const char16_t *s_;
    qsizetype n_;
    qsizetype i_ = 0;
};

} // namespace

JsonValue decodeQuantJson(QStringView text)
{
    return StrictReader(text).document();
}

} // namespace tavrin
