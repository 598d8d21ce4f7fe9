#pragma once

#include <QByteArrayView>

namespace tavrin {

// Reads, member by member and without building values, a JSON object of
// the plain form that the hottest frames take: string keys and values of
// printable ASCII without escapes, numbers, true, false and null, and
// objects of that form one level down. The outer object is the whole text
// (white space around it allowed). Any other text - arrays, escapes,
// non-ASCII text, deeper nesting, or text that is no JSON at all - leaves
// the plain form, and the reader stops there: whoever uses it then reads
// the text the general way, which settles what it is. What the reader
// gives for a text that proves plain is exactly what the parser would
// find in it, duplicate keys included (the reader gives each occurrence).
class JsonPlainReader {
public:
    enum class Kind { String, Number, True, False, Null, Object };
    struct Member {
        int depth = 0;        // 0 in the outer object, 1 in one inside it
        QByteArrayView key;   // without its quotation marks
        Kind kind = Kind::Null;
        QByteArrayView text;  // a string's characters, a number's text
        bool integer = false; // a number with neither fraction nor exponent
    };

    explicit JsonPlainReader(QByteArrayView text) noexcept;

    // The next member, in text order: the members of an inner object follow
    // the member (of kind Object) that holds it. False once the outer
    // object has closed, or where the text leaves the plain form.
    bool next(Member &member) noexcept;
    // Whether the whole text was read and is a plain object; true only
    // after next() has given false.
    bool complete() const noexcept { return state_ == State::Complete; }

private:
    enum class State { Start, Reading, Complete, Failed };

    bool fail() noexcept;
    // Most values follow one another with no white space between them.
    void skipSpace() noexcept
    {
        if (p_ != end_ && uchar(*p_) <= ' ')
            skipSpaceRun();
    }
    void skipSpaceRun() noexcept;
    bool readString(QByteArrayView &text) noexcept;
    bool readValue(Member &member) noexcept;
    bool literal(const char *word, qsizetype size, Kind kind, Member &member) noexcept;

    const char *p_;
    const char *end_;
    State state_ = State::Start;
    int open_ = 0;       // objects open
    bool first_ = false; // the innermost open object has no member yet
};

} // namespace tavrin
