/*
 * Shows the local market datasets in a table and runs the user's actions on them: import, export,
 * delete, clean-up and use in a backtest. Control runs in a circle: signals change the panel
 * state, its change notice schedules a refresh for the next frame, and refresh() copies the state
 * into the widgets. Actions are coroutines started detached from the signals. The panel can go
 * away while one waits for a dialog, so those that use it afterwards check an alive watch first.
 */
#include "app/quant/presentation/quant_dataset_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/broker/quant_broker_market_data.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_dataset_texts.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/csv_import_form.h"
#include "app/quant/presentation/import_controls.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/quant_data_import_dialog.h"
#include "app/quant/presentation/quant_dataset_table.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/quant_modal_route.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace tavrin {

namespace {

using namespace std::chrono_literals;

// Read once at program start and from the dark roles, so the primary fill does not follow a change
// of theme.
const QRgb kPrimaryAction = desktopRoleColors(Brightness::dark).datasetAction;

QFrame *divider(QWidget *parent, const QColor &color, int height)
{
    auto *line = new QFrame(parent);
    line->setFixedSize(1, height);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(color.name()));
    return line;
}

// The panel's action buttons: the primary one filled in its cyan, the
// others outlined; compact ones 24 pixels high, the others 30.
QPushButton *dataAction(const QString &text, Icon glyph, bool primary, bool compact, QWidget *parent)
{
    // Taken from the parent, as the button does not exist yet. The colours are written into the
    // style sheet and stay as they were at creation.
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(parent);
    auto *button = new QPushButton(fullDesktopText(text), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(compact ? 24 : 30);
    const int iconSize = compact ? 12 : 14;
    button->setIconSize(QSize(iconSize, iconSize));
    QIcon icon = boxIcon(glyph, primary ? QColor(Qt::white) : palette.text, iconSize);
    const QIcon faded = boxIcon(glyph, palette.muted, iconSize);
    // An own pixmap for the disabled mode gives the icon the same muted colour as the disabled
    // text.
    icon.addPixmap(faded.pixmap(iconSize, iconSize), QIcon::Disabled);
    button->setIcon(icon);
    // The two numbers take %1 and %2, and the call with several arguments then fills %3 to %8 in
    // order. A compact secondary button, for example, gets 9px text, 8px side padding and a
    // transparent background with a 1px border.
    button->setStyleSheet(
        QStringLiteral("QPushButton { font-size: %1px; border-radius: 4px; padding: 0px %2px; color: %3;"
                       " background: %4; border: %5; }"
                       "QPushButton:disabled { color: %6; background: %7; border: 1px solid %8; }")
            .arg(compact ? 9 : 10)
            .arg(compact ? 8 : 12)
            .arg(primary ? QStringLiteral("white") : palette.text.name(),
                 primary ? QColor::fromRgba(kPrimaryAction).name() : QStringLiteral("transparent"),
                 primary ? QStringLiteral("none") : QStringLiteral("1px solid ") + palette.line.name(),
                 palette.muted.name(), primary ? palette.line.name() : QStringLiteral("transparent"),
                 palette.line.name()));
    return button;
}

// The footer's check box, drawn as the rows draw theirs.
class DatasetCheck : public QAbstractButton {
public:
    explicit DatasetCheck(QWidget *parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The 14-pixel mark starts at 4, which leaves 4 pixels on each side of the 22-pixel
        // widget; a click on that margin counts too.
        paintDatasetCheck(painter, QRect(4, 4, 14, 14), isChecked(), this);
    }
};

} // namespace

QuantDatasetPanel::QuantDatasetPanel(Options options, QWidget *parent)
    : QWidget(parent), options_(std::move(options)),
      state_(std::make_unique<QuantDatasetPanelState>(options_.service))
{
    setObjectName(QStringLiteral("quant-dataset-panel"));
    QuantWorkbenchScope::apply(*this);
    build();
}

QuantDatasetPanel::~QuantDatasetPanel() = default;

