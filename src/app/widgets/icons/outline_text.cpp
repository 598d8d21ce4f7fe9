/*
 * Builds a QPainterPath from step letters and their numbers. The loop takes a letter, looks up how
 * many numbers it needs, reads them through OutlineTokens and makes the matching path call. An
 * unknown letter or a missing number gives up the whole outline, so a caller never gets half a
 * path.
 */
#include "app/widgets/icons/outline_text.h"

#include "app/widgets/icons/outline_tokens.h"

#include <array>

namespace tavrin {

namespace {

// Keep in step with drawOutlineStep: a letter counted here but not drawn there would be read and
// silently ignored. No count may pass 6, the size of the numbers array.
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
        // arcTo alone would draw a line from the current point to the arc, so the pen is first
        // lifted to the arc's start.
        path.arcMoveTo(QRectF(n[0], n[1], n[2], n[3]), n[4]);
        path.arcTo(QRectF(n[0], n[1], n[2], n[3]), n[4], n[5]);
        break;
    }
}

} // namespace

std::optional<QPainterPath> outlineFromText(std::string_view text)
{
    QPainterPath path;
    OutlineTokens reader(text);
    reader.skipSpaces();
    while (!reader.done()) {
        const char step = reader.takeLetter();
        const int count = numbersOfStep(step);
        if (count < 0)
            return std::nullopt;
        // A letter's numbers may come again for another step of its kind.
        bool first = true;
        // "L19 4 19 20" runs twice and draws two lines. Z reads no numbers, so without the count
        // test a number after it would loop forever.
        while (first || (count > 0 && reader.atNumber())) {
            first = false;
            std::array<double, 6> numbers{};
            for (int i = 0; i < count; ++i) {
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
