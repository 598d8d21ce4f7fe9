/*
 * Lays out, paints and hit-tests one marketplace card without a widget. The constructor works out
 * the texts and figures once into shared data; the wrapped summary and the curve points follow on
 * the first paint that needs them and are redone when their width or size changes. Painting goes
 * through fixed horizontal bands and skips those outside the exposed area. Painting and
 * hit-testing take the controls' places from the same partRect, so a control answers where it is
 * drawn.
 */
#include "app/modules/home/widgets/marketplace/market_model_card.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/market_backtest_curve.h"
#include "app/modules/home/widgets/marketplace/market_card_role_color.h"
#include "app/quant/ziv/result_projection.h"
#include "app/widgets/paint_cache/rounded_rect_cache.h"
#include "app/widgets/paint_cache/shaped_line_cache.h"
#include "theme/marketplace_role_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace tavrin {

namespace {

constexpr int padding = 14;
constexpr int footerHeight = 41;
constexpr int iconTop = 44;
// Comes to 80: the padding, the 54 px icon box and a 12 px gap.
constexpr int textLeft = padding + 54 + 12;

// Decides whether an existing card still stands for a model. Differences in fields not compared
// here go unnoticed, so a field that painting starts to use has to be added.
bool sameModel(const QuantMarketplaceModel &a, const QuantMarketplaceModel &b)
{
    return a.id == b.id && a.title == b.title && a.author == b.author && a.type == b.type && a.asset == b.asset
           && a.summary == b.summary && a.status == b.status && a.statusColor == b.statusColor && a.color == b.color
           && a.backtest == b.backtest && a.sample == b.sample && a.installs == b.installs;
}

const MarketplaceRoleColors &cardRoles(bool dark) { return marketplaceRoleColors(dark ? Brightness::dark : Brightness::light); }
QColor teal(bool dark) { return QColor::fromRgba(cardRoles(dark).cardTeal); }
QColor amber(bool dark) { return QColor::fromRgba(cardRoles(dark).cardAmber); }

bool isVisual(const QuantMarketplaceModel &model) { return model.type == u"无代码模型"; }

// Adding 0.999 before the cut to int rounds a fractional width up, so the text is not squeezed:
// 30.2 becomes 31, and with 7 px on each side the tag is 45 wide.
int tagWidth(const QString &text, const QFont &font) { return int(shapedLineWidth(text, font) + 0.999) + 14; }

// A small tinted tag; answers its width.
int paintTag(QPainter &painter, QPoint at, const QString &text, const QFont &font, const QColor &tint)
{
    const int width = tagWidth(text, font);
    const QRect box(at, QSize(width, 20));
    QColor fill = tint;
    // Only the fill is thinned, to 30 of 255; the text below keeps the full tint.
    fill.setAlpha(30);
    drawCachedRoundedRect(painter, QRectF(box), 4, fill);
    painter.setPen(tint);
    painter.setFont(font);
    drawShapedLine(painter, QRectF(box), text, Qt::AlignCenter);
    return width;
}

void paintLine(QPainter &painter, const QRect &box, const QString &text, const QFont &font, const QColor &color,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    painter.setPen(color);
    drawShapedLine(painter, QRectF(box), text, alignment);
}

// The longest start of text no wider than width (at least one character):
// widths grow with the text, so halving finds it in a few measures.
qsizetype fittingLength(const QFontMetrics &metrics, const QString &text, int width)
{
    // Starting at 1 makes wrapped() move on even when a single character is wider than the line.
    // Text must not be empty, as the answer would still be 1.
    qsizetype low = 1;
    qsizetype high = text.size();
    while (low < high) {
        // Rounds up so that the range shrinks at each step: with low 4 and high 5 the middle is 5,
        // while rounding down would give 4 and low = middle would loop forever.
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) > width)
            high = middle - 1;
        else
            low = middle;
    }
    return low;
}

