#include "app/modules/home/views/full_desktop_assets_positions/assets_positions_table.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_assets_dashboard/elided_static_text.h"
#include "app/modules/home/views/full_desktop_assets_positions/character_glyphs.h"
#include "app/modules/home/views/full_desktop_assets_positions/controllers/assets_position_texts.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chart/full_desktop_instrument_icon.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/widgets/desktop_kit/eliding_header_view.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QCache>
#include <QEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace tavrin {

namespace {

constexpr int kGap = 10;
constexpr int kIcon = 22;

QColor stripe(const QWidget *context)
{
    return FullDesktopPalette::raised(context);
}

int actionSlot(AssetPositionAction action)
{
    switch (action) {
    case AssetPositionAction::takeProfit:
        return 0;
    case AssetPositionAction::stopLoss:
        return 1;
    case AssetPositionAction::close:
        break;
    }
    return 2;
}

QList<ListModelColumn<AssetsPositionRow>> columns()
{
    QList<ListModelColumn<AssetsPositionRow>> list;
    for (int column = 0; column < AssetsPositionTexts::columnCount; ++column) {
        list.append({AssetsPositionTexts::headers().at(column), [column](const AssetsPositionRow &row, int role) -> QVariant {
                         const std::optional<AssetPositionAction> action = AssetsPositionTexts::actionOf(column);
                         switch (role) {
                         case Qt::DisplayRole:
                             return row.texts[std::size_t(column)];
                         case Qt::TextAlignmentRole:
                             return int((AssetsPositionTexts::rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft)
                                        | Qt::AlignVCenter);
                         case Qt::ToolTipRole:
                             if (action)
                                 return fullDesktopText(AssetsPositionTexts::actionTooltip(*action));
                             return {};
                         case viewKeyRole:
                             return action ? QVariant(row.viewKey(*action)) : QVariant();
                         case enabledRole:
                             return action ? QVariant(row.actionEnabled(*action)) : QVariant();
                         case iconRole:
                             return column == 0 ? QVariant(row.position->tickerLogo.value_or(QString())) : QVariant();
                         case profitSignRole:
                             return column == AssetsPositionTexts::profitColumn
                                        ? QVariant(row.profit ? row.profit->sign() : 0)
                                        : QVariant();
                         default:
                             return {};
                         }
                     }});
    }
    return list;
}

// Paints the cells: stripes on odd rows, the logo before the first cell,
// the action cells in the accent (or muted when disabled), the profit by
// its sign and rolling while a push counts up.
class PositionCellDelegate : public QStyledItemDelegate {
public:
    PositionCellDelegate(AssetsPositionsTable &table) : QStyledItemDelegate(&table), table_(table) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The grounds are the table's: it fills them before its cells.
        const AssetsPositionsTable::CellStyle &style = table_.cellStyle();
        // The row as it is held: the roles the model answers with are for
        // other views; hundreds of cells a paint read it directly.
        const AssetsPositionRow &row = table_.rows().rowAt(index.row());
        const int column = index.column();
        QRect box = option.rect.adjusted(0, 0, -kGap, 0);
        if (column == 0)
            box.adjust(kGap, 0, 0, 0);
        QColor ink = style.text;
        if (const std::optional<AssetPositionAction> action = AssetsPositionTexts::actionOf(column))
            ink = row.actionEnabled(*action) ? style.accent : style.muted;
        QString text = row.texts[std::size_t(column)];
        // A rolling figure changes every frame: laid out as it is drawn.
        bool still = true;
        if (column == AssetsPositionTexts::profitColumn) {
            const int sign = row.profit ? row.profit->sign() : 0;
            if (sign != 0)
                ink = sign > 0 ? style.rise : style.fall;
            QString shown = table_.rolls().shown(row.key, text);
            still = shown == text;
            text = std::move(shown);
        }
        if (column == 0) {
            paintIcon(*painter, row.position->tickerLogo.value_or(QString()),
                      QPoint(box.left(), box.center().y() - kIcon / 2 + 1), style.dark);
            box.adjust(kIcon + 6, 0, 0, 0);
        }
        const Qt::Alignment align =
            (AssetsPositionTexts::rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // The table stripes odd rows; a kept cell's picture carries its row's ground.
        const QColor &ground = index.row() % 2 == 1 ? style.stripe : style.ground;
        if (column == 0 && text.contains(QLatin1Char('\n'))) {
            const QStringList lines = text.split(QLatin1Char('\n'));
            const int height = style.metrics.height();
            const int top = box.center().y() - height;
            drawLine(*painter, style, lines.value(0), QRect(box.left(), top, box.width(), height), align, ink, ground);
            drawLine(*painter, style, lines.value(1), QRect(box.left(), top + height, box.width(), height), align,
                     style.muted, ground);
        } else if (still) {
            drawLine(*painter, style, text, box, align, ink, ground);
        } else {
            drawRolling(*painter, style, text, box, align, ink);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(40, AssetsPositionsTable::rowHeight);
    }

private:
    // A cell's text cut to its box, drawn from a picture of it on its
    // row's ground: repaints of rows that did not change (a scroll, a
    // search, the frame of a pushed row) copy the picture's pixels, where
    // drawing the text blends each glyph into the row again. The picture
    // is drawn once, from the line laid out once; figures (amounts,
    // prices, times) are placed from the font's known glyphs instead of
    // shaped, so rows never shown before cost no shaping of their numbers.
    void drawLine(QPainter &painter, const AssetsPositionsTable::CellStyle &style, const QString &text,
                  const QRect &box, Qt::Alignment align, const QColor &ink, const QColor &ground) const
    {
        refreshFont(style);
        const double ratio = style.ratio;
        const PictureKey key{text, box.size(), bool(align & Qt::AlignRight), ink.rgba(), ground.rgba(), ratio};
        const Picture *picture = pictures_.object(key);
        if (!picture) {
            auto made = std::make_unique<Picture>(pictureOf(style, text, box.size(), align, ink, ground, ratio));
            const qsizetype cost = std::max<qsizetype>(1, made->image.sizeInBytes());
            picture = made.get();
            pictures_.insert(key, made.release(), cost);
        }
        painter.drawImage(box.topLeft() + picture->at, picture->image);
    }

    // A rolling figure changes every frame: laid out and drawn as it is.
    void drawRolling(QPainter &painter, const AssetsPositionsTable::CellStyle &style, const QString &text,
                     const QRect &box, Qt::Alignment align, const QColor &ink) const
    {
        refreshFont(style);
        painter.save();
        painter.setFont(style.font);
        painter.setPen(ink);
        const double top = box.top() + (box.height() - style.metrics.height()) / 2.0;
        if (const CharacterGlyphs::Line *figure = figureLine(text, false); figure && figure->width <= box.width()) {
            const double x = align & Qt::AlignRight ? box.right() + 1 - figure->width : box.left();
            painter.drawGlyphRun(QPointF(x, top + ascent_), figure->run);
        } else {
            painter.drawText(box, int(align), style.metrics.elidedText(text, Qt::ElideRight, box.width()));
        }
        painter.restore();
    }

    // The line's picture, placed in a box of that size as the line is
    // placed when drawn straight into the row: its pixels are the ones the
    // row would get, a little margin either side for glyphs that reach
    // past their advance.
    struct Picture {
        QImage image;
        QPoint at;
    };
    Picture pictureOf(const AssetsPositionsTable::CellStyle &style, const QString &text, const QSize &box,
                      Qt::Alignment align, const QColor &ink, const QColor &ground, double ratio) const
    {
        const double top = (box.height() - style.metrics.height()) / 2.0;
        const CharacterGlyphs::Line *figure = figureLine(text, true);
        const QStaticText *line = nullptr;
        double width = 0;
        if (figure && figure->width <= box.width()) {
            width = figure->width;
        } else {
            figure = nullptr;
            line = &laidOut(style, text, box.width());
            width = line->size().width();
        }
        const double x = align & Qt::AlignRight ? box.width() - width : 0;
        constexpr int margin = 2;
        const int left = int(std::floor(x)) - margin;
        const int upper = int(std::floor(top));
        const QSize size(int(std::ceil(x + width)) + margin - left, int(std::ceil(top + style.metrics.height())) - upper);
        Picture picture{QImage((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied), QPoint(left, upper)};
        picture.image.setDevicePixelRatio(ratio);
        picture.image.fill(ground);
        QPainter painter(&picture.image);
        painter.setFont(style.font);
        painter.setPen(ink);
        const QPointF origin(x - left, top - upper);
        if (figure)
            painter.drawGlyphRun(origin + QPointF(0, ascent_), figure->run);
        else
            painter.drawStaticText(origin, *line);
        return picture;
    }

    const QStaticText &laidOut(const AssetsPositionsTable::CellStyle &style, const QString &text, int width) const
    {
        // Bounded: a few screens of cells, built again after a clear.
        if (laidOut_.size() > 8192)
            laidOut_.clear();
        const LineKey key{text, width};
        auto found = laidOut_.find(key);
        if (found == laidOut_.end()) {
            QStaticText line;
            line.setPerformanceHint(QStaticText::AggressiveCaching);
            layOutElided(line, text, style.font, width);
            found = laidOut_.insert(key, line);
        }
        return found.value();
    }

    void refreshFont(const AssetsPositionsTable::CellStyle &style) const
    {
        if (style.fontKey == fontKey_)
            return;
        laidOut_.clear();
        figureLines_.clear();
        pictures_.clear();
        figures_.emplace(style.font);
        ascent_ = QFontMetricsF(style.font).ascent();
        fontKey_ = style.fontKey;
    }

    // The text placed as a figure, or null when it is none. A kept cell's
    // figure is kept with its text; a rolling one's lasts one draw.
    const CharacterGlyphs::Line *figureLine(const QString &text, bool keep) const
    {
        if (keep) {
            const auto found = figureLines_.constFind(text);
            if (found != figureLines_.cend())
                return &found.value();
        }
        std::optional<CharacterGlyphs::Line> line = figures_->layOut(text);
        if (!line)
            return nullptr;
        if (!keep) {
            rolling_ = std::move(*line);
            return &rolling_;
        }
        if (figureLines_.size() > 8192)
            figureLines_.clear();
        return &figureLines_.insert(text, std::move(*line)).value();
    }

    void paintIcon(QPainter &painter, const QString &icon, const QPoint &at, bool dark) const
    {
        // One hidden logo per icon text (a loaded image stays with it),
        // drawn through its picture; the picture is taken again when the
        // logo's image arrives or the scheme changes.
        auto found = icons_.find(icon);
        if (found == icons_.end()) {
            auto *logo = new FullDesktopInstrumentIcon(icon, kIcon, &table_);
            logo->setAttribute(Qt::WA_DontShowOnScreen);
            logo->resize(kIcon, kIcon);
            found = icons_.insert(icon, {logo, {}, false, false});
        }
        Logo &logo = found.value();
        if (logo.picture.isNull() || logo.image != logo.view->showsImage() || logo.dark != dark
            || logo.picture.devicePixelRatio() != table_.devicePixelRatioF()) {
            logo.picture = logo.view->grab();
            logo.image = logo.view->showsImage();
            logo.dark = dark;
        }
        painter.drawPixmap(at, logo.picture);
    }

    struct LineKey {
        QString text;
        int width;
        bool operator==(const LineKey &other) const { return width == other.width && text == other.text; }
    };
    friend size_t qHash(const LineKey &key, size_t seed) { return qHashMulti(seed, key.text, key.width); }
    struct PictureKey {
        QString text;
        QSize box;
        bool right;
        QRgb ink;
        QRgb ground;
        double ratio;
        bool operator==(const PictureKey &other) const
        {
            return box == other.box && right == other.right && ink == other.ink && ground == other.ground
                   && ratio == other.ratio && text == other.text;
        }
    };
    friend size_t qHash(const PictureKey &key, size_t seed)
    {
        return qHashMulti(seed, key.text, key.box.width(), key.box.height(), key.right, key.ink, key.ground,
                          key.ratio);
    }
    struct Logo {
        FullDesktopInstrumentIcon *view;
        QPixmap picture;
        bool image;
        bool dark;
    };

    AssetsPositionsTable &table_;
    mutable QHash<QString, Logo> icons_;
    mutable QHash<LineKey, QStaticText> laidOut_;
    // The pictures of the cells last drawn, by bytes: some screens of rows.
    mutable QCache<PictureKey, Picture> pictures_{24 << 20};
    mutable std::optional<CharacterGlyphs> figures_;
    mutable QHash<QString, CharacterGlyphs::Line> figureLines_;
    mutable CharacterGlyphs::Line rolling_;
    mutable double ascent_ = 0;
    mutable QString fontKey_;
};

// The table's header is of a fixed height: the table asks for its size at
// every layout (a search that adds or takes rows), and measuring it would
// shape every title again.
class PositionsTableHeader : public ElidingHeaderView {
public:
    using ElidingHeaderView::ElidingHeaderView;

    QSize sizeHint() const override { return QSize(length(), AssetsPositionsTable::headerHeight); }
};

} // namespace

AssetsPositionsModel::AssetsPositionsModel(AssetsAllPositionRows &all, QObject *parent)
    : QAbstractTableModel(parent), all_(all), shown_(passing())
{
    connect(&all_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) { allChanged(topLeft, bottomRight); });
    // All rows change by key in place or as a whole; anything else the
    // filter takes anew.
    const auto begin = [this] { beginResetModel(); };
    const auto end = [this] { allReset(); };
    connect(&all_, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(&all_, &QAbstractItemModel::modelReset, this, end);
    connect(&all_, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(&all_, &QAbstractItemModel::layoutChanged, this, end);
    connect(&all_, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
    connect(&all_, &QAbstractItemModel::rowsInserted, this, end);
    connect(&all_, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
    connect(&all_, &QAbstractItemModel::rowsRemoved, this, end);
}

int AssetsPositionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(shown_.size());
}

int AssetsPositionsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : all_.columnCount();
}

QVariant AssetsPositionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return {};
    return all_.data(all_.index(shown_[std::size_t(index.row())], index.column()), role);
}

QVariant AssetsPositionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant title = all_.headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return fullDesktopText(title.toString());
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int((AssetsPositionTexts::rightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return title;
}

void AssetsPositionsModel::setFilter(Filter filter)
{
    filter_ = std::move(filter);
    show(passing());
}

const AssetsPositionRow &AssetsPositionsModel::rowAt(int row) const
{
    return all_.rowAt(shown_.at(std::size_t(row)));
}

int AssetsPositionsModel::rowOf(const QString &key) const
{
    const int at = all_.rowOf(key);
    const auto found = std::lower_bound(shown_.cbegin(), shown_.cend(), at);
    return at >= 0 && found != shown_.cend() && *found == at ? int(found - shown_.cbegin()) : -1;
}

const AssetsPositionRow *AssetsPositionsModel::find(const QString &key) const
{
    const int at = rowOf(key);
    return at < 0 ? nullptr : &rowAt(at);
}

std::vector<AssetsPositionRow> AssetsPositionsModel::rows() const
{
    std::vector<AssetsPositionRow> list;
    list.reserve(shown_.size());
    for (const int at : shown_)
        list.push_back(all_.rowAt(at));
    return list;
}

std::vector<int> AssetsPositionsModel::passing() const
{
    std::vector<int> rows;
    rows.reserve(all_.rows().size());
    for (int at = 0; at < int(all_.rows().size()); ++at) {
        if (!filter_ || filter_(all_.rowAt(at)))
            rows.push_back(at);
    }
    return rows;
}

void AssetsPositionsModel::show(std::vector<int> next)
{
    // The rows both lists begin and end with keep their places; the rows
    // between are told as changed in place, and what the lists differ by
    // in length is inserted or removed after them.
    std::size_t head = 0;
    while (head < shown_.size() && head < next.size() && shown_[head] == next[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shown_.size() - head && tail < next.size() - head
           && shown_[shown_.size() - 1 - tail] == next[next.size() - 1 - tail])
        ++tail;
    const int was = int(shown_.size() - head - tail);
    const int now = int(next.size() - head - tail);
    const int first = int(head);
    if (now > was) {
        beginInsertRows({}, first + was, first + now - 1);
        shown_ = std::move(next);
        endInsertRows();
    } else if (now < was) {
        beginRemoveRows({}, first + now, first + was - 1);
        shown_ = std::move(next);
        endRemoveRows();
    } else {
        shown_ = std::move(next);
    }
    const int kept = std::min(was, now);
    if (kept > 0)
        emit dataChanged(index(first, 0), index(first + kept - 1, columnCount() - 1));
}

void AssetsPositionsModel::allReset()
{
    shown_ = passing();
    endResetModel();
}

void AssetsPositionsModel::allChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const auto first = std::lower_bound(shown_.cbegin(), shown_.cend(), topLeft.row());
    const auto last = std::upper_bound(first, shown_.cend(), bottomRight.row());
    if (first == last)
        return;
    emit dataChanged(index(int(first - shown_.cbegin()), 0), index(int(last - shown_.cbegin()) - 1, columnCount() - 1));
}

AssetsPositionRow AssetsPositionRow::of(const AssetsPositionsWorkspaceState &state, const OrderItemDTO &position,
                                        QString key)
{
    AssetsPositionRow row;
    row.key = std::move(key);
    row.position = std::make_shared<const OrderItemDTO>(position);
    row.profit = state.profit(position);
    for (int column = 0; column < AssetsPositionTexts::columnCount; ++column) {
        const QString text = AssetsPositionTexts::cell(position, column, row.profit);
        // Numbers pass the catalogue unchanged; labels are translated.
        row.texts[std::size_t(column)] = column == 1 || column == 2 || column == AssetsPositionTexts::actionColumn
                                             ? fullDesktopText(text)
                                             : text;
    }
    row.enabled = {state.actionEnabled(position, false), state.actionEnabled(position, false),
                   state.actionEnabled(position, true)};
    row.foldedTicker = AssetsPositionsWorkspaceState::foldedForSearch(position.ticker);
    row.foldedName = AssetsPositionsWorkspaceState::foldedForSearch(position.tickerName);
    return row;
}

AssetsPositionRow AssetsPositionRow::withProfit(const AssetsPositionsWorkspaceState &state) const
{
    AssetsPositionRow row = *this;
    row.profit = state.profit(*position);
    row.texts[AssetsPositionTexts::profitColumn] =
        AssetsPositionTexts::cell(*position, AssetsPositionTexts::profitColumn, row.profit);
    return row;
}

bool AssetsPositionRow::differsOnlyInProfit(const AssetsPositionRow &other) const
{
    for (std::size_t column = 0; column < texts.size(); ++column) {
        if (column != std::size_t(AssetsPositionTexts::profitColumn) && texts[column] != other.texts[column])
            return false;
    }
    return key == other.key && enabled == other.enabled;
}

bool AssetsPositionRow::actionEnabled(AssetPositionAction action) const
{
    return enabled[std::size_t(actionSlot(action))];
}

QString AssetsPositionRow::viewKey(AssetPositionAction action) const
{
    return QStringLiteral("assets-position-") + AssetsPositionTexts::actionName(action) + QLatin1Char('-')
           + (position->orderId ? position->orderId->text() : QString());
}

bool AssetsProfitRolls::set(const QString &key, const QString &previous, const QString &text,
                            const std::function<void()> &repaint)
{
    // A cell rolls from the text it showed; a roll is kept only for the
    // cells that were pushed to.
    auto found = rolls_.find(key);
    if (found == rolls_.end()) {
        auto roll = std::make_shared<Roll>(previous);
        roll->inputs = {previous, true, false, key};
        found = rolls_.insert(key, roll);
    }
    Roll &roll = *found.value();
    const bool completed = !roll.animation.isRunning();
    const AnimatedNumberInputs next{text, true, false, key};
    const AnimatedNumberStep step = roll.state.update(roll.inputs, next, completed ? 1.0 : roll.animation.value());
    roll.inputs = next;
    if (step != AnimatedNumberStep::roll) {
        roll.animation.stop();
        return false;
    }
    roll.animation.onStep([repaint](double) { repaint(); });
    roll.animation.start(0.0, 1.0);
    return true;
}

QString AssetsProfitRolls::shown(const QString &key, const QString &text) const
{
    const auto found = rolls_.constFind(key);
    if (found == rolls_.cend() || !found.value()->animation.isRunning() || found.value()->inputs.text != text)
        return text;
    const Roll &roll = *found.value();
    return roll.state.rollingText(text, roll.animation.value(), false);
}

bool AssetsProfitRolls::isRolling(const QString &key) const
{
    const auto found = rolls_.constFind(key);
    return found != rolls_.cend() && found.value()->animation.isRunning();
}

AssetsPositionsTable::AssetsPositionsTable(QWidget *parent)
    : QTableView(parent), cellStyle_(CellStyle::of(*this)),
      model_(new AssetsAllPositionRows([](const AssetsPositionRow &row) { return row.key; }, columns(), this)),
      shown_(new AssetsPositionsModel(*model_, this)),
      gate_([this] {
          // Painted now, inside the frame, so the frame's changes show together.
          const QRegion area = std::exchange(dirty_, QRegion());
          if (area.isEmpty())
              return;
          repaintingDirty_ = true;
          viewport()->repaint(area);
          repaintingDirty_ = false;
      })
{
    setObjectName(QStringLiteral("assets-positions-table"));
    setHorizontalHeader(new PositionsTableHeader(Qt::Horizontal, headerPadding, this));
    setModel(shown_);
    setItemDelegate(new PositionCellDelegate(*this));
    // The table fills its own ground: a repaint of the rows paints neither
    // the panels under the table nor a ground Qt fills first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(headerHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QTableView::clicked, this, &AssetsPositionsTable::tap);
    changeEvent(nullptr);
    layoutColumns();
}

AssetsPositionsTable::~AssetsPositionsTable() = default;

AssetsPositionsTable::CellStyle AssetsPositionsTable::CellStyle::of(const QWidget &table)
{
    const QFont font = chromeFont(12.5, QFont::Normal);
    return CellStyle{TradeDeskPalette::text(&table),
                     TradeDeskPalette::accent(&table),
                     TradeDeskPalette::muted(&table),
                     TradeDeskPalette::direction(true, &table),
                     TradeDeskPalette::direction(false, &table),
                     tavrin::stripe(&table),
                     TradeDeskPalette::panel(&table),
                     FullDesktopPalette::isDark(&table),
                     font,
                     font.key(),
                     QFontMetrics(font),
                     table.devicePixelRatioF()};
}

void AssetsPositionsTable::paintEvent(QPaintEvent *event)
{
    // Looked up through the ancestors once per paint, not once per cell.
    cellStyle_ = CellStyle::of(*this);
    // The cells of the region go straight to the delegate. The table has
    // no grid, selection, focus or spans to draw, and the view's own paint
    // asks the style (the application's style sheet) for every cell's row
    // panel, which costs more than the cell: a frame's few pushed cells or
    // a search's full screen of rows paint in a fraction of that.
    const QRegion region = event->region();
    // Qt's own paint (a layout, a window uncovered) is this frame's one
    // paint: the changed cells wait for the next.
    if (!repaintingDirty_)
        gate_.paintedElsewhere();
    const QRect area = region.boundingRect();
    const int rows = shown_->rowCount();
    const int columns = shown_->columnCount();
    QPainter painter(viewport());
    // The grounds first, each pixel once: every second row's stripe, the
    // table's own ground elsewhere.
    QRegion ground = region;
    const int firstBand = rows > 0 ? rowAt(std::max(0, area.top())) : -1;
    if (firstBand >= 0) {
        const int bottomBand = rowAt(area.bottom());
        for (int row = firstBand | 1, last = bottomBand < 0 ? rows - 1 : bottomBand; row <= last; row += 2) {
            const QRegion band = region & QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight);
            for (const QRect &part : band)
                painter.fillRect(part, cellStyle_.stripe);
            ground -= band;
        }
    }
    for (const QRect &part : ground)
        painter.fillRect(part, cellStyle_.ground);
    if (rows == 0 || columns == 0 || area.isEmpty())
        return;
    // Below the last row or right of the last column there is no cell.
    const int firstRow = rowAt(std::max(0, area.top()));
    const int firstColumn = columnAt(std::max(0, area.left()));
    if (firstRow < 0 || firstColumn < 0)
        return;
    const int bottom = rowAt(area.bottom());
    const int lastRow = bottom < 0 ? rows - 1 : bottom;
    const int right = columnAt(area.right());
    const int lastColumn = right < 0 ? columns - 1 : right;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QAbstractItemDelegate *delegate = itemDelegate();
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = rowViewportPosition(row);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            option.rect = QRect(columnViewportPosition(column), top, columnWidth(column), rowHeight);
            if (!region.intersects(option.rect))
                continue;
            delegate->paint(&painter, option, shown_->index(row, column));
        }
    }
}