// Builds the widget tree once. Several labels are made empty, and the connections, the
// subscription and the first refresh() come last because they need the finished widgets.
void QuantDatasetPanel::build()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(10);
    // Without a service only this note is shown: no toolbar, table or subscription is made and the
    // state is not started. refresh() has a guard for this case.
    if (!state_->service()) {
        QLabel *none = dataLabel(fullDesktopText(QStringLiteral("数据服务未注册")), 11, palette.muted, this);
        none->setObjectName(QStringLiteral("dataset-no-service"));
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none, 1);
        return;
    }

    auto *toolbar = new QHBoxLayout;
    toolbar->setSpacing(10);
    toolbar->addWidget(dataLabel(fullDesktopText(QStringLiteral("数据管理")), 15, palette.text, this, QFont::Bold));
    toolbar->addWidget(divider(this, palette.line, 14));
    toolbar->addWidget(dataLabel(fullDesktopText(QStringLiteral("管理本机行情数据集")), 10, palette.muted, this));
    import_ = dataAction(QStringLiteral("导入行情"), Icon::upload, true, false, this);
    import_->setObjectName(QStringLiteral("dataset-open-import"));
    connect(import_, &QPushButton::clicked, this, [this] { runDetached(showImportDialog(), "the import dialog"); });
    toolbar->addWidget(import_);
    cleanup_ = dataAction(QStringLiteral("清理未使用数据"), Icon::cleaning, false, false, this);
    cleanup_->setObjectName(QStringLiteral("dataset-clean-up"));
    connect(cleanup_, &QPushButton::clicked, this, [this] { runDetached(cleanUnusedDatasets(), "the clean-up"); });
    toolbar->addWidget(cleanup_);
    cancelDownload_ = new QPushButton(fullDesktopText(QStringLiteral("取消下载")), this);
    cancelDownload_->setObjectName(QStringLiteral("dataset-cancel-download"));
    cancelDownload_->setProperty("quantRole", QStringLiteral("text"));
    // The repository is looked up and tested at the press, not captured when the button is made.
    connect(cancelDownload_, &QPushButton::clicked, this, [this] {
        if (QuantDatasetRepository *datasets = state_->repository())
            datasets->cancelDownload();
    });
    toolbar->addWidget(cancelDownload_);
    toolbar->addWidget(divider(this, palette.line, 28));
    auto *statusBlock = new QVBoxLayout;
    statusBlock->setSpacing(4);
    status_ = dataLabel(QString(), 10, palette.muted, this);
    status_->setObjectName(QStringLiteral("dataset-status"));
    statusBlock->addWidget(status_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("dataset-progress"));
    progress_->setFixedSize(180, 3);
    progress_->setTextVisible(false);
    progress_->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: %1; border-radius: 1px; }"
                                            "QProgressBar::chunk { background: %2; }")
                                 .arg(palette.line.name(), palette.accent.name()));
    statusBlock->addWidget(progress_);
    toolbar->addLayout(statusBlock);
    toolbar->addStretch(1);
    column->addLayout(toolbar);

    error_ = dataLabel(QString(), 10, palette.error, this);
    error_->setObjectName(QStringLiteral("dataset-error"));
    error_->setWordWrap(true);
    error_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(error_);
    notice_ = dataLabel(fullDesktopText(QStringLiteral("没有可清理的未使用数据。")), 10, palette.text, this);
    notice_->setObjectName(QStringLiteral("dataset-notice"));
    notice_->setAttribute(Qt::WA_StyledBackground);
    notice_->setStyleSheet(QStringLiteral("#dataset-notice { background: %1; border: 1px solid %2; border-radius: 4px;"
                                          " padding: 6px 10px; }")
                               .arg(palette.selectedRow.name(), palette.line.name()));
    // Takes no room until cleanUnusedDatasets() finds nothing to remove and shows it for a while.
    notice_->hide();
    column->addWidget(notice_);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("dataset-table-frame"));
    frame->setStyleSheet(QStringLiteral("#dataset-table-frame { border: 1px solid %1; border-radius: 6px; }")
                             .arg(palette.line.name()));
    auto *inside = new QVBoxLayout(frame);
    // One pixel on each side keeps the children from covering the frame's border.
    inside->setContentsMargins(1, 1, 1, 1);
    inside->setSpacing(0);
    header_ = new QuantDatasetTableHeader(frame);
    inside->addWidget(header_);
    body_ = new QStackedWidget(frame);
    table_ = new QuantDatasetTable(*state_, body_);
    // The table becomes page 0 and the empty note page 1. refresh() selects them by these numbers,
    // so the order of the two addWidget() calls matters.
    body_->addWidget(table_);
    QLabel *empty = dataLabel(fullDesktopText(QStringLiteral("暂无行情数据，点击“导入行情”添加数据集。")), 11, palette.muted, body_);
    empty->setObjectName(QStringLiteral("dataset-empty"));
    empty->setAlignment(Qt::AlignCenter);
    body_->addWidget(empty);
    inside->addWidget(body_, 1);
    auto *footer = new QWidget(frame);
    footer->setObjectName(QStringLiteral("dataset-table-footer"));
    footer->setFixedHeight(38);
    footer->setStyleSheet(QStringLiteral("#dataset-table-footer { border-top: 1px solid %1; }").arg(palette.line.name()));
    auto *footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(10, 0, 12, 0);
    footerRow->setSpacing(8);
    footerTick_ = new DatasetCheck(footer);
    footerTick_->setObjectName(QStringLiteral("dataset-footer-tick"));
    footerRow->addWidget(footerTick_);
    footerSelection_ = dataLabel(QString(), 10, palette.muted, footer);
    footerSelection_->setObjectName(QStringLiteral("dataset-selection-count"));
    footerRow->addWidget(footerSelection_);
    deleteSelected_ = dataAction(QStringLiteral("删除所选"), Icon::remove, false, true, footer);
    deleteSelected_->setObjectName(QStringLiteral("dataset-delete-selected"));
    footerRow->addWidget(deleteSelected_);
    footerRow->addStretch(1);
    footerTotals_ = dataLabel(QString(), 10, palette.muted, footer);
    footerTotals_->setObjectName(QStringLiteral("dataset-totals"));
    footerRow->addWidget(footerTotals_);
    inside->addWidget(footer);
    column->addWidget(frame, 1);

    // The header is a widget of its own outside the table's scroll area, so it must be told of
    // each horizontal move and each change of the columns to stay above them.
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, header_, &QuantDatasetTableHeader::setOffset);
    connect(table_, &QuantDatasetTable::columnsChanged, header_, &QuantDatasetTableHeader::setColumns);
    // The tick is recorded in the state, and the table and the footer catch up through the refresh
    // that its change notice schedules.
    connect(table_, &QuantDatasetTable::tickToggled, this,
            [this](const QString &id, bool ticked) { state_->setTicked(id, ticked); });
    connect(table_, &QuantDatasetTable::viewRequested, this,
            [this](const QString &id) { runDetached(browseDataset(id), "the dataset details"); });
    connect(table_, &QuantDatasetTable::deleteRequested, this,
            [this](const QString &id) { runDetached(deleteDataset(id), "the dataset delete"); });
    connect(header_, &QuantDatasetTableHeader::tickToggled, this,
            [this](bool ticked) { state_->setAllTicked(ticked, state_->rows()); });
    // clicked and not toggled, because refresh() also sets this box. When it went from checked to
    // unchecked there, toggled(false) would call setAllTicked(false) and write a computed value
    // back into the state as if the user had asked for it.
    connect(footerTick_, &QAbstractButton::clicked, this,
            [this](bool ticked) { state_->setAllTicked(ticked, state_->rows()); });
    connect(deleteSelected_, &QPushButton::clicked, this,
            [this] { runDetached(deleteSelectedDatasets(), "the bulk delete"); });

    // Subscribed before start(), so a change made while starting is not missed. The direct
    // refresh() then fills the widgets without waiting for a frame.
    stateSubscription_ = state_->changes().subscribe([this] { scheduleRefresh(); });
    state_->start();
    refresh();
}

