/*
 * Parses a compact text of one-letter steps with numbers into a list, and replays that list on a
 * QPainter to draw an icon at the size of any box. The parser settles how many numbers each step
 * holds, and the drawing functions index them relying on that. Painting walks the steps in order,
 * carrying a frame that turns numbers into points, the current pen and brush, and a pending path.
 * Path steps add to the pending path, and any other step first sends it to the painter. Order in
 * the text therefore matters: a fill, pen, grid or mirror acts on what follows it.
 */
#include "app/widgets/icons/box_outline.h"

#include "app/widgets/icons/outline_tokens.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

// How many numbers a step takes: -1 for a letter that is no step, 0 for
// none, and for P and G any even count of two or more (written as 2).
int boxStepNumbers(char letter)
{
    // extendPath and drawBoxStep read numbers by fixed index without a bounds check, so a count
    // here must cover the highest index its letter reads: 'A' reads up to n[5] and so takes 6.
    switch (letter) {
    case 'F':
    case 'N':
    case 'V':
    case 'X':
    case 'Z':
    case 'c':
    case '|':
        return 0;
    case 'g':
    case 'f':
    case 'm':
        return 1;
    case 'P':
    case 'G':
    case 'M':
    case 'J':
    case 'D':
    case 'k':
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
    case 'x':
        return 4;
    case 'O':
    case 'K':
    case 'o':
    case 'S':
    case 'r':
    case '*':
        return 5;
    case 'A':
    case 'h':
    case 'B':
    case 'C':
    case '@':
        return 6;
    default:
        return -1;
    }
}

// These letters gather a whole run of numbers into one step; for other letters that take numbers,
// a longer run is split into repeated steps.
bool takesEveryPair(char letter) { return letter == 'P' || letter == 'G'; }
// Must list the same letters as the cases of extendPath: paint uses it both to keep the pending
// path open and to choose which function handles the step.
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
    case '*':
    case '@':
    case 'x':
        return true;
    default:
        return false;
    }
}

// A grid laid over the box: its origin in shares of the box's width and
// height, its unit a share of the width, and the grid's own number at that
// origin.
struct BoxGrid {
    double originX;
    double originY;
    // Length of one grid unit in the painter's own units, already scaled by the box: 24 units
    // across a box 48 wide give 2.
    double unit;
    // Zero when the grid counts from its origin, half the unit count when the origin is the
    // middle, so that on a 24 grid number 12 lands on the centre.
    double numberAtOrigin = 0;
};

// Where the numbers of a step land: in the box, on a grid laid over it, or
// (for a turned step) from the point it turns about.
struct BoxFrame {
    double left;
    double top;
    double width;
    double height;
    // Without a grid, numbers are shares of the box, 0 to 1 running from one edge to the other.
    std::optional<BoxGrid> grid = std::nullopt;

    QPointF at(double fx, double fy) const
    {
        // With a unit of 2 and an origin at the left edge, number 6 lands 12 to the right of that
        // edge.
        if (grid)
            return QPointF(left + grid->originX * width + (fx - grid->numberAtOrigin) * grid->unit,
                           top + grid->originY * height + (fy - grid->numberAtOrigin) * grid->unit);
        return QPointF(left + fx * width, top + fy * height);
    }
    // The point of a step's numbers i and i + 1, either measured back from
    // the far edge when marked so.
    QPointF point(const BoxOutline::Step &step, std::size_t i) const
    {
        QPointF p = at(step.numbers[i], step.numbers[i + 1]);
        // An empty list means no number was marked; otherwise it has one entry per number. A
        // marked number is a share of the box even when a grid is set: 0.25 in a box 20 wide lands
        // at 15.
        if (!step.fromFarEdge.empty()) {
            if (step.fromFarEdge[i])
                p.setX(left + width - step.numbers[i] * width);
            if (step.fromFarEdge[i + 1])
                p.setY(top + height - step.numbers[i + 1] * height);
        }
        return p;
    }
    // A length: a radius, or a size across.
    double length(double n) const { return grid ? n * grid->unit : n * width; }
    // Off the grid the two sides scale separately, so a shape stretches with a box that isn't
    // square, while length() goes by the width alone and keeps circles round.
    QSizeF size(double w, double h) const { return grid ? QSizeF(w * grid->unit, h * grid->unit) : QSizeF(w * width, h * height); }
    // Inset by shares of the width and the height, as QRectF::adjusted.
    QRectF inset(double a, double b, double c, double d) const
    {
        return QRectF(left, top, width, height).adjusted(width * a, height * b, -width * c, -height * d);
    }
    // The rectangle between the points of numbers i to i + 3.
    QRectF between(const BoxOutline::Step &step, std::size_t i) const
    {
        return QRectF(point(step, i), point(step, i + 2));
    }
};

// The frame of a turned step: the same box and grid, measured from the
// point it turns about.
BoxFrame turnedFrame(const BoxFrame &frame)
{
    std::optional<BoxGrid> grid;
    // The painter is already moved to the turning point, so the origin drops to zero and numbers
    // become offsets from it; the unit stays, which keeps sizes the same.
    if (frame.grid)
        grid = BoxGrid{0, 0, frame.grid->unit, 0};
    return BoxFrame{0, 0, frame.width, frame.height, grid};
}

