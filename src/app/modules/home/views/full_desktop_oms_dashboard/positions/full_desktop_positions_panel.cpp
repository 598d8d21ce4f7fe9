/*
 * Builds the panel's widgets around one `PositionsPanelState` and keeps them in step with it. Taps
 * on a tab or market go only to the state; the widgets change when its revision reports back and
 * `refresh()` reads the state again. A revision reaches `refresh()` by one of two routes, through
 * the frame gate if only figures moved or directly to `RefreshWhenShown` otherwise. In the other
 * direction the state asks for typed values through prompts, which end in `ask()` and its dialog.
 * Construction and teardown depend on their order, since callbacks reach into both the state and
 * the child widgets.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"

#include "app/modules/home/views/full_desktop_market_dashboard/chrome/panel_shown_watch.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/section_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/terminal_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_funds_view.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/position_order_table.h"
#include "app/widgets/containers/refresh_when_shown.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Both rows reserve the same width at their end, so tabs and markets have equal room.
constexpr int trailingWidth = 78;

QWidget *trailingBox()
{
    auto *box = new QWidget;
    box->setFixedWidth(trailingWidth);
    return box;
}

// An outlined, filled field with its label above: the line colour, the
// accent while focused.
QLineEdit *dialogField(const PositionDialogField &field, QVBoxLayout *column, QWidget *context)
{
    auto *label = new ChromeLabel(field.label, 11, &TradeDeskPalette::muted);
    label->setTranslated(false);
    column->addWidget(label);
    // The pattern set below accepts "1,250.5" but stops a second point, as in "1.2.5". It also
    // accepts an empty text, "." or ",", so whoever reads the answer must still parse and check
    // it.
    auto *edit = new QLineEdit(field.text);
    edit->setFont(chromeFont(12));
    edit->setMinimumHeight(34);
    // Digits, "," separators and one point: what a decimal can be typed as.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), edit));
    // The colours come from `context` because the new field has no parent yet.
    edit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 5px; background: %2; %3"
                                       " padding: 0 8px; } QLineEdit:focus { border-color: %4; }")
                            .arg(TradeDeskPalette::line(context).name(), TradeDeskPalette::selectedTab(context).name(),
                                 TradeDeskPalette::colorRule(TradeDeskPalette::text(context)),
                                 TradeDeskPalette::accent(context).name()));
    column->addWidget(edit);
    // The field is not in a shown dialog yet, so focus waits for the event loop. With the field as
    // context object, the call is dropped if the field is deleted first.
    if (field.focused)
        QMetaObject::invokeMethod(edit, [edit] { edit->setFocus(); }, Qt::QueuedConnection);
    return edit;
}

} // namespace

FullDesktopPositionsPanel::FullDesktopPositionsPanel(PositionsPanelServices services, Hooks hooks, QWidget *parent)
    : QWidget(parent)
{
    PositionPrompts prompts;
    // A prompt can be called after the panel is gone; the guarded pointer then answers with no
    // value instead of reaching a deleted panel.
    const QPointer<FullDesktopPositionsPanel> self(this);
    prompts.ask = [self](PositionDialogRequest request) -> QCoro::Task<std::optional<QStringList>> {
        if (!self)
            co_return std::nullopt;
        // Captures live in the lambda object and not in the coroutine's frame, so `self` is used
        // before the first suspension and not after it.
        auto asking = self->ask(std::move(request));
        co_return co_await std::move(asking);
    };
    prompts.feedback = std::move(hooks.feedback);
    prompts.errorText = std::move(hooks.errorText);
    prompts.resultDialog = std::move(hooks.resultDialog);
    // Read before `services` is moved into the state on the next line. It may be null.
    const Observable<QStringList> *menu = services.marketMenu;
    // The state has to exist before the rows and pages below, which read their first values from
    // it or keep a reference to it.
    state_ = std::make_unique<PositionsPanelState>(std::move(services), std::move(prompts));

    auto *header = new QWidget;
    auto *rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    SectionTabs::Options tabOptions;
    tabOptions.tabs = PositionsPanelTabs::all();
    tabOptions.selected = state_->selectedTab();
    tabOptions.onSelected = [this](const QString &tab) { state_->selectTab(tab); };
    tabOptions.trailing = trailingBox();
    tabOptions.labelBuilder = [this](const QString &tab) { return state_->tabCaption(tab); };
    tabOptions.scrollable = true;
    // Every tab, "资金" too, in sight in a panel of the trade destination's
    // narrower layouts.
    tabOptions.fitBeforeScrolling = true;
    tabs_ = new SectionTabs(std::move(tabOptions));
    SectionTabs::Options marketOptions;
    marketOptions.tabs = state_->marketLabels();
    marketOptions.selected = state_->shownMarket();
    marketOptions.onSelected = [this](const QString &market) { state_->selectMarket(market); };
    marketOptions.trailing = trailingBox();
    marketOptions.scrollable = true;
    marketOptions.fitBeforeScrolling = true;
    markets_ = new SectionTabs(std::move(marketOptions));
    rows->addWidget(tabs_);
    rows->addWidget(markets_);

    body_ = new QStackedWidget;
    table_ = new PositionOrderTable(*state_);
    funds_ = new PositionFundsView(*state_);
    body_->addWidget(table_);
    body_->addWidget(funds_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new TerminalPanel(body_, {}, header));

    // Comes before the subscriptions because their callbacks go through it.
    shownRefresh_ = new RefreshWhenShown(*this, [this] { refresh(); });
    // Both branches end in the same full `refresh()`; they differ only in when it runs. The
    // revision number itself is not needed, as everything is read from the state.
    repaint_ = state_->revision().subscribe([this](quint64) {
        if (state_->repaintMovesOnlyFigures())
            movedFigures_.request();
        else
            refreshWhenShown();
    });
    // Without a menu to follow, the market labels are still read again at each refresh.
    if (menu)
        menu_ = menu->subscribe([this](const QStringList &) { shownRefresh_->request(); });
    // Started after the subscriptions, so a revision it raises is not missed.
    state_->start();
    // After the refresh-when-shown watch, so that it runs first: shown
    // again, the rows catch up and the panel refreshes once.
    new PanelShownWatch(*this, [this](bool shown) { state_->setShown(shown); });
    // Runs directly, without waiting to be shown, so the right page and market row are in place
    // before the first paint.
    refresh();
}

FullDesktopPositionsPanel::~FullDesktopPositionsPanel()
{
    // The watch goes first because its callback calls the state, and hiding during teardown must
    // not reach it. With the subscriptions cancelled next, nothing `dispose()` announces can start
    // a refresh.
    PanelShownWatch::end(*this);
    repaint_.cancel();
    menu_.cancel();
    // The table and the funds view are deleted by the QWidget base, after `state_` is already
    // destroyed, so their destructors must not use their reference to it.
    state_->dispose();
}

void FullDesktopPositionsPanel::refreshWhenShown()
{
    shownRefresh_->request();
}

void FullDesktopPositionsPanel::refresh()
{
    const bool funds = state_->selectedTab() == PositionsPanelTabs::funds;
    tabs_->setTabs(PositionsPanelTabs::all(), state_->selectedTab());
    // Updated on the funds tab too, so the hidden row is current when it returns.
    markets_->setTabs(state_->marketLabels(), state_->shownMarket());
    markets_->setVisible(!funds);
    // The cast gives both branches a common type; the two page classes do not convert to each
    // other.
    body_->setCurrentWidget(funds ? static_cast<QWidget *>(funds_) : table_);
    // Only the page in front is refreshed. The other may hold old content until `refresh()` runs
    // with its tab selected.
    if (funds)
        funds_->refresh();
    else
        table_->refresh();
}

// Shows one field per entry of the request and answers with their texts in the same order.
QCoro::Task<std::optional<QStringList>> FullDesktopPositionsPanel::ask(PositionDialogRequest request)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Guarded pointers, as the dialog calls the reader below later and a field may be deleted by
    // then.
    QList<QPointer<QLineEdit>> edits;
    for (qsizetype i = 0; i < request.fields.size(); ++i) {
        if (i > 0)
            column->addSpacing(8);
        edits.append(dialogField(request.fields[i], column, this));
    }
    FullDesktopDialogOptions options;
    options.subtitle = request.subtitle;
    options.confirmColor = TradeDeskPalette::accent(this);
    options.accentColor = TradeDeskPalette::accent(this);
    auto dialog = showFullDesktopDialog<QStringList>(
        this, request.title, body, request.confirmLabel,
        [edits] {
            // A deleted field adds an empty text and is not skipped, so two fields give two texts
            // and each index still matches its request field.
            QStringList texts;
            for (const QPointer<QLineEdit> &edit : edits)
                texts.append(edit ? edit->text() : QString());
            return texts;
        },
        std::move(options));
    // No member is used after this wait, during which the panel itself may be deleted.
    co_return co_await std::move(dialog);
}

} // namespace tavrin