// Lets a signal handler, which cannot await, start a coroutine. The name of the action goes along
// as a label and must be Latin-1 text.
void QuantDatasetPanel::runDetached(QCoro::Task<void> action, const char *what)
{
    startDetached(std::move(action), QString::fromLatin1(what));
}

// Merges change notices: while a refresh is pending, further calls return at once, so ten changes
// before the next frame cost one refresh().
void QuantDatasetPanel::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    nextFrame_ = Clock::current().atNextFrame([this] {
        // Cleared before refresh() runs, so a change raised during it can schedule the next one.
        refreshPending_ = false;
        refresh();
    });
}

// Carries out a pending refresh at once and cancels its frame callback, which would otherwise do
// the work a second time. With nothing pending it does nothing.
void QuantDatasetPanel::refreshNow()
{
    if (!refreshPending_)
        return;
    nextFrame_.cancel();
    refreshPending_ = false;
    refresh();
}

void QuantDatasetPanel::refresh()
{
    QuantDatasetRepository *datasets = state_->repository();
    if (!datasets || !table_)
        return;
    // One snapshot serves the whole refresh, so the status line, the totals, the tick boxes and
    // the table agree with one another.
    std::vector<QuantMarketDataset> rows = state_->rows();
    const bool enabled = state_->actionsEnabled();
    import_->setEnabled(enabled);
    cleanup_->setEnabled(enabled);
    // Hidden as soon as a cancellation is requested, even while the download is still winding
    // down.
    cancelDownload_->setVisible(datasets->downloading() && !datasets->cancelRequested());
    status_->setText(fullDesktopText(QStringLiteral("本机行情 %1 份").arg(rows.size())) + QStringLiteral("  ·  ") +
                     fullDesktopText(datasets->jobTitle().value_or(QStringLiteral("已保存到本地"))));
    // A range of 0 to 0 makes QProgressBar show its busy animation. When idle, 0 to 1 with the
    // value 0 gives an empty bar.
    progress_->setRange(0, datasets->busy() ? 0 : 1);
    progress_->setValue(0);

    const std::optional<QString> error = state_->errorLine();
    error_->setVisible(error.has_value());
    error_->setText(error ? fullDesktopText(*error) : QString());

    // Counts all rows, ticked or not: two datasets of 1000 and 250 bars give 1250.
    qint64 bars = 0;
    for (const QuantMarketDataset &row : rows)
        bars += row.barCount;
    // The tick states, the count and the page are worked out before the rows are moved into the
    // table below; after the move the vector may be empty.
    const bool allTicked = state_->allTicked(rows);
    const bool deletable = state_->deleteSelectedEnabled(rows);
    const qsizetype count = qsizetype(rows.size());
    body_->setCurrentIndex(rows.empty() ? 1 : 0);
    // Rows equal to those shown change nothing in the model.
    if (table_->rows().rows() != rows)
        table_->rows().setRows(std::move(rows));
    // Repainted even when the rows are equal, because the table was also given the state, and a
    // tick can change there without any row changing.
    table_->viewport()->update();
    header_->setTicked(allTicked);
    footerTick_->setChecked(allTicked);
    footerSelection_->setText(fullDesktopText(QStringLiteral("全选（已选 %1 项）").arg(state_->selection().size())));
    deleteSelected_->setEnabled(deletable);
    footerTotals_->setText(fullDesktopText(QStringLiteral("共 %1 条数据   |   合计：%2 根 K 线   |   占用空间：按本地保存文件计")
                                               .arg(count)
                                               .arg(QuantDatasetTexts::formatBarCount(bars))));
}