// At most `lines` lines, the last one ending in an ellipsis when cut.
QStringList wrapped(const QString &text, const QFont &font, int width, int lines)
{
    const QFontMetrics metrics(font);
    QStringList shown;
    // Line breaks and runs of spaces in the text become single spaces, so only the width decides
    // where a line ends.
    QString rest = text.simplified();
    for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
        const qsizetype cut = fittingLength(metrics, rest, width);
        QString part = rest.left(cut);
        rest = rest.mid(cut).trimmed();
        // The part alone already fits, so the rest is joined on again to make the text too wide
        // and have elidedText cut it with an ellipsis.
        if (line == lines - 1 && !rest.isEmpty())
            part = metrics.elidedText(part + rest, Qt::ElideRight, width);
        shown << part;
    }
    return shown;
}

// Takes four tenths of the inner width, against the right padding: a card 300 wide has 272 inside,
// so the box is 108 wide and starts at 178.
QRect curveBox(QSize size)
{
    const int curveWidth = (size.width() - 2 * padding) * 4 / 10;
    return {size.width() - padding - curveWidth, 104, curveWidth, 48};
}

} // namespace

MarketCardFigures MarketCardFigures::of(const QuantMarketplaceModel &model)
{
    MarketCardFigures figures;
    // Kept apart from the equity rows because painting treats the cases differently: no backtest
    // shows a text in the curve's place, while a backtest that yields no points leaves it blank.
    figures.hasBacktest = model.backtest.has_value();
    const JsonObject backtest = model.backtest.value_or(JsonObject());
    const JsonObject metrics = resultMap(backtest.value(u"metrics"));
    figures.totalReturn = resultPercent(metrics.value(u"total_return"));
    figures.maxDrawdown = resultPercent(metrics.value(u"max_drawdown_ratio"));
    figures.equity = resultRows(backtest.value(u"equity"));
    return figures;
}

MarketModelCard::MarketModelCard(const QuantMarketplaceModel &model, bool favorite) : data_(std::make_shared<Data>())
{
    static quint64 made = 0;
    // Counting starts at 1, so the default 0 in Data belongs to no finished card. Copies share the
    // serial along with the data.
    data_->serial = ++made;
    data_->model = model;
    data_->favorite = favorite;
    data_->figures = MarketCardFigures::of(model);
    // Translated once, so a card keeps the language it was made in. sameAs compares the
    // untranslated model and does not notice a change of language.
    data_->status = fullDesktopText(model.status);
    // A built-in sample's market is one of the catalogue's own words; a
    // user's is shown as typed.
    data_->asset = model.sample ? fullDesktopText(model.asset) : model.asset;
}

bool MarketModelCard::sameAs(const QuantMarketplaceModel &model, bool favorite) const
{
    return favorite == data_->favorite && sameModel(model, data_->model);
}

QRect MarketModelCard::partRect(MarketCardPart part, QSize size, const MarketCardLook &look) const
{
    // Centres a button 28 px high in the footer: in a card 230 high the footer starts at 189 and
    // the buttons at 195.
    const int buttonTop = size.height() - footerHeight + (footerHeight - 28) / 2;
    const QSize acquire = look.buttonSize(MarketCardPart::acquire);
    const QSize details = look.buttonSize(MarketCardPart::details);
    const QSize heart = look.buttonSize(MarketCardPart::favorite);
    const int acquireLeft = size.width() - padding - acquire.width();
    switch (part) {
    case MarketCardPart::favorite:
        // The heart reaches 4 px into the padding, so its box starts 10 px from the card's top and
        // ends 10 px from its right edge.
        return {QPoint(size.width() - padding - heart.width() + 4, padding - 4), heart};
    case MarketCardPart::acquire:
        return {QPoint(acquireLeft, buttonTop), acquire};
    case MarketCardPart::details:
        return {QPoint(acquireLeft - 8 - details.width(), buttonTop), details};
    case MarketCardPart::model: {
        if (!opensModel())
            return {};
        const int titleWidth = QFontMetrics(look.titleFont).horizontalAdvance(data_->model.title);
        // The title; the icon box beside it answers too (partAt).
        return {textLeft, 42, std::min(titleWidth, size.width() - padding - textLeft), 18};
    }
    case MarketCardPart::none:
        break;
    }
    return {};
}

