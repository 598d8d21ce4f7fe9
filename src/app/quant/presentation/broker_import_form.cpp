/*
 * Builds the column of broker import controls and keeps it in step with two sources: the shared
 * catalogue and the dialog's own state. Market and ticker picks go to the catalogue and come back
 * as a change notification, while timeframe, dates and pricing are written to the state directly.
 * Both ways meet in refresh(), which reads the two sources again. Rows that hold typed text are
 * kept from one refresh to the next, but the select and date rows are replaced by new ones made
 * from the current values. The first refresh also fixes the order of the column, because a row is
 * appended when it is first made and later swapped in place.
 */
#include "app/quant/presentation/broker_import_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/import_calendar.h"
#include "app/quant/presentation/import_controls.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Opens the ticker options on a press, also for an empty text.
class OpenOnPress : public QObject {
public:
    // The input is the filter's QObject parent, so the filter is destroyed together with the field
    // it watches.
    OpenOnPress(QLineEdit *input, QCompleter *completer) : QObject(input), input_(input), completer_(completer) {}

protected:
    // Returning false lets the line edit handle the press as usual, so the cursor is still placed
    // while the options open.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == input_ && event->type() == QEvent::MouseButtonPress && input_->isEnabled()) {
            // A line edit starts its completer from typing, so the prefix has to be set by hand
            // here. An empty prefix matches every entry, which is how a press on an empty field
            // lists all tickers.
            completer_->setCompletionPrefix(input_->text().trimmed());
            completer_->complete();
        }
        return false;
    }

private:
    QLineEdit *input_;
    QCompleter *completer_;
};

} // namespace