void AssetsPositionsTable::setRows(std::vector<AssetsPositionRow> rows)
{
    const bool sameKeys = rows.size() == model_->rows().size()
                          && std::equal(rows.cbegin(), rows.cend(), model_->rows().cbegin(),
                                        [](const auto &a, const auto &b) { return a.key == b.key; });
    if (!sameKeys)
        rolls_.clear();
    for (const AssetsPositionRow &row : rows) {
        if (sameKeys)
            updateRow(row);
    }
    if (!sameKeys)
        model_->setRows(std::move(rows));
}

void AssetsPositionsTable::updateRow(AssetsPositionRow row)
{
    const int at = model_->rowOf(row.key);
    if (at < 0)
        return;
    const QString key = row.key;
    const AssetsPositionRow &held = model_->rowAt(at);
    const QString previous = held.texts[AssetsPositionTexts::profitColumn];
    const QString profit = row.texts[AssetsPositionTexts::profitColumn];
    // Told before the change: the model may report it at once. A row that
    // changed more than its profit in this frame repaints whole.
    const bool profitOnly = row.differsOnlyInProfit(held);
    const auto due = changedRows_.constFind(key);
    changedRows_.insert(key, profitOnly && (due == changedRows_.cend() || due.value()));
    model_->upsert(std::move(row));
    rolls_.set(key, previous, profit, [this, key] {
        const int now = shown_->rowOf(key);
        if (now >= 0)
            repaintLater(visualRect(shown_->index(now, AssetsPositionTexts::profitColumn)));
    });
}