QPolygonF polygonOf(const BoxFrame &frame, const BoxOutline::Step &step)
{
    QPolygonF points;
    for (std::size_t i = 0; i + 1 < step.numbers.size(); i += 2)
        points << frame.point(step, i);
    return points;
}

// A closed star of n[4] points about the point, the first at `start`
// radians clockwise from pointing right.
void addStar(QPainterPath &path, const BoxFrame &frame, const std::vector<double> &n, double start)
{
    const QPointF centre = frame.at(n[0], n[1]);
    for (int i = 0; i < int(n[4]); ++i) {
        // Points are spread evenly over a full turn and alternate between the radii n[2] and n[3]:
        // 10 points stand 36 degrees apart and make a star with five tips.
        const double angle = start + i * M_PI / (n[4] / 2);
        const double radius = frame.length(i % 2 == 0 ? n[2] : n[3]);
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
}

void extendPath(QPainterPath &path, const BoxFrame &frame, const BoxOutline::Step &step)
{
    const std::vector<double> &n = step.numbers;
    switch (step.letter) {
    case 'M': path.moveTo(frame.point(step, 0)); break;
    case 'J': path.lineTo(frame.point(step, 0)); break;
    case 'o': path.addRoundedRect(frame.between(step, 0), frame.length(n[4]), frame.length(n[4])); break;
    case 'e':
        path.addEllipse(frame.point(step, 0), frame.size(n[2], n[3]).width(), frame.size(n[2], n[3]).height());
        break;
    case 'Q': path.quadTo(frame.point(step, 0), frame.point(step, 2)); break;
    case 'C': path.cubicTo(frame.point(step, 0), frame.point(step, 2), frame.point(step, 4)); break;
    case 'Z': path.closeSubpath(); break;
    case '*': addStar(path, frame, n, 0); break;
    // The start is given in degrees; -90 puts the first point straight up, since y grows
    // downwards.
    case '@': addStar(path, frame, n, n[5] / 180 * M_PI); break;
    // Cuts a rectangle out of everything gathered in the path so far; shapes added after it are
    // left whole.
    case 'x': {
        QPainterPath notch;
        notch.addRect(QRectF(frame.point(step, 0), frame.size(n[2], n[3])));
        path = path.subtracted(notch);
        break;
    }
    case 'B': {
        const QRectF arc = frame.between(step, 0);
        // Moving to the start of the arc first keeps arcTo from joining it to the previous point
        // with a line.
        path.arcMoveTo(arc, n[4]);
        path.arcTo(arc, n[4], n[5]);
        break;
    }
    }
}

void drawBoxStep(QPainter &painter, const BoxFrame &frame, const BoxOutline::Step &step)
{
    const std::vector<double> &n = step.numbers;
    switch (step.letter) {
    case 'L': painter.drawLine(frame.point(step, 0), frame.point(step, 2)); break;
    case 'P': painter.drawPolyline(polygonOf(frame, step)); break;
    case 'G': painter.drawPolygon(polygonOf(frame, step)); break;
    case 'D': painter.drawPoint(frame.point(step, 0)); break;
    case 'E': painter.drawEllipse(frame.point(step, 0), frame.length(n[2]), frame.length(n[2])); break;
    case 'S':
        for (int i = 0; i < int(n[4]); ++i) {
            // n[4] rays share the full turn, so 8 of them stand 45 degrees apart, each running
            // from radius n[2] to radius n[3].
            const double angle = i * M_PI / (n[4] / 2);
            const QPointF toward(std::cos(angle), std::sin(angle));
            const QPointF centre = frame.at(n[0], n[1]);
            painter.drawLine(centre + toward * frame.length(n[2]), centre + toward * frame.length(n[3]));
        }
        break;
    case 'I': painter.drawEllipse(frame.between(step, 0)); break;
    case 'U': painter.drawEllipse(frame.inset(n[0], n[1], n[2], n[3])); break;
    // n[0] is the gap to the right edge and n[2] the width: in a box 20 wide, 0.1 and 0.3 span 12
    // to 18 from the left. The grid plays no part here.
    case 'H':
        painter.drawRect(QRectF(frame.left + frame.width - n[0] * frame.width - n[2] * frame.width,
                                frame.top + n[1] * frame.height, n[2] * frame.width, n[3] * frame.height));
        break;
    case 'R': painter.drawRect(QRectF(frame.point(step, 0), frame.size(n[2], n[3]))); break;
    // The corner radius goes to the painter unscaled, unlike 'O' and 'K', whose radius follows the
    // box or grid.
    case 'r': painter.drawRoundedRect(QRectF(frame.point(step, 0), frame.size(n[2], n[3])), n[4], n[4]); break;
    case 'O':
        painter.drawRoundedRect(QRectF(frame.at(n[0], n[1]), frame.at(n[0] + n[2], n[1] + n[3])), frame.length(n[4]),
                                frame.length(n[4]));
        break;
    case 'K':
        painter.drawRoundedRect(frame.between(step, 0), frame.length(n[4]), frame.length(n[4]));
        break;
    case 'A':
        // QPainter counts arc angles in sixteenths of a degree, so 90 becomes 1440.
        painter.drawArc(frame.between(step, 0), int(std::lround(n[4] * 16)), int(std::lround(n[5] * 16)));
        break;
    case 'h':
        painter.drawChord(frame.between(step, 0), int(std::lround(n[4] * 16)), int(std::lround(n[5] * 16)));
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
        // Runs once even for a letter without numbers, then again while numbers remain, so eight
        // numbers after one 'L' give two lines.
        while (first || (count > 0 && tokens.atNumber())) {
            first = false;
            Step step{letter, {}, {}};
            std::vector<bool> fromFarEdge;
            while (step.numbers.size() < std::size_t(count) || (takesEveryPair(letter) && tokens.atNumber())) {
                fromFarEdge.push_back(tokens.takeFarEdgeMark());
                const std::optional<double> number = tokens.takeNumber();
                if (!number)
                    return std::nullopt;
                step.numbers.push_back(*number);
            }
            if (std::find(fromFarEdge.begin(), fromFarEdge.end(), true) != fromFarEdge.end())
                step.fromFarEdge = std::move(fromFarEdge);
            // A point needs both coordinates, so a run of three numbers fails the whole text.
            if (step.numbers.size() % 2 != 0 && takesEveryPair(letter))
                return std::nullopt;
            outline.steps_.push_back(std::move(step));
        }
        tokens.skipSpaces();
    }
    // A turn acts on the step after it, so it can't come last.
    if (!outline.steps_.empty() && outline.steps_.back().letter == 'T')
        return std::nullopt;
    return outline;
}

void BoxOutline::paint(QPainter &painter, const QRectF &box, const QColor &ink, const QColor &mark) const
{
    painter.save();
    // The caller's pen, set before the call, is the base that 'V', 'k' and 'c' go back to.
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
        // Flushing comes before the step is handled, so the path is drawn with the pen, brush and
        // mirror that held while it was built.
        if (!isPathStep(step.letter))
            flushPath();
        // A turn covers exactly one step, handed straight to drawBoxStep; the inner save and
        // restore confine the rotation to it.
        if (turn) {
            painter.save();
            painter.translate(frame.at(turn->numbers[0], turn->numbers[1]));
            painter.rotate(turn->numbers[2]);
            drawBoxStep(painter, turnedFrame(frame), step);
            painter.restore();
            turn = nullptr;
            continue;
        }
        switch (step.letter) {
        case 'T': turn = &step; break;
        case 'F': painter.setBrush(ink); break;
        case 'f': {
            QColor tint = ink;
            // Scales the ink's own opacity: 0.5 on an ink of alpha 0.8 gives 0.4.
            tint.setAlphaF(float(ink.alphaF() * step.numbers[0]));
            painter.setBrush(tint);
            break;
        }
        case 'N': painter.setPen(Qt::NoPen); break;
        case 'V':
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            break;
        // Insets nest, each measured within the last: 0.1 on both sides takes a width of 20 to 16,
        // then 12.8. The new frame carries no grid, so a grid step has to follow it.
        case 'W': {
            const QRectF inner = frame.inset(step.numbers[0], step.numbers[1], step.numbers[2], step.numbers[3]);
            frame = BoxFrame{inner.left(), inner.top(), inner.width(), inner.height()};
            break;
        }
        case 'Y':
            frame.grid = BoxGrid{step.numbers[0], step.numbers[1], frame.width / step.numbers[2], 0};
            break;
        case 'g':
            // Fits a square grid to the shorter side and centres it: 24 units in a box of 48 by 36
            // give a unit of 1.5, with number 0 at 6 from the left and 0 from the top.
            frame.grid = BoxGrid{0.5, 0.5, std::min(frame.width, frame.height) / step.numbers[0], step.numbers[0] / 2};
            break;
        // The width follows the whole box, not the inset frame, with the first number as its
        // floor: 1 and 16 give 1 in a box 12 wide and 2 in one 32 wide. Only the colour is kept
        // from the caller's pen.
        case 'k': painter.setPen(QPen(pen.color(), std::max(step.numbers[0], box.width() / step.numbers[1]))); break;
        case 'c': {
            QPen marking = pen;
            marking.setColor(mark);
            painter.setPen(marking);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case 'm':
            painter.setPen(QPen(mark, step.numbers[0], Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            break;
        // Its whole effect is the flush above, which splits shapes that would otherwise join one
        // path and leave holes where they overlap.
        case '|': break;
        case 'X':
            // Mirrors later steps about the middle of the box: between 10 and 30, x = 12 moves to
            // 28. A second one undoes the first.
            painter.translate(box.left() + box.right(), 0);
            painter.scale(-1, 1);
            break;
        default:
            if (isPathStep(step.letter)) {
                if (!path)
                    path.emplace();
                extendPath(*path, frame, step);
            } else {
                drawBoxStep(painter, frame, step);
            }
        }
    }
    // Draws a path that ends the outline; it must come before restore, while the pen, brush and
    // mirror still hold.
    flushPath();
    painter.restore();
}

} // namespace tavrin