MarketCardPart MarketModelCard::partAt(QPoint point, QSize size, const MarketCardLook &look) const
{
    // The buttons are asked before the title and icon, so a button wins where they overlap, just
    // as it is painted over them.
    for (MarketCardPart part : {MarketCardPart::favorite, MarketCardPart::details, MarketCardPart::acquire}) {
        if (partRect(part, size, look).contains(point))
            return part;
    }
    // The icon box below is a plain rectangle that knows nothing of opensModel, so cards without a
    // page of their own must leave here.
    if (!opensModel())
        return MarketCardPart::none;
    if (QRect(padding, iconTop, 54, 50).contains(point) || partRect(MarketCardPart::model, size, look).contains(point))
        return MarketCardPart::model;
    return MarketCardPart::none;
}

// Wraps again only when the width differs from the last one; the initial -1 makes the first call
// do the work. The font is not part of the key, so a new summary font at the same width keeps the
// old lines. The result is a reference into data shared by copies, and a call with another width
// replaces its contents.
const QStringList &MarketModelCard::summaryLines(int width, const MarketCardLook &look) const
{
    Laid &laid = data_->laid;
    if (laid.summaryWidth != width) {
        laid.summaryWidth = width;
        laid.summaryLines = wrapped(data_->model.summary, look.summaryFont, width, 3);
    }
    return laid.summaryLines;
}

const QList<QPointF> &MarketModelCard::curve(QSize size) const
{
    Laid &laid = data_->laid;
    // A default QSize is -1 by -1, so the first call with a real size always computes the points.
    if (laid.curveSize != size) {
        laid.curveSize = size;
        laid.curve = MarketBacktestCurve::points(data_->figures.equity, QSizeF(size));
    }
    return laid.curve;
}