void AssetsPositionsTable::setFilter(AssetsPositionsModel::Filter filter)
{
    // The rows a new filter puts in place of others show other positions.
    const int before = shown_->rowCount();
    refiltering_ = true;
    refiltered_ = false;
    shown_->setFilter(std::move(filter));
    refiltering_ = false;
    // Rows added or taken away are laid out now, not at Qt's next turn
    // after the paint of the rows moved into place: the view shows the new
    // rows in one paint.
    if (refiltered_ || shown_->rowCount() != before)
        doItemsLayout();
}

void AssetsPositionsTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                       const QList<int> &)
{
    const QHash<QString, bool> changed = std::exchange(changedRows_, {});
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    if (refiltering_) {
        // Other rows in place: painted with the view's layout once the
        // filter is applied, not in a paint of their own before it.
        refiltered_ = true;
        return;
    }
    // Only the rows on screen; of those a pushed profit repaints its cell
    // alone, a row that changed otherwise repaints whole.
    const int firstShown = rowAt(0);
    const int lastShown = rowAt(viewport()->height() - 1);
    const int first = std::max(topLeft.row(), std::max(firstShown, 0));
    const int last = std::min(bottomRight.row(), lastShown < 0 ? shown_->rowCount() - 1 : lastShown);
    const int profitLeft = columnViewportPosition(AssetsPositionTexts::profitColumn);
    const int profitWidth = columnWidth(AssetsPositionTexts::profitColumn);
    for (int row = first; row <= last; ++row) {
        const int top = rowViewportPosition(row);
        const bool cellOnly = changed.value(shown_->rowAt(row).key, false);
        repaintLater(cellOnly ? QRect(profitLeft, top, profitWidth, rowHeight)
                              : QRect(0, top, viewport()->width(), rowHeight));
    }
}

