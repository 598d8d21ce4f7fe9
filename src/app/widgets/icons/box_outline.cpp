#include "app/widgets/icons/box_outline.h"

#include "app/widgets/icons/outline_tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace tavrin {

namespace {

// How many numbers a step takes: -1 for a letter that is no step, 0 for
// none, and for P and G any even count of two or more (written as 2).
int boxStepNumbers(char letter)
{
    switch (letter) {
    case 'F':
    case 'N':
    case 'V':
    case 'X':
    case 'Z':
        return 0;
    case 'P':
    case 'G':
    case 'M':
    case 'J':
    case 'D':
        return 2;
    case 'E':
    case 'T':
    case 'Y':
        return 3;
    case 'L':
    case 'Q':
    case 'e':
    case 'I':
    case 'U':
    case 'R':
    case 'H':
    case 'W':
        return 4;
    case 'O':
    case 'K':
    case 'o':
    case 'S':
    case 'r':
        return 5;
    case 'A':
    case 'B':
    case 'C':
        return 6;
    default:
        return -1;
    }
}

bool takesEveryPair(char letter) { return letter == 'P' || letter == 'G'; }
bool isPathStep(char letter)
{
    switch (letter) {
    case 'M':
    case 'J':
    case 'Q':
    case 'C':
    case 'B':
    case 'Z':
    case 'o':
    case 'e':
        return true;
    default:
        return false;
    }
}

// A grid laid over the box: its origin in shares of the box's width and
// height, its unit a share of the width.
struct BoxGrid {
    double originX;
    double originY;
    double unit;
};

// Where the numbers of a step land: in the box, on a grid laid over it, or
// (for a turned step) from the point it turns about.
struct BoxFrame {
    double left;
    double top;
    double width;
    double height;
    std::optional<BoxGrid> grid = std::nullopt;

    QPointF at(double fx, double fy) const
    {
        if (grid)
            return QPointF(left + grid->originX * width + fx * grid->unit, top + grid->originY * height + fy * grid->unit);
        return QPointF(left + fx * width, top + fy * height);
    }
    // A length: a radius, or a size across.
    double length(double n) const { return grid ? n * grid->unit : n * width; }
    QSizeF size(double w, double h) const { return grid ? QSizeF(w * grid->unit, h * grid->unit) : QSizeF(w * width, h * height); }
    // Inset by shares of the width and the height, as QRectF::adjusted.
    QRectF inset(double a, double b, double c, double d) const
    {
        return QRectF(left, top, width, height).adjusted(width * a, height * b, -width * c, -height * d);
    }
    QRectF between(double x1, double y1, double x2, double y2) const { return QRectF(at(x1, y1), at(x2, y2)); }
};

// The frame of a turned step: the same box and grid, measured from the
// point it turns about.
BoxFrame turnedFrame(const BoxFrame &frame)
{
    std::optional<BoxGrid> grid;
    if (frame.grid)
        grid = BoxGrid{0, 0, frame.grid->unit};
    return BoxFrame{0, 0, frame.width, frame.height, grid};
}

QPolygonF polygonOf(const BoxFrame &frame, const std::vector<double> &n)
{
    QPolygonF points;
    for (std::size_t i = 0; i + 1 < n.size(); i += 2)
        points << frame.at(n[i], n[i + 1]);
    return points;
}

void extendPath(QPainterPath &path, const BoxFrame &frame, char letter, const std::vector<double> &n)
{
    switch (letter) {
    case 'M': path.moveTo(frame.at(n[0], n[1])); break;
    case 'J': path.lineTo(frame.at(n[0], n[1])); break;
    case 'o': path.addRoundedRect(frame.between(n[0], n[1], n[2], n[3]), frame.length(n[4]), frame.length(n[4])); break;
    case 'e': path.addEllipse(frame.at(n[0], n[1]), frame.size(n[2], n[3]).width(), frame.size(n[2], n[3]).height()); break;
    case 'Q': path.quadTo(frame.at(n[0], n[1]), frame.at(n[2], n[3])); break;
    case 'C': path.cubicTo(frame.at(n[0], n[1]), frame.at(n[2], n[3]), frame.at(n[4], n[5])); break;
    case 'Z': path.closeSubpath(); break;
    case 'B': {
        const QRectF arc = frame.between(n[0], n[1], n[2], n[3]);
        path.arcMoveTo(arc, n[4]);
        path.arcTo(arc, n[4], n[5]);
        break;
    }
    }
}

void drawBoxStep(QPainter &painter, const BoxFrame &frame, char letter, const std::vector<double> &n)
{
    switch (letter) {
    case 'L': painter.drawLine(frame.at(n[0], n[1]), frame.at(n[2], n[3])); break;
    case 'P': painter.drawPolyline(polygonOf(frame, n)); break;
    case 'G': painter.drawPolygon(polygonOf(frame, n)); break;
    case 'D': painter.drawPoint(frame.at(n[0], n[1])); break;
    case 'E': painter.drawEllipse(frame.at(n[0], n[1]), frame.length(n[2]), frame.length(n[2])); break;
    case 'S':
        for (int i = 0; i < int(n[4]); ++i) {
            const double angle = i * M_PI / (n[4] / 2);
            const QPointF toward(std::cos(angle), std::sin(angle));
            const QPointF centre = frame.at(n[0], n[1]);
            painter.drawLine(centre + toward * frame.length(n[2]), centre + toward * frame.length(n[3]));
        }
        break;
    case 'I': painter.drawEllipse(frame.between(n[0], n[1], n[2], n[3])); break;
    case 'U': painter.drawEllipse(frame.inset(n[0], n[1], n[2], n[3])); break;
    case 'H':
        painter.drawRect(QRectF(frame.left + frame.width - n[0] * frame.width - n[2] * frame.width,
                                frame.top + n[1] * frame.height, n[2] * frame.width, n[3] * frame.height));
        break;
    case 'R': painter.drawRect(QRectF(frame.at(n[0], n[1]), frame.size(n[2], n[3]))); break;
    case 'r': painter.drawRoundedRect(QRectF(frame.at(n[0], n[1]), frame.size(n[2], n[3])), n[4], n[4]); break;
    case 'O':
        painter.drawRoundedRect(frame.between(n[0], n[1], n[0] + n[2], n[1] + n[3]), frame.length(n[4]),
                                frame.length(n[4]));
        break;
    case 'K':
        painter.drawRoundedRect(frame.between(n[0], n[1], n[2], n[3]), frame.length(n[4]), frame.length(n[4]));
        break;
    case 'A':
        painter.drawArc(frame.between(n[0], n[1], n[2], n[3]), int(std::lround(n[4] * 16)), int(std::lround(n[5] * 16)));
        break;
    }
}

} // namespace