// Runs an import from the dialog to the end. The dialog only returns a choice; the work starts
// after it has closed, through state_->act(), and ends early when no way was chosen.
QCoro::Task<void> QuantDatasetPanel::showImportDialog()
{
    const AliveToken::Watch alive = alive_.watch();
    const QPointer<QWidget> self(this);
    // The reader from the options is used when there is one, otherwise a new one is made for this
    // import. The dialog's catalogue and the later download share it.
    std::shared_ptr<const QuantBrokerMarketData> reader =
        options_.broker ? options_.broker : std::make_shared<QuantBrokerMarketData>();
    QCoro::Task<QuantImportChoice> dialog = showQuantImportDialog(self, BrokerImportSource::of(reader), [this, alive] {
        // The dialog holds this callback and can call it while it stays open, so the watch is
        // checked before the panel is used. The template save then runs beside the dialog.
        if (!alive.expired())
            runDetached(state_->act([self = QPointer<QWidget>(this)] { return saveCsvTemplate(self); }),
                        "the template save");
    });
    const QuantImportChoice choice = co_await std::move(dialog);
    // The panel may have been destroyed while the dialog was open. The coroutine still goes on, so
    // this test must come before the first use of state_.
    if (choice.way == QuantImportChoice::Way::none || alive.expired())
        co_return;
    if (choice.way == QuantImportChoice::Way::csv) {
        QCoro::Task<void> importing = state_->act([this, self] {
            QuantDatasetPanelState *state = state_.get();
            return importCsv(self, state->service(), [state] { state->clearError(); });
        });
        co_await std::move(importing);
        co_return;
    }
    const QuantBrokerImportRequest request = choice.request;
    QCoro::Task<void> importing = state_->act([this, reader, request]() -> QCoro::Task<void> {
        // Looked up when the action runs, not when the dialog opened. A null service ends the
        // action with an exception.
        const std::shared_ptr<QuantScreenService> service = state_->service();
        if (!service)
            throw StateError(QStringLiteral("数据服务未注册"));
        QuantDatasetRepository::BrokerFetch fetch = [reader, request](std::function<bool()> stop)
            -> QCoro::Task<QuantDatasetJobInput> {
            // The captures of a lambda live in the closure, not in the coroutine's frame. So the
            // outer lambda is an ordinary function that passes everything on as parameters, which
            // the frame keeps, and the inner coroutine captures nothing. With captures in the
            // inner one, it would read a destroyed closure after its first suspension.
            return [](std::shared_ptr<const QuantBrokerMarketData> from, QuantBrokerImportRequest wanted,
                      std::function<bool()> stopped) -> QCoro::Task<QuantDatasetJobInput> {
                const QuantBrokerDownload download = co_await from->download(wanted, stopped);
                co_return QuantDatasetJobInput{JsonObject{{QStringLiteral("spec"), download.spec}}, download.bytes};
            }(reader, request, std::move(stop));
        };
        // The same split as above. The owner parameter also keeps the service alive until the
        // import has finished, even if the panel goes away.
        return [](std::shared_ptr<QuantScreenService> owner,
                  QuantDatasetRepository::BrokerFetch download) -> QCoro::Task<void> {
            co_await owner->datasets().importFromBroker(std::move(download));
        }(service, std::move(fetch));
    });
    co_await std::move(importing);
}