void MarketModelCard::paint(QPainter &painter, QSize size, const QRect &exposed, MarketCardLook &look,
                            const MarketCardStates &states) const
{
    const QuantMarketplaceModel &model = data_->model;
    const auto shows = [&exposed](const QRect &box) { return exposed.intersects(box); };
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int width = size.width();
    const int inner = width - 2 * padding;
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset puts the 1 px border on whole pixels, inside the card's edge.
    drawCachedRoundedRect(painter, QRectF(QRect(QPoint(), size)).adjusted(0.5, 0.5, -0.5, -0.5), 8, look.panel, QPen(look.line, 1));

    // Status tag.
    if (shows(QRect(padding, padding, width, 20)))
        paintTag(painter, QPoint(padding, padding), data_->status, look.statusFont, marketCardRoleColor(model.statusColor, look.dark));

    // Identity: the tinted icon box, title, author and the two tags.
    const bool visual = isVisual(model);
    // One band from 42 to 96 holds the title, the author, the tags at 76 with their 20 px, and the
    // icon box from 44.
    if (shows(QRect(0, 42, width, 54))) {
        look.paintIconBox(painter, QPoint(padding, iconTop), visual, marketCardRoleColor(model.color, look.dark).rgba(), ratio);
        const int textWidth = width - padding - textLeft;
        paintLine(painter, QRect(textLeft, 42, textWidth, 18), model.title, look.titleFont, look.text);
        paintLine(painter, QRect(textLeft, 60, textWidth, 14), model.author, look.authorFont, look.muted);
        const int typeWidth = paintTag(painter, QPoint(textLeft, 76), visual ? look.visualText : look.codeText, look.statusFont,
                                       visual ? amber(look.dark) : look.muted);
        if (!model.asset.isEmpty())
            paintTag(painter, QPoint(textLeft + typeWidth + 6, 76), data_->asset, look.statusFont,
                     model.asset == u"股票" ? teal(look.dark) : look.muted);
    }

    // Body: summary over six parts, the curve over four.
    if (shows(QRect(0, 104, width, 48))) {
        // Leaves a gap before the curve: of 272 px inside, the summary gets 163 less 10, so it
        // ends at 167 and the curve starts at 178.
        const int summaryWidth = inner * 6 / 10 - 10;
        const QFontMetrics metrics(look.summaryFont);
        painter.setFont(look.summaryFont);
        painter.setPen(look.muted);
        int y = 104;
        for (const QString &line : summaryLines(summaryWidth, look)) {
            drawShapedLine(painter, QRectF(padding, y, summaryWidth, metrics.height()), line, Qt::AlignLeft | Qt::AlignVCenter);
            // Lines step by 1.3 times the font's height, cut to whole pixels: a height of 14 gives
            // steps of 18.
            y += int(metrics.height() * 1.3);
        }
        const QRect box = curveBox(size);
        if (!data_->figures.hasBacktest) {
            paintLine(painter, box, look.noBacktestText, look.summaryFont, look.muted, Qt::AlignCenter);
        } else if (const QList<QPointF> &points = curve(box.size()); !points.isEmpty()) {
            // The drawing uses the box's own coordinates, from 0, 0, as the points were computed
            // for the box's size alone. The serial identifies this card's curve.
            look.paintCurve(painter, box, data_->serial, ratio, [&](QPainter &line) {
                line.setPen(QPen(look.blue, 2));
                line.setBrush(Qt::NoBrush);
                // A polyline through one point has no segment to draw, so a single equity row
                // becomes a dot in the middle of the box.
                if (points.size() == 1)
                    line.drawEllipse(QPointF(box.width() / 2.0, box.height() / 2.0), 3, 3);
                else
                    line.drawPolyline(points.constData(), int(points.size()));
            });
        }
    }

    // Metrics: three equal columns.
    if (shows(QRect(0, 152, width, 28))) {
        const QString values[] = {data_->figures.totalReturn, data_->figures.maxDrawdown, QStringLiteral("—")};
        const QColor colours[] = {look.gain, look.loss, look.text};
        // Whole-number division may leave a pixel or two unused at the right: 272 gives three
        // columns of 90.
        const int column = inner / 3;
        for (int i = 0; i < 3; ++i) {
            const QRect cell(padding + i * column, 152, column, 14);
            paintLine(painter, cell, look.metricLabels[i], look.labelFont, look.muted);
            paintLine(painter, QRect(cell.left(), 163, column, 17), values[i], look.valueFont, colours[i]);
        }
    }

    // Footer.
    const int footerTop = size.height() - footerHeight;
    if (shows(QRect(0, footerTop, width, footerHeight))) {
        painter.setPen(QPen(look.line, 1));
        // Half a pixel down, the 1 px line fills one row of pixels instead of blurring over two.
        painter.drawLine(QPointF(0, footerTop + 0.5), QPointF(width, footerTop + 0.5));
        paintLine(painter, QRect(padding, footerTop, inner / 3, footerHeight), look.freeText, look.priceFont, look.text);
    }

    // The controls, over the card as its buttons were.
    for (MarketCardPart part : {MarketCardPart::favorite, MarketCardPart::details, MarketCardPart::acquire}) {
        const QRect box = partRect(part, size, look);
        if (!shows(box))
            continue;
        const MarketCardPartState shown = states.of(part);
        if (part != MarketCardPart::favorite) {
            look.paintButton(painter, part, box.topLeft(), shown, ratio);
            continue;
        }
        look.paintHeart(painter, box.topLeft(), data_->favorite, ratio);
        // paintHeart is given the favourite mark but no state, so the focus ring is drawn here;
        // the other two buttons pass their state to paintButton.
        if (shown.focused) {
            painter.setPen(QPen(look.blue, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        }
    }
}

} // namespace tavrin
