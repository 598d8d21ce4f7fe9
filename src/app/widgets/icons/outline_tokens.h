#pragma once

#include <cctype>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrin {

// Walks the text of an outline: step letters, each followed by numbers
// separated by spaces. The outline readers of the icon catalogue share it.
class OutlineTokens {
public:
    explicit OutlineTokens(std::string_view text) : text_(text) {}

    void skipSpaces()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool done() const { return at_ >= text_.size(); }
    // Whether a number comes next (after the spaces before it).
    bool atNumber()
    {
        skipSpaces();
        return !done()
               && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' || text_[at_] == '.'
                   || text_[at_] == '~');
    }
    // Takes the mark of a number measured from the far edge, a '~' before
    // it; whether there was one.
    bool takeFarEdgeMark()
    {
        skipSpaces();
        if (done() || text_[at_] != '~')
            return false;
        ++at_;
        return true;
    }
    char takeLetter() { return text_[at_++]; }
    // The number that comes next, read as the literal's own double; nothing
    // when none does.
    std::optional<double> takeNumber()
    {
        skipSpaces();
        double value = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
        if (error != std::errc())
            return std::nullopt;
        at_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace tavrin
