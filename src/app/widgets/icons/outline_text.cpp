#include "app/widgets/icons/outline_text.h"

#include <array>
#include <cctype>
#include <charconv>

namespace tavrin {

namespace {

int numbersOfStep(char step)
{
    switch (step) {
    case 'M':
    case 'L':
        return 2;
    case 'Q':
    case 'E':
    case 'R':
        return 4;
    case 'O':
        return 5;
    case 'C':
    case 'A':
    case 'B':
        return 6;
    case 'Z':
        return 0;
    default:
        return -1;
    }
}

void drawOutlineStep(QPainterPath &path, char step, const std::array<double, 6> &n)
{
    switch (step) {
    case 'M': path.moveTo(n[0], n[1]); break;
    case 'L': path.lineTo(n[0], n[1]); break;
    case 'Q': path.quadTo(n[0], n[1], n[2], n[3]); break;
    case 'C': path.cubicTo(n[0], n[1], n[2], n[3], n[4], n[5]); break;
    case 'Z': path.closeSubpath(); break;
    case 'E': path.addEllipse(QPointF(n[0], n[1]), n[2], n[3]); break;
    case 'R': path.addRect(QRectF(n[0], n[1], n[2], n[3])); break;
    case 'O': path.addRoundedRect(QRectF(n[0], n[1], n[2], n[3]), n[4], n[4]); break;
    case 'A': path.arcTo(QRectF(n[0], n[1], n[2], n[3]), n[4], n[5]); break;
    case 'B':
        path.arcMoveTo(QRectF(n[0], n[1], n[2], n[3]), n[4]);
        path.arcTo(QRectF(n[0], n[1], n[2], n[3]), n[4], n[5]);
        break;
    }
}

class OutlineTextReader {
public:
    explicit OutlineTextReader(std::string_view text) : text_(text) {}

    void skipSpaces()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool done() const { return at_ >= text_.size(); }
    bool atNumber() const
    {
        return !done() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' || text_[at_] == '.');
    }
    char takeLetter() { return text_[at_++]; }
    std::optional<double> takeNumber()
    {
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

} // namespace

std::optional<QPainterPath> outlineFromText(std::string_view text)
{
    QPainterPath path;
    OutlineTextReader reader(text);
    reader.skipSpaces();
    while (!reader.done()) {
        const char step = reader.takeLetter();
        const int count = numbersOfStep(step);
        if (count < 0)
            return std::nullopt;
        // A letter's numbers may come again for another step of its kind.
        bool first = true;
        while (first || (count > 0 && (reader.skipSpaces(), reader.atNumber()))) {
            first = false;
            std::array<double, 6> numbers{};
            for (int i = 0; i < count; ++i) {
                reader.skipSpaces();
                const std::optional<double> number = reader.takeNumber();
                if (!number)
                    return std::nullopt;
                numbers[static_cast<std::size_t>(i)] = *number;
            }
            drawOutlineStep(path, step, numbers);
        }
        reader.skipSpaces();
    }
    return path;
}

} // namespace tavrin
