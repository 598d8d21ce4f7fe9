#pragma once

namespace tavrin {

// The grammar of a JSON number (RFC 8259), shared by the parser and
// JsonNumber::fromText:  -? (0 | [1-9][0-9]*) (.[0-9]+)? ([eE][+-]?[0-9]+)?
struct JsonNumberSyntax {
    enum class Fault { None, MissingDigit, LeadingZero, MissingFractionDigit, MissingExponentDigit };

    // Reads the longest number at the start of [p, end). On success, stop
    // is the first character after it; on a fault, the offending position.
    static JsonNumberSyntax scan(const char *p, const char *end) noexcept
    {
        JsonNumberSyntax result;
        if (p != end && *p == '-')
            ++p;
        if (p == end || !isDigit(*p))
            return result.failed(Fault::MissingDigit, p);
        if (*p == '0') {
            if (p + 1 != end && isDigit(p[1]))
                return result.failed(Fault::LeadingZero, p);
            ++p;
        } else {
            p = skipDigits(p, end);
        }
        if (p != end && *p == '.') {
            result.integer = false;
            ++p;
            if (p == end || !isDigit(*p))
                return result.failed(Fault::MissingFractionDigit, p);
            p = skipDigits(p, end);
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            result.integer = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-'))
                ++p;
            if (p == end || !isDigit(*p))
                return result.failed(Fault::MissingExponentDigit, p);
            p = skipDigits(p, end);
        }
        result.stop = p;
        return result;
    }

    const char *stop = nullptr;
    bool integer = true;
    Fault fault = Fault::None;

private:
    static bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }
    static const char *skipDigits(const char *p, const char *end) noexcept
    {
        while (p != end && isDigit(*p))
            ++p;
        return p;
    }
    JsonNumberSyntax failed(Fault why, const char *at) noexcept
    {
        fault = why;
        stop = at;
        return *this;
    }
};

} // namespace tavrin