// Asks for confirmation and then removes the datasets. Single deletes, the bulk delete and the
// clean-up all end here. The ids are taken by value, so the list the user confirms is the list
// removed, even if the selection changes while the dialog is open.
QCoro::Task<void> QuantDatasetPanel::removeIds(QStringList ids)
{
    const AliveToken::Watch alive = alive_.watch();
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    QLabel *body = dataLabel(fullDesktopText(QStringLiteral("删除选中的 %1 份本地行情？已完成回测的冻结记录仍保留。").arg(ids.size())),
                         11, palette.text, nullptr);
    body->setWordWrap(true);
    FullDesktopDialogOptions options;
    options.accentColor = palette.error;
    options.confirmColor = palette.error;
    options.confirmButtonKey = QStringLiteral("dataset-confirm-delete");
    options.leading = boxIcon(Icon::remove, palette.error, 18);
    QCoro::Task<std::optional<bool>> asking = showFullDesktopDialog<bool>(
        this, QStringLiteral("删除本地行情"), body, QStringLiteral("删除"), [] { return true; }, std::move(options));
    const std::optional<bool> answer = co_await std::move(asking);
    // An empty answer counts as a refusal, just like false. The panel is checked as well, since
    // state_ is used next.
    if (!answer.value_or(false) || alive.expired())
        co_return;
    QCoro::Task<void> removing = state_->removeIds(std::move(ids));
    co_await std::move(removing);
}

// Sends the single id through the common confirmation, which then speaks of 1 dataset.
QCoro::Task<void> QuantDatasetPanel::deleteDataset(QString datasetId)
{
    QStringList ids;
    ids.append(datasetId);
    QCoro::Task<void> removing = removeIds(std::move(ids));
    co_await std::move(removing);
}

// Whether the selection may be deleted is decided earlier: refresh() enables the button from
// deleteSelectedEnabled().
QCoro::Task<void> QuantDatasetPanel::deleteSelectedDatasets()
{
    QCoro::Task<void> removing = removeIds(state_->selection());
    co_await std::move(removing);
}

// The candidates come from the state, and removeIds() asks before deleting them. With no
// candidates there is no dialog, only a notice for four seconds.
QCoro::Task<void> QuantDatasetPanel::cleanUnusedDatasets()
{
    const QStringList candidates = state_->cleanupCandidates(state_->rows());
    if (!candidates.isEmpty()) {
        QCoro::Task<void> removing = removeIds(candidates);
        co_await std::move(removing);
        co_return;
    }
    notice_->show();
    // The timer's callback gets a guarded pointer, so it does nothing if the label is destroyed
    // before the four seconds are over.
    const QPointer<QLabel> notice(notice_);
    noticeTimer_ = Clock::current().singleShot(4000ms, [notice] {
        if (notice)
            notice->hide();
    });
}