void AssetsPositionsTable::repaintLater(const QRect &area)
{
    const QRect shown = area.intersected(viewport()->rect());
    if (shown.isEmpty())
        return;
    dirty_ += shown;
    gate_.request();
}

int AssetsPositionsTable::tableWidth() const
{
    return std::max(viewport()->width(), minimumTableWidth);
}

void AssetsPositionsTable::layoutColumns()
{
    const QList<int> &weights = AssetsPositionTexts::weights();
    const int total = std::accumulate(weights.cbegin(), weights.cend(), 0);
    const int width = tableWidth();
    int used = 0;
    for (int column = 0; column < weights.size(); ++column) {
        const int size = column + 1 == weights.size() ? width - used : width * weights.at(column) / total;
        horizontalHeader()->resizeSection(column, size);
        used += size;
    }
}

QModelIndex AssetsPositionsTable::actionCell(const QString &viewKey) const
{
    for (int row = 0; row < shown_->rowCount(); ++row) {
        for (const int column : {AssetsPositionTexts::takeProfitColumn, AssetsPositionTexts::stopLossColumn,
                                 AssetsPositionTexts::actionColumn}) {
            const QModelIndex index = shown_->index(row, column);
            if (index.data(viewKeyRole).toString() == viewKey)
                return index;
        }
    }
    return {};
}