// The form keeps a reference to the state, so the state must outlive it. The catalogue must not be
// null, since it is used at once. The column has to exist before the first refresh(), which adds
// the rows to it.
BrokerImportForm::BrokerImportForm(BrokerImportFormState &state, std::shared_ptr<BrokerImportCatalog> catalog,
                                   QWidget *parent)
    : QWidget(parent), state_(state), catalog_(std::move(catalog))
{
    setObjectName(QStringLiteral("dataset-broker-form"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    catalogSubscription_ = catalog_->changes().subscribe([this] { refresh(); });
    refresh();
}

QWidget *BrokerImportForm::row(const QString &title, QWidget *child)
{
    return importFormRow(title, child, this);
}

// Runs on every catalogue notification as well as after local edits, so it must give the same
// result when nothing has changed. New state that the form shows has to be read here, or it will
// go stale.
void BrokerImportForm::refresh()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const BrokerImportCatalog &catalog = *catalog_;

    // Market.
    QStringList codes;
    for (const QuantBrokerMarket &market : catalog.markets())
        codes.append(market.code);
    // The handlers below capture this shared pointer rather than the form's member, so the
    // catalogue lives at least as long as the controls that call it.
    const std::shared_ptr<BrokerImportCatalog> held = catalog_;
    ImportSelect::Options marketOptions;
    if (catalog.selectedMarket())
        marketOptions.value = catalog.selectedMarket()->code;
    marketOptions.placeholder = catalog.loadingMarkets() ? QStringLiteral("正在读取经纪商市场…") : QStringLiteral("选择市场");
    marketOptions.options = codes;
    // While the markets are being read no handler is set, so a pick in that time starts no
    // instrument load.
    if (!catalog.loadingMarkets()) {
        marketOptions.onSelected = [held](const QString &code) {
            for (const QuantBrokerMarket &market : held->markets()) {
                if (market.code == code)
                    startDetached(held->loadTickers(market), QStringLiteral("the broker instruments"));
            }
        };
    }
    // The options are bare market codes; this turns a code into its localized label. A code that
    // is not in the current list has no label.
    marketOptions.labelFor = [held](const QString &code) -> std::optional<QString> {
        for (const QuantBrokerMarket &market : held->markets()) {
            if (market.code == code)
                return fullDesktopText(market.label);
        }
        return std::nullopt;
    };
    auto *market = new ImportSelect(std::move(marketOptions));
    market->setObjectName(QStringLiteral("dataset-api-market"));
    QWidget *marketRow = row(QStringLiteral("市场"), market);
    // Replacing keeps the row's position in the column, where removing and adding would move it to
    // the bottom. The layout does not delete the widget it lets go, so that is done here.
    if (marketRow_) {
        column_->replaceWidget(marketRow_, marketRow);
        delete marketRow_;
    } else {
        column_->addWidget(marketRow);
    }
    marketRow_ = marketRow;

    rebuildTicker();

    // The catalogue's error with its retry.
    if (!errorRow_) {
        // Made on the first refresh even when there is no error, so that its place between the
        // ticker and the timeframe is reserved. Later refreshes only change its text and
        // visibility.
        errorRow_ = new QWidget(this);
        auto *line = new QHBoxLayout(errorRow_);
        line->setContentsMargins(0, 0, 0, 0);
        errorText_ = dataLabel(QString(), 10, palette.error, errorRow_, QFont::Normal, true);
        errorText_->setObjectName(QStringLiteral("dataset-api-error"));
        line->addWidget(errorText_, 1);
        auto *retry = new QPushButton(fullDesktopText(QStringLiteral("重试")), errorRow_);
        retry->setObjectName(QStringLiteral("dataset-api-retry"));
        retry->setProperty("quantRole", QStringLiteral("text"));
        connect(retry, &QPushButton::clicked, this, [held] { held->retry(); });
        line->addWidget(retry);
        column_->addWidget(errorRow_);
    }
    errorRow_->setVisible(catalog.error().has_value());
    errorText_->setText(catalog.error() ? fullDesktopText(*catalog.error()) : QString());

    // Timeframe and days.
    auto *timeframe = new ImportSelect({.value = state_.timeframe,
                                        .placeholder = QString(),
                                        .options = BrokerImportFormState::timeframes(),
                                        .onSelected = [this](const QString &chosen) {
                                            state_.timeframe = chosen;
                                            refresh();
                                            emit changed();
                                        }});
    timeframe->setObjectName(QStringLiteral("dataset-api-timeframe"));
    QWidget *timeframeRow = row(QStringLiteral("周期"), timeframe);
    // The state holds UTC times, so date() gives the UTC day and not the user's local one.
    auto *start = new ImportDateField(state_.start.date(), [this] {
        startDetached(pickDate(true), QStringLiteral("the import start date"));
    });
    start->setObjectName(QStringLiteral("dataset-api-start"));
    QWidget *startRow = row(QStringLiteral("开始（UTC，含）"), start);
    auto *end = new ImportDateField(state_.end.date(), [this] {
        startDetached(pickDate(false), QStringLiteral("the import end date"));
    });
    end->setObjectName(QStringLiteral("dataset-api-end"));
    QWidget *endRow = row(QStringLiteral("结束（UTC，不含）"), end);
    // The pairs hold the addresses of the row members, so the loop can store each new row for the
    // next refresh. On the first pass their order here is the order on screen.
    for (auto [old, fresh] : {std::pair{&timeframeRow_, timeframeRow}, std::pair{&startRow_, startRow},
                              std::pair{&endRow_, endRow}}) {
        if (*old) {
            column_->replaceWidget(*old, fresh);
            delete *old;
        } else {
            column_->addWidget(fresh);
        }
        *old = fresh;
    }
    // Built once, after the date rows, so that it ends up at the bottom. Its input fields are not
    // replaced later, which keeps the cursor in place while the quote currency is typed and each
    // keystroke refreshes the form.
    if (!pricingTitle_)
        buildPricing();
    pricingTitle_->setText(fullDesktopText(QStringLiteral("回测计价设置 · ")) + state_.quoteCurrency);
    pricingIcon_->setPixmap(
        boxIcon(state_.pricingOpen ? Icon::expandLess : Icon::expandMore, palette.muted, 16)
            .pixmap(16, 16));
    // Closing only hides the section; the fields and their text stay.
    pricing_->setVisible(state_.pricingOpen);
}

// Replaces the ticker field only when its key changes, and otherwise updates its options, enabled
// state and placeholder. Text being typed thus survives the refresh that each edit causes through
// selectTicker().
void BrokerImportForm::rebuildTicker()
{
    const BrokerImportCatalog &catalog = *catalog_;
    // A market of type 3 gives "broker-tickers-3", and no market gives "broker-tickers-null".
    // Markets that share a type share a key, so switching between them keeps the same field.
    const QString key = QStringLiteral("broker-tickers-") +
                        (catalog.selectedMarket() ? QString::number(catalog.selectedMarket()->marketType)
                                                  : QStringLiteral("null"));
    QStringList labels;
    for (const QuantBrokerTicker &ticker : catalog.tickers())
        labels.append(ticker.label());
    if (key != tickerKey_ || !ticker_) {
        tickerKey_ = key;
        auto *box = new QWidget(this);
        box->setObjectName(key);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        ticker_ = new QLineEdit(box);
        ticker_->setObjectName(QStringLiteral("dataset-api-symbol"));
        styleImportInput(*ticker_, QString());
        ticker_->addAction(boxIcon(Icon::expandMore, QuantWorkbenchPalette::of(this).muted, 16),
                           QLineEdit::TrailingPosition);
        // Model and completer are both children of the line edit and go away with it when the
        // field is replaced.
        completer_ = new QCompleter(new QStringListModel(ticker_), ticker_);
        completer_->setCaseSensitivity(Qt::CaseInsensitive);
        // Matches anywhere in the label and ignores case, so typing "usd" finds "BTCUSD" as well
        // as "USDJPY".
        completer_->setFilterMode(Qt::MatchContains);
        completer_->setCompletionMode(QCompleter::PopupCompletion);
        completer_->setMaxVisibleItems(6);
        completer_->popup()->setObjectName(QStringLiteral("dataset-api-symbol-options"));
        completer_->popup()->setMaximumWidth(350);
        ticker_->setCompleter(completer_);
        ticker_->installEventFilter(new OpenOnPress(ticker_, completer_));
        const std::shared_ptr<BrokerImportCatalog> held = catalog_;
        // Any edit by hand drops the picked instrument, so the text and the selection cannot
        // disagree, and canImport() fails until an option is picked again. textEdited is not
        // emitted for setText(), so filling in a chosen label below does not undo the pick.
        connect(ticker_, &QLineEdit::textEdited, this, [held] { held->selectTicker(std::nullopt); });
        // The completer reports only the chosen text, so the instrument is found again by its
        // label. With equal labels the first one wins, and a label no longer in the list selects
        // nothing.
        connect(completer_, qOverload<const QString &>(&QCompleter::activated), this, [this, held](const QString &chosen) {
            for (const QuantBrokerTicker &ticker : held->tickers()) {
                if (ticker.label() == chosen) {
                    ticker_->setText(chosen);
                    held->selectTicker(ticker);
                    emit changed();
                    return;
                }
            }
        });
        line->addWidget(ticker_);
        QWidget *fresh = row(QStringLiteral("Ticker"), box);
        if (tickerRow_) {
            column_->replaceWidget(tickerRow_, fresh);
            delete tickerRow_;
        } else {
            column_->addWidget(fresh);
        }
        tickerRow_ = fresh;
        // The new model starts empty, so the remembered labels must be empty too. Otherwise an
        // unchanged list would count as already set, and the new field would offer no options.
        tickerLabels_.clear();
    }
    // Setting the list resets the model, so it is done only when the labels differ, not on
    // refreshes caused by other fields.
    if (labels != tickerLabels_) {
        tickerLabels_ = labels;
        // The cast holds because the completer's model is the QStringListModel given to it above;
        // another kind of model would need a change here.
        static_cast<QStringListModel *>(completer_->model())->setStringList(labels);
    }
    ticker_->setEnabled(!catalog.loadingTickers() && !catalog.tickers().isEmpty());
    ticker_->setPlaceholderText(fullDesktopText(catalog.loadingTickers() ? QStringLiteral("正在读取产品…")
                                                                         : QStringLiteral("搜索或选择产品代码 / 名称")));
}

// Called once, from the first refresh(). The fields take their text from the state here, and from
// then on values flow only from field to state, so a later change of the state elsewhere would not
// appear in them.
void BrokerImportForm::buildPricing()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *toggle = new QPushButton(this);
    toggle->setObjectName(QStringLiteral("dataset-api-pricing"));
    toggle->setFlat(true);
    toggle->setFixedHeight(28);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto *toggleLine = new QHBoxLayout(toggle);
    toggleLine->setContentsMargins(0, 0, 0, 0);
    pricingTitle_ = dataLabel(QString(), 10, palette.text, toggle);
    // Lets mouse events through to the button beneath, so that a click on the title toggles the
    // section too.
    pricingTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
    toggleLine->addWidget(pricingTitle_);
    toggleLine->addStretch(1);
    pricingIcon_ = new QLabel(toggle);
    pricingIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    toggleLine->addWidget(pricingIcon_);
    connect(toggle, &QPushButton::clicked, this, [this] {
        state_.pricingOpen = !state_.pricingOpen;
        refresh();
        emit changed();
    });
    column_->addWidget(toggle);

    pricing_ = new QWidget(this);
    auto *section = new QVBoxLayout(pricing_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(8);
    auto *quote = new QLineEdit(state_.quoteCurrency, pricing_);
    quote->setObjectName(QStringLiteral("dataset-api-quote-unit"));
    styleImportInput(*quote, QStringLiteral("计价单位代码"));
    // The state gets the trimmed, upper-case form while the field keeps what was typed: " usd" is
    // stored as "USD", and the refresh shows that in the section's title.
    connect(quote, &QLineEdit::textChanged, this, [this](const QString &typed) {
        state_.setQuoteCurrency(typed);
        refresh();
        emit changed();
    });
    section->addWidget(importFormRow(QStringLiteral("计价货币"), quote, pricing_));
    auto *priceStep = new QLineEdit(state_.simulatedPriceStep, pricing_);
    priceStep->setObjectName(QStringLiteral("dataset-api-price-step"));
    styleImportInput(*priceStep, QStringLiteral("0.00000001"));
    // Only stored: nothing else in the form shows the steps, so neither refresh() nor changed()
    // follows. They remain text, without being parsed here.
    connect(priceStep, &QLineEdit::textChanged, this,
            [this](const QString &typed) { state_.simulatedPriceStep = typed.trimmed(); });
    section->addWidget(importFormRow(QStringLiteral("模拟价格步长"), priceStep, pricing_));
    auto *quantityStep = new QLineEdit(state_.simulatedQuantityStep, pricing_);
    quantityStep->setObjectName(QStringLiteral("dataset-api-quantity-step"));
    styleImportInput(*quantityStep, QStringLiteral("0.00000001"));
    connect(quantityStep, &QLineEdit::textChanged, this,
            [this](const QString &typed) { state_.simulatedQuantityStep = typed.trimmed(); });
    section->addWidget(importFormRow(QStringLiteral("模拟数量步长"), quantityStep, pricing_));
    section->addWidget(dataLabel(fullDesktopText(QStringLiteral("计价货币请按产品确认；模拟步长仅在经纪商未提供精度时使用，"
                                                            "不代表实际下单规则。")),
                                 9, palette.muted, pricing_, QFont::Normal, true));
    column_->addWidget(pricing_);
}

QCoro::Task<void> BrokerImportForm::pickDate(bool start)
{
    // The form may be destroyed while the calendar is open. The watch is taken before the wait and
    // lives in the coroutine, so it can be asked afterwards without touching the form.
    const AliveToken::Watch alive = alive_.watch();
    const QDate initial = (start ? state_.start : state_.end).date();
    QCoro::Task<std::optional<QDate>> picking = pickImportDate(this, initial);
    const std::optional<QDate> day = co_await std::move(picking);
    // Covers both a calendar closed without a day and a form that is gone; in either case no
    // member may be used or changed.
    if (!day || alive.expired())
        co_return;
    (start ? state_.start : state_.end) = BrokerImportFormState::utcDay(*day);
    // Follows the write to the state, because the new date row takes its day from there.
    refresh();
    emit changed();
}

} // namespace tavrin