// Shows one dataset's details and carries out what was chosen there. The buttons only record an
// answer and close the dialog; the export or the use starts after it has closed.
QCoro::Task<void> QuantDatasetPanel::browseDataset(QString datasetId)
{
    const AliveToken::Watch alive = alive_.watch();
    const std::optional<JsonObject> item = state_->itemOf(datasetId);
    // The id comes from a row drawn earlier, so the item may no longer be in the state; then no
    // dialog opens.
    if (!item)
        co_return;
    const QuantMarketDataset row = QuantMarketDataset::rowOf(*item, {}, std::nullopt);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    // Four lines: the UTC range from first open to last close, the number of bars, the source and
    // the dataset's id.
    const QString details = QStringLiteral("UTC ") + item->value(u"first_open").toString() + QStringLiteral(" → ") +
                            item->value(u"last_close").toString() + QLatin1Char('\n') +
                            QuantDatasetTexts::formatBarCount(row.barCount) +
                            fullDesktopText(QStringLiteral(" 根 K 线")) + QLatin1Char('\n') +
                            fullDesktopText(QStringLiteral("来源：")) + item->value(u"source").toString() +
                            QLatin1Char('\n') + datasetId;
    QLabel *body = dataLabel(details, 11, palette.text, nullptr);
    body->setObjectName(QStringLiteral("dataset-details"));
    body->setWordWrap(true);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shared with the button handlers and read after the dialog has closed. It starts empty, and
    // an empty text starts nothing, so the close button and a dismissal without any button end
    // alike.
    auto answer = std::make_shared<QString>();
    auto *close = new QPushButton(fullDesktopText(QStringLiteral("关闭")));
    close->setObjectName(QStringLiteral("dataset-details-close"));
    styleCsvSecondary(*close, false);
    auto *exportButton = new QPushButton(fullDesktopText(QStringLiteral("导出 CSV")));
    exportButton->setObjectName(QStringLiteral("dataset-export"));
    styleCsvSecondary(*exportButton, true);
    auto *use = new QPushButton(fullDesktopText(QStringLiteral("用于回测")));
    use->setObjectName(QStringLiteral("use-") + datasetId);
    styleCsvPrimary(*use);
    FullDesktopDialog<bool> dialog = FullDesktopDialog<bool>::withActions(
        row.instrumentId + QStringLiteral(" · ") + row.timeframe, body, {close, exportButton, use},
        {.key = QStringLiteral("dataset-details-dialog"), .maxWidth = 480});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    for (auto [button, value] : {std::pair{close, QString()}, std::pair{exportButton, QStringLiteral("export")},
                                 std::pair{use, QStringLiteral("use")}}) {
        // The value is captured by copy, since the loop's variables are gone by the time of a
        // click. It is stored before the dismissal, which lets the waiting coroutine go on and
        // read it.
        QObject::connect(button, &QPushButton::clicked, frame, [answer, frame, value] {
            *answer = value;
            frame->pressDismiss();
        });
    }
    QCoro::Task<void> showing = QuantModalRoute::show(this, frame, {});
    co_await std::move(showing);
    // The answer outlives the panel, but the steps below need its state and options.
    if (alive.expired())
        co_return;
    if (*answer == QLatin1String("export")) {
        // The suggested name joins instrument and timeframe: "ABC" with "1m" gives "ABC-1m.csv".
        QCoro::Task<void> exporting =
            exportDataset(datasetId, row.instrumentId + QLatin1Char('-') + row.timeframe + QStringLiteral(".csv"));
        co_await std::move(exporting);
    } else if (*answer == QLatin1String("use")) {
        QCoro::Task<void> using_ = state_->useDataset(datasetId, options_.onUse);
        co_await std::move(using_);
    }
}

QCoro::Task<void> QuantDatasetPanel::exportDataset(QString datasetId, QString suggestedName)
{
    const QPointer<QWidget> self(this);
    // The file is chosen inside the action, so the action lasts from the opening of the file
    // dialog to the end of the export.
    QCoro::Task<void> exporting = state_->act([self, datasetId, suggestedName, state = state_.get()] {
        // The coroutine again gets all it needs as parameters, so it depends neither on this
        // closure nor on the panel while the file dialog is open.
        return [](QPointer<QWidget> context, std::shared_ptr<QuantScreenService> service, QString id,
                  QString name) -> QCoro::Task<void> {
            QCoro::Task<std::optional<QString>> choosing = QuantFilePicker::current()->saveFile(
                context, QStringLiteral("导出行情 CSV"), name, QStringLiteral("csv"));
            const std::optional<QString> path = co_await std::move(choosing);
            // No path means no file was chosen; the action then ends normally, without an error.
            if (!path)
                co_return;
            // The service was fetched when the action began and is held since then. It is tested
            // only after the file choice, so a missing one is reported once a path is given.
            if (!service)
                throw StateError(QStringLiteral("数据服务未注册"));
            co_await service->datasets().exportFile(id, *path);
        }(self, state->service(), datasetId, suggestedName);
    });
    co_await std::move(exporting);
}

// Goes through scheduleRefresh(), so a language change that comes together with state changes
// still costs one refresh().
void QuantDatasetPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        scheduleRefresh();
}

} // namespace tavrin
