#include "candlegraph/renderer/chart_text_painting.h"

#include "candlegraph/renderer/chart_numeral_runs.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QStaticText>
#include <QTransform>

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace tavrin {

namespace {

// Texts kept by their text in two generations: a full generation becomes
// the old one, and a text found there moves back into the new one. The
// labels of a live chart stay while the passing prices of its last-price
// label age out, instead of everything being dropped at once.
template <typename T>
class KeptTexts {
public:
    static constexpr qsizetype generation = 2048;

    T *find(const QString &text)
    {
        if (const auto found = current_.find(text); found != current_.end())
            return &*found;
        const auto aged = old_.find(text);
        if (aged == old_.end())
            return nullptr;
        T value = std::move(*aged);
        old_.erase(aged);
        return &keep(text, std::move(value));
    }

    T &keep(const QString &text, T value)
    {
        if (current_.size() >= generation) {
            old_ = std::move(current_);
            current_ = QHash<QString, T>();
        }
        return *current_.insert(text, std::move(value));
    }

private:
    QHash<QString, T> current_;
    QHash<QString, T> old_;
};

// A text ready to draw: placed from its characters' glyphs where it can
// be, shaped where it must (only when first drawn so).
struct LaidOutText {
    std::optional<QGlyphRun> placed;
    std::optional<QStaticText> shaped;
};

// What this thread keeps of one pixel size of the application font.
struct SizedFont {
    explicit SizedFont(const QFont &sized)
        : font(sized), numerals(ChartNumeralRuns::of(sized)), height(QFontMetricsF(sized).height())
    {
    }

    QFont font;
    std::shared_ptr<const ChartNumeralRuns> numerals;
    double height;
    KeptTexts<QSizeF> sizes;
    KeptTexts<LaidOutText> lines;
};

struct ThreadTexts {
    // The application font the kept fonts were made from; a new one (a
    // change of the application font) drops everything kept.
    QFont base;
    std::map<int, SizedFont> sized;
    qint64 layouts = 0;
    qint64 measures = 0;
    qint64 shapings = 0;

    SizedFont &of(const ChartTextStyle &style)
    {
        // Equal fonts share their data, so the check is one comparison.
        const QFont application;
        if (!(application == base)) {
            base = application;
            sized.clear();
        }
        const int pixels = qMax(1, qRound(style.fontSize));
        auto found = sized.find(pixels);
        if (found == sized.end()) {
            QFont font = base;
            font.setPixelSize(pixels);
            found = sized.try_emplace(pixels, font).first;
        }
        return found->second;
    }
};

ThreadTexts &threadTexts()
{
    thread_local ThreadTexts texts;
    return texts;
}

} // namespace

QSizeF chartTextSize(const QString &text, const ChartTextStyle &style)
{
    // The same labels are measured frame after frame; shaping them is the
    // dearest part of a frame's texts.
    ThreadTexts &texts = threadTexts();
    SizedFont &sized = texts.of(style);
    if (const QSizeF *found = sized.sizes.find(text))
        return *found;
    ++texts.measures;
    if (const std::optional<double> width = sized.numerals->width(text))
        return sized.sizes.keep(text, QSizeF(*width, sized.height));
    ++texts.shapings;
    return sized.sizes.keep(text, QSizeF(QFontMetricsF(sized.font).horizontalAdvance(text), sized.height));
}

void paintChartText(QPainter &canvas, const QString &text, const ChartTextStyle &style, QPointF topLeft)
{
    // A live frame draws the same axis labels again and again: each is
    // laid out once per font and text and drawn from that layout.
    ThreadTexts &texts = threadTexts();
    SizedFont &sized = texts.of(style);
    LaidOutText *line = sized.lines.find(text);
    if (!line) {
        ++texts.layouts;
        line = &sized.lines.keep(text, LaidOutText{sized.numerals->run(text), std::nullopt});
    }
    canvas.setPen(QColor::fromRgba(style.color));
    if (line->placed && ChartNumeralRuns::placesGlyphsExactly(canvas)) {
        canvas.drawGlyphRun(topLeft, *line->placed);
        return;
    }
    if (!line->shaped) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), sized.font);
        ++texts.shapings;
        line->shaped = std::move(laidOut);
    }
    // Labels of one size follow each other; the painter's font (set again,
    // a copy made for the painter's device) is set only when it changes.
    if (!(canvas.font() == sized.font))
        canvas.setFont(sized.font);
    canvas.drawStaticText(topLeft, *line->shaped);
}

qint64 chartTextLayouts() { return threadTexts().layouts; }

qint64 chartTextMeasures() { return threadTexts().measures; }

qint64 chartTextShapings() { return threadTexts().shapings; }

} // namespace tavrin