std::optional<BoxOutline> BoxOutline::fromText(std::string_view text)
{
    BoxOutline outline;
    OutlineTokens tokens(text);
    tokens.skipSpaces();
    while (!tokens.done()) {
        const char letter = tokens.takeLetter();
        const int count = boxStepNumbers(letter);
        if (count < 0)
            return std::nullopt;
        bool first = true;
        while (first || (count > 0 && tokens.atNumber())) {
            first = false;
            Step step{letter, {}};
            while (step.numbers.size() < std::size_t(count) || (takesEveryPair(letter) && tokens.atNumber())) {
                const std::optional<double> number = tokens.takeNumber();
                if (!number)
                    return std::nullopt;
                step.numbers.push_back(*number);
            }
            if (step.numbers.size() % 2 != 0 && takesEveryPair(letter))
                return std::nullopt;
            outline.steps_.push_back(std::move(step));
        }
        tokens.skipSpaces();
    }
    if (!outline.steps_.empty() && outline.steps_.back().letter == 'T')
        return std::nullopt;
    return outline;
}

void BoxOutline::paint(QPainter &painter, const QRectF &box, const QColor &ink) const
{
    painter.save();
    const QPen pen = painter.pen();
    BoxFrame frame{box.left(), box.top(), box.width(), box.height()};
    std::optional<QPainterPath> path;
    const auto flushPath = [&] {
        if (path)
            painter.drawPath(*path);
        path.reset();
    };
    const Step *turn = nullptr;
    for (const Step &step : steps_) {
        if (!isPathStep(step.letter))
            flushPath();
        if (turn) {
            painter.save();
            painter.translate(frame.at(turn->numbers[0], turn->numbers[1]));
            painter.rotate(turn->numbers[2]);
            drawBoxStep(painter, turnedFrame(frame), step.letter, step.numbers);
            painter.restore();
            turn = nullptr;
            continue;
        }
        switch (step.letter) {
        case 'T': turn = &step; break;
        case 'F': painter.setBrush(ink); break;
        case 'N': painter.setPen(Qt::NoPen); break;
        case 'V':
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            break;
        case 'W': {
            const QRectF inner = frame.inset(step.numbers[0], step.numbers[1], step.numbers[2], step.numbers[3]);
            frame = BoxFrame{inner.left(), inner.top(), inner.width(), inner.height()};
            break;
        }
        case 'Y':
            frame.grid = BoxGrid{step.numbers[0], step.numbers[1], frame.width / step.numbers[2]};
            break;
        case 'X':
            painter.translate(box.left() + box.right(), 0);
            painter.scale(-1, 1);
            break;
        default:
            if (isPathStep(step.letter)) {
                if (!path)
                    path.emplace();
                extendPath(*path, frame, step.letter, step.numbers);
            } else {
                drawBoxStep(painter, frame, step.letter, step.numbers);
            }
        }
    }
    flushPath();
    painter.restore();
}

} // namespace tavrin
