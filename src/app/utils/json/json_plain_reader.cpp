#include "app/utils/json/json_plain_reader.h"

#include "app/utils/json/json_number_syntax.h"
#include "app/utils/json/json_plain_bytes.h"

#include <cstring>

namespace tavrin {

namespace {

// The outer object and one level inside it.
constexpr int deepestObject = 2;

} // namespace

JsonPlainReader::JsonPlainReader(QByteArrayView text) noexcept : p_(text.data()), end_(text.data() + text.size()) {}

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

bool JsonPlainReader::readValue(Member &member) noexcept
{
    if (p_ == end_)
        return false;
    member.integer = false;
    switch (*p_) {
    case '"':
        member.kind = Kind::String;
        return readString(member.text);
    case '{':
        if (open_ == deepestObject)
            return false;
        member.kind = Kind::Object;
        member.text = QByteArrayView(p_, 1);
        ++p_;
        ++open_;
        first_ = true;
        return true;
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
        first_ = true;
        state_ = State::Reading;
    }
    while (state_ == State::Reading) {
        skipSpace();
        if (p_ == end_)
            return fail();
        if (*p_ == '}') {
            ++p_;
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
        member.depth = open_ - 1;
        if (!readString(member.key))
            return fail();
        skipSpace();
        if (p_ == end_ || *p_ != ':')
            return fail();
        ++p_;
        skipSpace();
        if (!readValue(member))
            return fail();
        return true;
    }
    return false;
}

} // namespace tavrin
