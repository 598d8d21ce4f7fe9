#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_rank_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tavrin {
namespace {

constexpr int rankWidth = 19;
constexpr int rowHeight = 27;
constexpr int weights[] = {4, 2, 2, 1};

// The x and width of each column after the rank, by weight.
std::array<std::pair<int, int>, 4> columns(const QRect &area)
{
    std::array<std::pair<int, int>, 4> made{};
    const int free = area.width() - rankWidth;
    int x = area.left() + rankWidth;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const int width = free * weights[i] / 9;
        made[i] = {x, width};
        x += width;
    }
    return made;
}

} // namespace

class QuantRankModel final : public QAbstractListModel {
public:
    explicit QuantRankModel(const QuantRankRows &rows, QObject *parent) : QAbstractListModel(parent), rows_(rows) {}
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : rows_.count(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::AccessibleTextRole || role == Qt::DisplayRole)
            return rows_.row(index.row()).parameters;
        return {};
    }

private:
    const QuantRankRows &rows_;
};

namespace {

class QuantRankDelegate final : public QStyledItemDelegate {
public:
    QuantRankDelegate(const QuantRankRows &rows, QWidget *view) : QStyledItemDelegate(view), rows_(rows), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {100, rowHeight}; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QuantRankRow row = rows_.row(index.row());
        const QRect area = option.rect.adjusted(8, 0, -8, 0);
        painter->save();
        if (row.selected) {
            QColor ground = FullDesktopPalette::blue(view_);
            ground.setAlphaF(0.12);
            painter->fillRect(option.rect, ground);
        }
        painter->setPen(FullDesktopPalette::line(view_));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const auto cell = [&](int x, int width, const QString &text, QuantTextStyle style, const QColor &color) {
            painter->setFont(quantFont(style, view_));
            painter->setPen(color);
            const QRect box(x, option.rect.top(), width - 4, option.rect.height());
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                              painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
        };
        cell(area.left(), rankWidth, row.rank, QuantTextStyle::muted, FullDesktopPalette::muted(view_));
        const auto at = columns(area);
        const QColor text = FullDesktopPalette::text(view_);
        cell(at[0].first, at[0].second, row.parameters, QuantTextStyle::small, text);
        cell(at[1].first, at[1].second, row.totalReturn, QuantTextStyle::figure, quantToneColor(QuantSampleTone::positive, view_));
        cell(at[2].first, at[2].second, row.maxDrawdown, QuantTextStyle::figure, quantToneColor(QuantSampleTone::negative, view_));
        cell(at[3].first, at[3].second, row.sharpe, QuantTextStyle::small, text);
        painter->restore();
    }

private:
    const QuantRankRows &rows_;
    QWidget *view_;
};

} // namespace

QuantRankPanel::QuantRankPanel(std::shared_ptr<const OptimizationResults> results, OptimizationMetric metric,
                               std::optional<QString> selectedId,
                               std::function<void(const OptimizationResultPoint &)> onSelect, QWidget *parent)
    : QWidget(parent), results_(std::move(results)), rows_(*results_, metric, std::move(selectedId))
{
    setObjectName(QStringLiteral("quant-rank-panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget(this);
    header->setFixedHeight(25);
    header->setStyleSheet(QStringLiteral("background:%1").arg(FullDesktopPalette::rowAlternate(this).name(QColor::HexArgb)));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 8, 0);
    headerRow->setSpacing(0);
    auto *rank = new QLabel(QStringLiteral("#"), header);
    rank->setFont(quantFont(QuantTextStyle::muted, this));
    rank->setStyleSheet(QStringLiteral("color:%1;background:transparent").arg(FullDesktopPalette::muted(this).name()));
    rank->setFixedWidth(rankWidth);
    headerRow->addWidget(rank);
    const std::pair<const char *, int> headings[] = {{"参数组合", 4}, {"总收益", 2}, {"最大回撤", 2}, {"夏普", 1}};
    for (const auto &[text, weight] : headings)
        headerRow->addWidget(new QuantCell(fullDesktopText(QString::fromUtf8(text)), QuantTextStyle::muted, header), weight);
    column->addWidget(header);

    if (rows_.count() == 0) {
        column->addWidget(quantMutedNote(QStringLiteral("当前指标没有有效测试结果"), QStringLiteral("quant-rank-empty"), this), 1);
        return;
    }
    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("quant-rank-list"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setMouseTracking(true);
    list_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    model_ = new QuantRankModel(rows_, list_);
    list_->setModel(model_);
    list_->setItemDelegate(new QuantRankDelegate(rows_, list_));
    connect(list_, &QListView::clicked, this, [this, onSelect](const QModelIndex &index) {
        // The dashboard builds this panel anew on the selection; the point
        // belongs to the shared result set, not to this panel.
        const OptimizationResultPoint *point = rows_.row(index.row()).point;
        QMetaObject::invokeMethod(this, [onSelect, point] { onSelect(*point); }, Qt::QueuedConnection);
    });
    column->addWidget(list_, 1);
}

QuantRankPanel::~QuantRankPanel() = default;

} // namespace tavrin
