// The optimisation surface over any result set a producer could bring:
// axes of any values (NaN, infinite, repeated, unsorted, none or one),
// points with missing parameters, duplicate pairs, every status and any
// metric values, at any turn, tilt, zoom, range and canvas size. Painting
// and the hit test must never crash, and a hit must be a point of the set
// whose marker lies closer than the limit.
//
// Input: bytes read in turn as counts, flags and doubles. The desktop text
// catalogue is not linked: texts are painted as given (the catalogue's
// lookups are data-driven and checked by its own tests). Run it with
// ASAN_OPTIONS=detect_leaks=0: fontconfig keeps what it loads for each
// fallback font a new text needs, which LeakSanitizer reports as leaks.

#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace Qt::StringLiterals;

class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    double number()
    {
        // Either a small value (a grid coordinate, a percentage) or any
        // bit pattern of a double.
        const std::uint8_t kind = byte();
        if (kind < 200)
            return double(int(byte()) - 64) / double(1 + kind % 4);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | byte();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::vector<double> axisValues(Bytes &in)
{
    std::vector<double> values;
    const int count = in.byte() % 14;
    for (int i = 0; i < count; ++i)
        values.push_back(in.number());
    return values;
}

} // namespace

namespace tavrin {

QString desktopTextForLanguage(const QString &text, const QString &)
{
    return text;
}

} // namespace tavrin

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // The font database is set up on the first text painted, and keeps
    // what fontconfig allocates then: not a leak of one input.
    QImage warm(QSize(64, 16), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&warm);
    for (const bool bold : {false, true}) {
        QFont font;
        font.setBold(bold);
        painter.setFont(font);
        painter.drawText(QPointF(0, 12), u"总收益率 Aa 0.5%"_s);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tavrin;
    Bytes in(data, size);
    std::vector<double> xs = axisValues(in);
    std::vector<double> ys = axisValues(in);
    std::vector<OptimizationResultPoint> points;
    const int count = in.byte() % 40;
    for (int n = 0; n < count; ++n) {
        const std::uint8_t flags = in.byte();
        std::vector<std::pair<QString, double>> parameters;
        const auto coordinate = [&](const std::vector<double> &axis) {
            return !axis.empty() && (flags & 8) ? axis[in.byte() % axis.size()] : in.number();
        };
        if (flags & 1)
            parameters.emplace_back(u"x"_s, coordinate(xs));
        if (flags & 2)
            parameters.emplace_back(u"y"_s, coordinate(ys));
        std::vector<std::pair<OptimizationMetric, double>> metrics;
        const int measured = in.byte() % 5;
        for (int m = 0; m < measured; ++m)
            metrics.emplace_back(static_cast<OptimizationMetric>(in.byte() % 4), in.number());
        const auto status = static_cast<OptimizationPointStatus>((flags >> 4) % 3);
        std::optional<QString> reason;
        if (flags & 64)
            reason = QString(in.byte() % 80, QChar(u'理'));
        points.emplace_back(u"p%1"_s.arg(in.byte() % 24), std::move(parameters), std::move(metrics), status, reason);
    }
    OptimizationSurfaceInputs inputs;
    inputs.results = std::make_shared<const OptimizationResults>(OptimizationParameterAxis(u"x"_s, u"X 轴"_s, std::move(xs)),
                                                                 OptimizationParameterAxis(u"y"_s, u"Y"_s, std::move(ys)),
                                                                 std::move(points));
    inputs.metric = static_cast<OptimizationMetric>(in.byte() % 4);
    inputs.metricLabel = u"总收益率"_s;
    inputs.intervalMode = in.byte() & 1;
    if (in.byte() & 1)
        inputs.selectedPointId = u"p%1"_s.arg(in.byte() % 24);
    if (in.byte() & 1)
        inputs.hoveredPointId = u"p%1"_s.arg(in.byte() % 24);
    inputs.rotation = in.number();
    inputs.elevation = in.byte() & 1 ? in.number() : 0.76;
    inputs.zoom = in.byte() & 1 ? in.number() : 1;
    if (in.byte() & 1)
        inputs.minimumValue = in.number();
    if (in.byte() & 1)
        inputs.maximumValue = in.number();
    const QSize canvasSize(in.byte() * 2, in.byte() * 2);

    QImage image(canvasSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter canvas(&image);
        OptimizationSurfacePainter painter(inputs);
        painter.paint(canvas, QSizeF(canvasSize));
    }
    OptimizationSurfacePainter hitTest(inputs);
    const QPointF at(in.number(), in.number());
    const double limit = in.byte() & 1 ? 22 : 28;
    if (const OptimizationResultPoint *found = hitTest.findPointAt(at, QSizeF(canvasSize), limit)) {
        const auto &all = inputs.results->points();
        if (found < all.data() || found >= all.data() + all.size()) {
            std::fprintf(stderr, "the hit is no point of the set\n");
            std::abort();
        }
        const bool measured = found->status() == OptimizationPointStatus::tested && !found->metrics().empty() &&
                              found->valueFor(inputs.metric).has_value();
        const QPointF marker = hitTest.pointPosition(*found, !measured);
        if (!(std::hypot(marker.x() - at.x(), marker.y() - at.y()) < limit)) {
            std::fprintf(stderr, "the hit lies beyond the limit\n");
            std::abort();
        }
    }
    return 0;
}
