/*
 * Lays out the backtest setup of a composition and ties its controls to the research form. The
 * constructor builds one of two layouts, a full column or a compact set of titled boxes, from the
 * same helper methods, and ends with refresh(). Edits go from the controls into form_, and
 * refresh() reads the form back into the controls, so the form holds the state and the widgets
 * mirror it. Parts that exist in one layout or for some strategies, such as projectLine_ and
 * actionRows_, are tested for null there. In the compact layout arrange() also fits the boxes and
 * fields to the width.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_research_section.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_field.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"
#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/presentation/workbench/quant_backtest_fee_editor.h"
#include "app/quant/presentation/workbench/quant_backtest_funding_editor.h"
#include "app/quant/presentation/workbench/quant_strategy_sizing_editor.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_kit/selectable_plain_text.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Takes the children over: they may come without a parent, and the row becomes it. The first
// number is the gap between neighbours, the second the gap between wrapped lines.
QWidget *wrappingRow(const QList<QWidget *> &children, int spacing, int runSpacing, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *wrap = new WrapLayout(spacing, runSpacing, row);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (QWidget *child : children) {
        child->setParent(row);
        wrap->addWidget(child);
    }
    return row;
}

// A plain widget in the parent with a column of no margins in it.
QVBoxLayout *plainColumn(QWidget *parent, int spacing)
{
    // The new widget is not returned itself; callers reach it as the layout's parentWidget().
    auto *column = new QVBoxLayout(new QWidget(parent));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// A plain horizontal frame line is drawn in the WindowText colour, so the palette entry is what
// colours it.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, CompositionColors::of(parent).line);
    line->setPalette(palette);
    return line;
}

} // namespace

// Builds the whole form once; later changes go through refresh() and not through a new layout. The
// composition may be null: the editors are still made, and refresh() then returns without filling
// them.
CompositionResearchSection::CompositionResearchSection(QuantCompositionEditorController &editor,
                                                       std::function<void()> showDataSources, bool compact, QWidget *parent)
    : QWidget(parent), editor_(editor), form_(editor), showDataSources_(std::move(showDataSources)), compact_(compact)
{
    setObjectName(compact ? QStringLiteral("composition-research-setup") : QStringLiteral("composition-research"));
    QVBoxLayout *column = compositionScrollingColumn(this, compact ? 8 : 16);
    // The widget inside the scroll area, which has to be the parent of everything added to the
    // column.
    QWidget *content = column->parentWidget();
    StrategyComposition *d = form_.composition();

    // Each editor is made where it shows (the column, or its titled box):
    // moved there once made, every widget of it would be polished again.
    const auto makeFunding = [this](QWidget *parent) -> QWidget * {
        // fundingInputs() is used here and again in refresh(), so the callbacks set at creation
        // are the same ones each later setInputs() carries.
        funding_ = new QuantBacktestFundingEditor(fundingInputs(), parent);
        funding_->setObjectName(QStringLiteral("composition-research-funding"));
        return funding_;
    };
    const auto makeSizing = [this, d, compact](QWidget *parent) -> QWidget * {
        QuantStrategySizingEditor::Inputs sizing;
        // Initial cash and currency are left out here; the refresh() at the end of the constructor
        // hands them over.
        sizing.composition = d;
        sizing.compact = compact;
        // Not the next-run form: its heading is "仓位、杠杆与止损止盈" and it saves the run parameters.
        sizing.live = true;
        sizing.onApplied = editor_.options().onSave;
        sizing_ = new QuantStrategySizingEditor(std::move(sizing), parent);
        sizing_->setObjectName(QStringLiteral("composition-research-sizing"));
        return sizing_;
    };
    const auto makeFee = [this, d](QWidget *parent) -> QWidget * {
        fee_ = new QuantBacktestFeeEditor(form_.context(QStringLiteral("feeBps")),
                                          [this](const QString &bps) { form_.store(QStringLiteral("feeBps"), bps); }, parent);
        // Without a composition the name ends after the dash.
        fee_->setObjectName(QStringLiteral("backtest-fee-") + (d ? d->projectId() : QString()));
        return fee_;
    };

    if (!compact) {
        column->addWidget(datasetRow(content));
        column->addSpacing(12);
        column->addWidget(compositionText(QStringLiteral("回测准备"), content, 16, true));
        // Made empty and filled by refresh(). The compact layout has no such line, so projectLine_
        // is tested there.
        projectLine_ = compositionText(QString(), content, 11, false, true, true);
        column->addWidget(projectLine_);
        column->addSpacing(12);
        column->addWidget(compositionText(QStringLiteral("数据与触发"), content, 12, true));
        column->addSpacing(8);
        QAbstractButton *sources = compositionButton(QStringLiteral("数据源管理"), Icon::compositionTree, showDataSources_, content);
        sources->setObjectName(QStringLiteral("composition-research-data-sources"));
        column->addWidget(sources, 0, Qt::AlignLeft);
        column->addSpacing(8);
        column->addWidget(productRow(content));
        column->addSpacing(8);
        QAbstractButton *manage = compositionButton(QStringLiteral("去数据管理"), Icon::compositionCandles,
                                                    editor_.options().onDataManagement, content);
        manage->setObjectName(QStringLiteral("composition-research-data-management"));
        column->addWidget(manage, 0, Qt::AlignLeft);
        column->addSpacing(12);
        column->addWidget(makeFunding(content));
        column->addSpacing(12);
        column->addWidget(makeSizing(content));
        column->addSpacing(12);
        column->addWidget(makeFee(content));
        column->addSpacing(12);
        column->addWidget(advanced(content));
        // Python strategies get no execution part. actionRows_ is then not made, and refresh()
        // skips the action list, the diagnostics and the frozen request together.
        if (!form_.python()) {
            column->addSpacing(12);
            column->addWidget(execution(content));
        }
    } else {
        QuantWorkbenchScope::apply(*content);
        // titledBox() calls the function at once, while the box is being built, so dataset_,
        // symbol_ and timeframe_ exist when the constructor reaches refresh().
        column->addWidget(titledBox(QStringLiteral("历史行情与数据"), [this](QWidget *box) -> QWidget * {
            QVBoxLayout *dataColumn = plainColumn(box, 0);
            QWidget *data = dataColumn->parentWidget();
            dataColumn->addWidget(datasetRow(data));
            dataColumn->addSpacing(12);
            dataColumn->addWidget(productRow(data));
            return data;
        }, content));
        column->addSpacing(12);
        auto *pair = new QWidget(content);
        // A QBoxLayout and not a QHBoxLayout, because arrange() turns it into a column when the
        // width is too small for two boxes.
        fundingRow_ = new QBoxLayout(QBoxLayout::LeftToRight, pair);
        fundingRow_->setContentsMargins(0, 0, 0, 0);
        fundingRow_->setSpacing(12);
        // Equal stretch shares the width evenly between the two boxes.
        fundingRow_->addWidget(titledBox(QStringLiteral("账户与资金"), makeFunding, pair), 1);
        fundingRow_->addWidget(titledBox(QStringLiteral("仓位与杠杆"), makeSizing, pair), 1);
        column->addWidget(pair);
        column->addSpacing(12);
        column->addWidget(titledBox(QStringLiteral("交易成本"), makeFee, content));
        column->addSpacing(12);
        column->addWidget(titledBox(QStringLiteral("更多设置"), [this](QWidget *box) -> QWidget * {
            QVBoxLayout *moreColumn = plainColumn(box, 8);
            QWidget *more = moreColumn->parentWidget();
            moreColumn->addWidget(advanced(more));
            if (!form_.python())
                moreColumn->addWidget(tile(QStringLiteral("策略检查与执行"), QStringLiteral("composition-research-execution-tile"),
                                           execution(more), more));
            return more;
        }, content));
    }
    column->addStretch(1);
    // Comes last because it writes to dataset_, timeframe_, funding_, sizing_ and fee_ without
    // testing them.
    refresh();
}

// The choices are read once, here; refresh() moves only the selected value.
QWidget *CompositionResearchSection::datasetRow(QWidget *parent)
{
    QuantWorkbenchSelect::Settings settings;
    settings.label = QStringLiteral("历史数据集");
    settings.options = form_.datasetChoices();
    settings.onChanged = [this](const QString &id) { form_.chooseDataset(id); };
    settings.key = QStringLiteral("composition-select-research-dataset");
    settings.itemKeyPrefix = QStringLiteral("composition-option-");
    dataset_ = new QuantWorkbenchSelect(std::move(settings), parent);
    return dataset_;
}

// Makes the symbol and timeframe controls, which both layouts need. Compact adds the two data
// buttons to the same wrapping row, while the full layout puts them on lines of their own in the
// constructor.
QWidget *CompositionResearchSection::productRow(QWidget *parent)
{
    // Made without a parent; wrappingRow() takes it over below.
    symbol_ = new CompositionField(QStringLiteral("产品"), form_.context(QStringLiteral("symbol")), QStringLiteral("research-symbol"),
                                   [this](const QString &text) { form_.store(QStringLiteral("symbol"), text); });
    // Registered under its context key, so that refresh() writes the stored value back into the
    // field. The timeframe is a select and is refreshed on its own.
    contextFields_ << std::pair{QStringLiteral("symbol"), symbol_};
    QuantWorkbenchSelect::Settings settings;
    settings.label = QStringLiteral("周期");
    settings.options = CompositionResearchForm::timeframeChoices();
    settings.onChanged = [this](const QString &value) { form_.chooseTimeframe(value); };
    settings.key = QStringLiteral("composition-select-周期");
    settings.itemKeyPrefix = QStringLiteral("composition-option-");
    timeframe_ = new QuantWorkbenchSelect(std::move(settings));
    QList<QWidget *> children{symbol_, timeframe_};
    if (compact_) {
        // These two get their width from arrange(), which follows the section's width. The buttons
        // are left out and keep their own size.
        productFields_ = {symbol_, timeframe_};
        QAbstractButton *sources = compositionButton(QStringLiteral("数据源管理"), Icon::compositionTree, showDataSources_, nullptr);
        sources->setObjectName(QStringLiteral("composition-research-data-sources"));
        QAbstractButton *manage = compositionButton(QStringLiteral("去数据管理"), Icon::compositionCandles,
                                                    editor_.options().onDataManagement, nullptr);
        manage->setObjectName(QStringLiteral("composition-research-data-management"));
        children << sources << manage;
        return wrappingRow(children, 12, 10, parent);
    }
    // Fixed once, since arrange() does nothing in the full layout.
    symbol_->setFixedWidth(220);
    timeframe_->setFixedWidth(160);
    return wrappingRow(children, 16, 10, parent);
}

// The child is made by a function that receives the box, so it is born under its final parent. The
// function runs during this call and is not stored.
QWidget *CompositionResearchSection::titledBox(const QString &title, const std::function<QWidget *(QWidget *box)> &makeChild,
                                               QWidget *parent)
{
    auto *box = new CompositionFramedBox(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    column->addWidget(compositionText(title, box, 12, true));
    column->addSpacing(12);
    // The function has to return a widget, which goes below the title.
    column->addWidget(makeChild(box));
    // Side by side, the shorter box keeps its title at the top.
    column->addStretch(1);
    return box;
}

// A button that folds its child in and out. The child starts hidden, and the key names the button
// and not the box.
QWidget *CompositionResearchSection::tile(const QString &title, const QString &key, QWidget *child, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    child->setParent(box);
    child->hide();
    // isVisible() is also false under a hidden parent, but a click needs the box on screen, so
    // here it tells the child's own state. The plain pointer holds because button and child both
    // belong to the box.
    QAbstractButton *toggle = compositionButton(title, Icon::compositionSliders, [child] { child->setVisible(!child->isVisible()); }, box);
    toggle->setObjectName(key);
    column->addWidget(toggle, 0, Qt::AlignLeft);
    column->addWidget(child);
    return box;
}

QWidget *CompositionResearchSection::advanced(QWidget *parent)
{
    // Has no parent yet; tile() puts it into its box.
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Makes one input per field description and registers it in contextFields_, so new entries in
    // the form's field lists are shown, stored and refreshed without further code here.
    const auto fieldsOf = [this](const QList<CompositionResearchForm::Field> &fields) {
        QList<QWidget *> made;
        for (const CompositionResearchForm::Field &field : fields) {
            // Copied, because the handler outlives the list of descriptions, which is a temporary
            // of the calls below.
            const QString key = field.key;
            auto *input = new CompositionField(field.label, form_.context(key), field.id,
                                               [this, key](const QString &text) { form_.store(key, text); });
            input->setFixedWidth(field.width);
            contextFields_ << std::pair{key, input};
            made << input;
        }
        return made;
    };
    column->addWidget(wrappingRow(fieldsOf(CompositionResearchForm::rangeFields()), 16, 10, inner));
    QLabel *note = compositionText(QStringLiteral("每根主周期 K 线收盘判断；订单在后续可成交开盘处理，挂单不模拟盘中触价。"), inner, 11,
                                   false, true);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(wrappingRow(fieldsOf(CompositionResearchForm::extraFields()), 16, 10, inner));
    return tile(QStringLiteral("高级回测环境（时间与滑点）"), QStringLiteral("composition-research-advanced"), inner, parent);
}

// Builds the part for checking and running the strategy. The action rows, the diagnostics and the
// prepared request start empty, and refresh() fills them; that actionRows_ is set is also its sign
// that this part exists.
QWidget *CompositionResearchSection::execution(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(compositionText(QStringLiteral("交易动作顺序"), box, 12, true));
    column->addSpacing(8);
    // Holds nothing but the action rows, so rebuildActions() can clear its layout without touching
    // the texts around it.
    actions_ = new QWidget(box);
    actionRows_ = new QVBoxLayout(actions_);
    actionRows_->setContentsMargins(0, 0, 0, 0);
    actionRows_->setSpacing(4);
    column->addWidget(actions_);
    column->addSpacing(6);
    QLabel *order = compositionText(QStringLiteral("动作按列表顺序处理；使用箭头调整，策略定义同步更新。"), box, 11, false, true);
    order->setWordWrap(true);
    column->addWidget(order);
    column->addSpacing(16);
    column->addWidget(compositionText(QStringLiteral("冻结测试输入"), box, 12, true));
    column->addSpacing(8);
    diagnostics_ = new CompositionMessageStrip({}, box);
    diagnostics_->setObjectName(QStringLiteral("composition-research-diagnostics"));
    column->addWidget(diagnostics_);
    column->addSpacing(12);
    QAbstractButton *freeze = compositionButton(QStringLiteral("生成测试请求"), Icon::compositionChecklist,
                                                [this] { form_.freezeTest(); }, box, true);
    freeze->setObjectName(QStringLiteral("composition-research-freeze"));
    column->addWidget(freeze, 0, Qt::AlignLeft);
    // Groups the notice and the request, so that refresh() shows or hides both with one call.
    prepared_ = new QWidget(box);
    auto *preparedColumn = new QVBoxLayout(prepared_);
    preparedColumn->setContentsMargins(0, 12, 0, 0);
    preparedColumn->setSpacing(8);
    auto *frozen = new CompositionMessageStrip({}, prepared_);
    frozen->setText(fullDesktopText(
        QStringLiteral("测试请求已按当前版本冻结。没有启动回测；下方原生入口会冻结真实行情并编译、预检，确认后开始回测。")));
    preparedColumn->addWidget(frozen);
    // The request is one compact JSON line: it wraps inside its tokens
    // instead of widening the form beyond its window.
    preparedJson_ = new SelectablePlainText(prepared_);
    preparedJson_->setObjectName(QStringLiteral("composition-research-prepared"));
    preparedJson_->setFont(compositionFont(10, false));
    QPalette jsonPalette = preparedJson_->palette();
    jsonPalette.setColor(QPalette::Text, CompositionColors::of(prepared_).text);
    preparedJson_->setPalette(jsonPalette);
    preparedColumn->addWidget(preparedJson_);
    column->addWidget(prepared_);
    column->addSpacing(12);
    column->addWidget(divider(box));
    column->addSpacing(8);
    column->addWidget(new ZivCompositionExecution({.composition = form_.composition(),
                                                   .strategyName = editor_.document().name(),
                                                   .optimize = false,
                                                   .play = false},
                                                  box));
    return box;
}

// Makes the rows again when the actions, their texts or their order differ from what is shown.
// Otherwise the widgets stay, so a refresh caused by some other field does not replace buttons
// under the pointer.
void CompositionResearchSection::rebuildActions()
{
    const QList<CompositionResearchForm::ActionRow> rows = form_.actionRows();
    QStringList shown;
    // Node id and text alternate in one flat list, so two actions give four strings. Swapping the
    // two changes the list and leads to a rebuild.
    for (const CompositionResearchForm::ActionRow &row : rows)
        shown << row.nodeId << row.text;
    if (shown == shownActions_)
        return;
    shownActions_ = shown;
    while (QLayoutItem *item = actionRows_->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            // Deferred because the rebuild can start from a click on an arrow in one of these
            // rows, whose button must outlive its own signal.
            widget->deleteLater();
        }
        delete item;
    }
    for (const CompositionResearchForm::ActionRow &row : rows) {
        auto *line = new QWidget(actions_);
        auto *across = new QHBoxLayout(line);
        across->setContentsMargins(0, 0, 0, 0);
        across->setSpacing(4);
        QLabel *text = compositionText(row.text, line, 11, false, false, true);
        text->setObjectName(QStringLiteral("composition-research-action-") + row.nodeId);
        across->addWidget(text, 1);
        // Copied for the handlers, as the list of rows ends with this method.
        const QString id = row.nodeId;
        // The step is relative: -1 moves the action towards the start and 1 towards the end. The
        // first and last rows have both arrows too, so moveAction() is also asked for steps past
        // the ends.
        QAbstractButton *up = compositionIconButton(QStringLiteral("上移动作"), Icon::compositionUndo,
                                                    [this, id] { form_.moveAction(id, -1); }, line);
        up->setObjectName(QStringLiteral("composition-research-action-up-") + id);
        QAbstractButton *down = compositionIconButton(QStringLiteral("下移动作"), Icon::compositionRedo,
                                                      [this, id] { form_.moveAction(id, 1); }, line);
        down->setObjectName(QStringLiteral("composition-research-action-down-") + id);
        across->addWidget(up);
        across->addWidget(down);
        actionRows_->addWidget(line);
    }
}

// Gathers what the funding editor shows and the callbacks it reports through. Without a service
// the account list stays empty and saveAccount is unset, while account and cash changes still
// reach the form.
QuantBacktestFundingEditor::Inputs CompositionResearchSection::fundingInputs()
{
    QuantBacktestFundingEditor::Inputs funding{.account = form_.fundingAccount(),
                                               .initialCash = form_.context(QStringLiteral("initialCash")),
                                               .quoteCurrency = form_.quoteCurrency()};
    if (const std::shared_ptr<QuantApplicationService> &service = editor_.options().service) {
        funding.accounts = service->backtestAccounts();
        // The capture copies the shared pointer, although the name is a reference, so the service
        // lives at least as long as the editor holds this function.
        funding.saveAccount = [service](const QuantBacktestAccount &account) { service->saveBacktestAccount(account); };
    }
    funding.onAccountChanged = [this](const QuantBacktestAccount &account) { form_.chooseAccount(account); };
    funding.onInitialCashChanged = [this](const QString &text) { form_.changeCash(text); };
    funding.compact = compact_;
    return funding;
}

// Reads the form into the controls, and can be called again at any time after construction. It
// makes no widgets itself apart from the action rows that rebuildActions() replaces.
void CompositionResearchSection::refresh()
{
    StrategyComposition *d = form_.composition();
    // Without a composition the controls keep what they show.
    if (!d)
        return;
    dataset_->setValue(form_.context(QStringLiteral("dataset")));
    timeframe_->setValue(form_.context(QStringLiteral("timeframe")));
    for (const auto &[key, field] : std::as_const(contextFields_))
        field->setValue(form_.context(key));
    if (projectLine_)
        projectLine_->setText(form_.projectLine());
    const QString cash = form_.context(QStringLiteral("initialCash"));
    funding_->setInputs(fundingInputs());
    // setInputs() gets a complete new set, so the callback and the compact and live flags are
    // given again along with the values.
    QuantStrategySizingEditor::Inputs sizing;
    sizing.composition = d;
    sizing.initialCash = cash;
    sizing.currency = form_.quoteCurrency();
    sizing.onApplied = editor_.options().onSave;
    sizing.compact = compact_;
    sizing.live = true;
    sizing_->setInputs(std::move(sizing));
    fee_->setFeeBps(form_.context(QStringLiteral("feeBps")));
    // Set only when execution() was built; diagnostics_, prepared_ and preparedJson_ are made
    // there as well, so one test covers them.
    if (actionRows_) {
        rebuildActions();
        diagnostics_->setText(editor_.diagnosticsBoxText());
        const std::optional<QString> prepared = form_.preparedInput();
        // Without a frozen request the group is hidden and its text emptied, so an earlier request
        // does not linger in it.
        prepared_->setVisible(prepared.has_value());
        preparedJson_->setText(prepared.value_or(QString()));
    }
    // Run here too, so the first layout is set from the constructor and does not wait for a
    // resize.
    arrange();
}

void CompositionResearchSection::arrange()
{
    // The full layout has no fundingRow_ and fixed its field widths when it made them.
    if (!compact_)
        return;
    // 16 is twice the 8 that the compact layout passes to compositionScrollingColumn().
    const int available = width() - 16;
    fundingRow_->setDirection(CompositionResearchForm::compactSideBySide(available) ? QBoxLayout::LeftToRight
                                                                                     : QBoxLayout::TopToBottom);
    // The product fields sit inside a titled box with margins of 12 on both sides, hence 24 less.
    // A section 816 wide leaves 800 for the boxes and 776 for the fields.
    const int fieldWidth = CompositionResearchForm::compactFieldWidth(available - 24);
    for (QWidget *field : std::as_const(productFields_))
        field->setFixedWidth(fieldWidth);
}

void CompositionResearchSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // width() already gives the new size here, so the boxes and fields follow it at once.
    arrange();
}

} // namespace tavrin
