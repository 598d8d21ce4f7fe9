/*
 * Walks a JSON object in one forward pass, handing out views into the caller's text instead of
 * copies, so that text must outlive the members read. Each call of next() resumes from the saved
 * position, checks separators, reads a key where one is due and leaves the value to readValue().
 * Nesting needs no recursion: a count of open containers and one bit for each tell which closing
 * bracket is due.
 */
#include "app/utils/json/json_plain_reader.h"

#include "app/utils/json/json_number_syntax.h"
#include "app/utils/json/json_plain_bytes.h"

#include <cstring>

namespace tavrin {

namespace {

// Containers open at once that a form may allow: one bit each.
constexpr int deepestForm = 32;

} // namespace

JsonPlainReader::JsonPlainReader(QByteArrayView text) noexcept : JsonPlainReader(text, Form{}) {}

JsonPlainReader::JsonPlainReader(QByteArrayView text, Form form) noexcept
    : p_(text.data()), end_(text.data() + text.size()), form_(form)
{
    // The bits of open containers live in a 32-bit word, so a greater depth would shift past its
    // end.
    form_.deepest = qBound(1, form_.deepest, deepestForm);
}

bool JsonPlainReader::fail() noexcept
{
    state_ = State::Failed;
    return false;
}

void JsonPlainReader::skipSpaceRun() noexcept
{
    while (p_ != end_ && isJsonSpace(*p_))
        ++p_;
}

bool JsonPlainReader::readString(QByteArrayView &text) noexcept
{
    if (p_ == end_ || *p_ != '"')
        return false;
    const char *start = p_ + 1;
    const char *stop = endOfPlainJsonText(start, end_);
    // The run also stops at a backslash, a control character or a non-ASCII byte; just a quotation
    // mark ends a plain string.
    if (stop == end_ || *stop != '"')
        return false;
    text = QByteArrayView(start, stop - start);
    p_ = stop + 1;
    return true;
}

bool JsonPlainReader::literal(const char *word, qsizetype size, Kind kind, Member &member) noexcept
{
    if (end_ - p_ < size || std::memcmp(p_, word, std::size_t(size)) != 0)
        return false;
    member.kind = kind;
    member.text = QByteArrayView(p_, size);
    p_ += size;
    return true;
}

bool JsonPlainReader::open(Kind kind, Member &member) noexcept
{
    if (open_ == form_.deepest)
        return false;
    member.kind = kind;
    member.text = QByteArrayView(p_, 1);
    ++p_;
    // The bit is written both ways because a closed sibling leaves its own behind: in
    // {"a":[1],"b":{}} the array sets bit 1, which the object must clear.
    if (kind == Kind::Array)
        arrays_ |= quint32(1) << open_;
    else
        arrays_ &= ~(quint32(1) << open_);
    ++open_;
    first_ = true;
    return true;
}

bool JsonPlainReader::readValue(Member &member) noexcept
{
    if (p_ == end_)
        return false;
    // Callers may reuse one Member, so a flag left by an earlier number is reset.
    member.integer = false;
    switch (*p_) {
    case '"':
        member.kind = Kind::String;
        return readString(member.text);
    case '{':
        return open(Kind::Object, member);
    case '[':
        return form_.arrays && open(Kind::Array, member);
    case 't':
        return literal("true", 4, Kind::True, member);
    case 'f':
        return literal("false", 5, Kind::False, member);
    case 'n':
        return literal("null", 4, Kind::Null, member);
    default: {
        const JsonNumberSyntax syntax = JsonNumberSyntax::scan(p_, end_);
        if (syntax.fault != JsonNumberSyntax::Fault::None)
            return false;
        member.kind = Kind::Number;
        member.integer = syntax.integer;
        member.text = QByteArrayView(p_, syntax.stop - p_);
        p_ = syntax.stop;
        return true;
    }
    }
}

bool JsonPlainReader::next(Member &member) noexcept
{
    if (state_ == State::Start) {
        skipSpace();
        if (p_ == end_ || *p_ != '{')
            return fail();
        ++p_;
        open_ = 1;
        arrays_ = 0;
        first_ = true;
        state_ = State::Reading;
    }
    while (state_ == State::Reading) {
        skipSpace();
        if (p_ == end_)
            return fail();
        const bool array = inArray();
        if (*p_ == (array ? ']' : '}')) {
            ++p_;
            // The container just closed was itself a member of its parent, so a comma must precede
            // the next one.
            first_ = false;
            if (--open_ > 0)
                continue;
            skipSpace();
            state_ = p_ == end_ ? State::Complete : State::Failed;
            return false;
        }
        if (!first_) {
            if (*p_ != ',')
                return fail();
            ++p_;
            skipSpace();
        }
        first_ = false;
        // Taken before readValue(), which raises open_ for a container: in {"a":{"b":1}} a gets
        // depth 0 and b depth 1.
        member.depth = open_ - 1;
        member.element = array;
        if (array) {
            member.key = QByteArrayView();
        } else {
            if (!readString(member.key))
                return fail();
            skipSpace();
            if (p_ == end_ || *p_ != ':')
                return fail();
            ++p_;
            skipSpace();
        }
        if (!readValue(member))
            return fail();
        return true;
    }
    // Once complete or failed, further calls end here and change nothing.
    return false;
}

} // namespace tavrin
