/*
 * Lists the market keys and turns drops into a new stored order. A drop goes from the list to
 * moveKey, which works out the order from the feed's keys, stores it if it differs and has refill
 * build the lines again. A change of the stored order also leads to refill, through the
 * subscription, so the lines come from the feed and not from the drag.
 */
#include "app/modules/home/widgets/standard_shell/trade_market_order_dialog.h"

#include "app/modules/home/widgets/standard_shell/controllers/standard_workspace_state.h"
#include "app/modules/home/widgets/standard_shell/shell_text.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_kit/desktop_design.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/icons/icon_catalogue.h"

#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Hands each internal drop to the dialog instead of moving the line itself:
// the list follows the stored order.
class KeyList final : public QListWidget {
public:
    KeyList(std::function<void(int from, int to)> moved, QWidget *parent) : QListWidget(parent), moved_(std::move(moved))
    {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setFrameShape(QFrame::NoFrame);
    }

protected:
    void dropEvent(QDropEvent *event) override
    {
        // With single selection the dragged line is the current one. The row is -1 when there is
        // none, and the drop is then dropped silently.
        const int from = currentRow();
        const QModelIndex at = indexAt(event->position().toPoint());
        // Turns the drop point into a gap: the lower edge of row 2 gives 3, its upper edge gives
        // 2, and the empty space below the lines gives the line count.
        int to = at.isValid() ? at.row() : count();
        if (at.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
            ++to;
        // Reporting no move keeps the view from removing the dragged row itself, as it would after
        // a move action.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0)
            moved_(from, to);
    }

private:
    std::function<void(int, int)> moved_;
};

} // namespace

TradeMarketOrderDialog::TradeMarketOrderDialog(std::shared_ptr<HoldingListFeed> logic, QWidget *parent)
    : QDialog(parent), logic_(std::move(logic))
{
    setObjectName(QStringLiteral("tradeMarketOrderDialog"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(keyText(QStringLiteral("tradeOrder_dragTip")));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(12);
    column->addWidget(new ShellText(ShellTextSource::key(QStringLiteral("tradeOrder_dragTip")), {16, 800}, 2, this));
    list_ = new KeyList([this](int from, int to) { moveKey(from, to); }, this);
    list_->setObjectName(QStringLiteral("tradeMarketOrderList"));
    column->addWidget(list_, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(keyText(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
    setMinimumWidth(340);
    if (logic_)
        watches_.push_back(logic_->tradeOrderBy().subscribe([this](const QStringList &) { refill(); }));
    refill();
}

void TradeMarketOrderDialog::moveKey(int from, int to)
{
    if (!logic_)
        return;
    const QStringList keys = logic_->marketMapKeys();
    const QStringList moved = reorderedMarketKeys(keys, from, to);
    if (moved != keys)
        logic_->changeTradeOrderBy(moved);
    refill();
}

void TradeMarketOrderDialog::refill()
{
    list_->clear();
    const QStringList keys = logic_ ? logic_->marketMapKeys() : QStringList();
    const QIcon handle(tintedIcon(lineIcon(Icon::dragHandle), {18, 18},
                                  shellToneColor(this, ShellTone::muted), devicePixelRatioF()));
    for (const QString &key : keys) {
        auto *item = new QListWidgetItem(handle, keyText(key), list_);
        item->setData(Qt::UserRole, key);
        item->setSizeHint({0, 40});
    }
    // Three keys give 3 * 42 + 4 = 130 pixels. With no keys the list keeps the height of one line,
    // 46.
    list_->setFixedHeight(std::max(1, int(keys.size())) * 42 + 4);
}

QCoro::Task<void> TradeMarketOrderDialog::present(std::shared_ptr<HoldingListFeed> logic, QWidget *context)
{
    // The dialog deletes itself on closing, so it is held by a guarded pointer and not owned here.
    // Without a context it opens with no parent.
    QPointer<TradeMarketOrderDialog> dialog =
        new TradeMarketOrderDialog(std::move(logic), context ? context->window() : nullptr);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
}

} // namespace tavrin
