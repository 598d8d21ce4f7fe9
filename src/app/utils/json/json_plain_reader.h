#pragma once

#include <QByteArrayView>

namespace tavrin {

// Reads, member by member and without building values, a JSON object of
// the plain form that the hottest frames take: string keys and values of
// printable ASCII without escapes, numbers, true, false and null, and
// objects of that form one level down (or, where the form allows them,
// arrays and objects down to its deepest level). The outer object is the
// whole text (white space around it allowed). Any other text - arrays
// where the form has none, escapes, non-ASCII text, deeper nesting, or
// text that is no JSON at all - leaves the plain form, and the reader
// stops there: whoever uses it then reads the text the general way, which
// settles what it is. What the reader gives for a text that proves plain
// is exactly what the parser would find in it, duplicate keys included
// (the reader gives each occurrence).
class JsonPlainReader {
public:
    enum class Kind { String, Number, True, False, Null, Object, Array };
    struct Member {
        int depth = 0;        // 0 in the outer object, 1 in a container inside it, and so on
        QByteArrayView key;   // without its quotation marks; empty for an element
        Kind kind = Kind::Null;
        QByteArrayView text;  // a string's characters, a number's text
        bool integer = false; // a number with neither fraction nor exponent
        bool element = false; // a value of an array, which has no key
    };
    // How deep the plain form goes: containers open at once, the outer
    // object included, and whether arrays belong to it.
    struct Form {
        int deepest = 2;
        bool arrays = false;
    };

    // The form of two objects, without arrays.
    explicit JsonPlainReader(QByteArrayView text) noexcept;
    JsonPlainReader(QByteArrayView text, Form form) noexcept;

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

    bool inArray() const noexcept { return (arrays_ >> (open_ - 1)) & 1u; }
    bool open(Kind kind, Member &member) noexcept;

    const char *p_;
    const char *end_;
    Form form_;
    State state_ = State::Start;
    int open_ = 0;        // containers open
    quint32 arrays_ = 0;  // a bit per open container that is an array, the outer one lowest
    bool first_ = false;  // the innermost open container has no member yet
};

} // namespace tavrin