void AssetsPositionsTable::tap(const QModelIndex &index)
{
    const std::optional<AssetPositionAction> action = AssetsPositionTexts::actionOf(index.column());
    if (!index.isValid() || !action || !index.data(enabledRole).toBool())
        return;
    emit actionRequested(shown_->rowAt(index.row()).key, *action);
}

void AssetsPositionsTable::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layoutColumns();
}

void AssetsPositionsTable::changeEvent(QEvent *event)
{
    if (!event || event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) {
        const QString background = TradeDeskPalette::panel(this).name();
        // Setting the sheet sends a style change again: only a new one is set.
        // The header's own font is the sections' so that it elides titles at the size they are drawn.
        const QString sheet = (QStringLiteral("QTableView { background: %1; border: none; }"
                                     "QHeaderView { font-size: 12px; }"
                                     "QHeaderView::section { background: %2; color: %3; border: none;"
                                     " border-bottom: 1px solid %4; padding-left: %5px; padding-right: %5px; font-size: 12px; }")
                          .arg(background, stripe(this).name(), TradeDeskPalette::muted(this).name(),
                               TradeDeskPalette::line(this).name(), QString::number(headerPadding)));
        if (sheet != styleSheet())
            setStyleSheet(sheet);
        emit shown_->headerDataChanged(Qt::Horizontal, 0, AssetsPositionTexts::columnCount - 1);
    }
    if (event)
        QTableView::changeEvent(event);
}

} // namespace tavrin
