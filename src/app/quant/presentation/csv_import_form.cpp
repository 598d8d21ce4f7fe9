/*
 * Takes a CSV file from the picker through a preview to a form in a modal dialog, whose confirm
 * button hands the file and a settings text to the dataset repository. importCsv drives that path
 * and waits for the dialog; the form reports its end through finished, which dismisses the frame.
 * busy_, advanced_ and errorText_ hold the form's state, and refresh() has to run after a change
 * to show it. Since the form or the panel can be gone after a wait, the coroutines check that it
 * still exists before touching it again.
 */
#include "app/quant/presentation/csv_import_form.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/presentation/controllers/quant_dataset_texts.h"
#include "app/quant/presentation/controllers/quant_screen_service.h"
#include "app/quant/presentation/controllers/read_python_source.h"
#include "app/quant/presentation/import_controls.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/quant_modal_route.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/lease/file_system_exception.h"
#include "app/utils/storage/atomic_file_writer.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QCheckBox>
#include <QCoroFuture>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QtConcurrent>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The order is shared: the initial texts in the constructor and the indices in fields() follow it,
// so reordering one means reordering all three.
const char *const kFieldLabels[] = {"计价币种", "价格最小变动", "数量最小变动", "资金精度", "最小下单数量", "最小成交金额"};

} // namespace

CsvImportForm::CsvImportForm(std::shared_ptr<QuantScreenService> service, QString path, JsonObject preview,
                             QWidget *parent)
    : QWidget(parent), service_(std::move(service)), path_(std::move(path)), preview_(std::move(preview))
{
    setObjectName(QStringLiteral("dataset-csv-form"));
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto *fileRow = new QHBoxLayout;
    auto *fileIcon = new QLabel(this);
    fileIcon->setPixmap(boxIcon(Icon::file, palette.accent, 16).pixmap(16, 16));
    fileRow->addWidget(fileIcon);
    QLabel *fileName = dataLabel(QFileInfo(path_).fileName(), 11, palette.text, this, QFont::DemiBold, true);
    fileName->setObjectName(QStringLiteral("dataset-csv-file"));
    fileRow->addWidget(fileName, 1);
    column->addLayout(fileRow);

    const QString summary = preview_.value(u"instrument_id").toString() + QStringLiteral(" · ") +
                            preview_.value(u"timeframe").toString() + QStringLiteral(" · ") +
                            QString::fromUtf8(Json::compact(preview_.value(u"row_count"))) + fullDesktopText(QStringLiteral(" 行"));
    QLabel *summaryLine = dataLabel(summary, 10, palette.text, this, QFont::Normal, true);
    summaryLine->setObjectName(QStringLiteral("dataset-csv-preview"));
    column->addWidget(summaryLine);
    QLabel *times = dataLabel(QuantDatasetTexts::csvImportTime(preview_.value(u"first_open").toString()) +
                                   QStringLiteral(" → ") +
                                   QuantDatasetTexts::csvImportTime(preview_.value(u"last_close").toString()) +
                                   QStringLiteral(" UTC"),
                               9, palette.muted, this, QFont::Normal, true);
    times->setObjectName(QStringLiteral("dataset-csv-times"));
    column->addWidget(times);
    column->addWidget(dataLabel(fullDesktopText(QStringLiteral("时间统一使用 UTC。默认连续行情；有休市时段的数据可导入配套配置。"
                                                                "价格和数量必须符合下方精度。")),
                                 10, palette.muted, this, QFont::Normal, true));

    // A default-constructed CsvImportFields supplies the starting texts, so the form and the type
    // cannot drift apart in their defaults.
    const CsvImportFields initial;
    const QString initialTexts[] = {initial.quoteCurrency,   initial.priceStep,       initial.quantityStep,
                                    initial.moneyStep,       initial.minimumQuantity, initial.minimumNotional};
    fieldGrid_ = new QWidget(this);
    grid_ = new QGridLayout(fieldGrid_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(10);
    for (int i = 0; i < 6; ++i)
        productFields_.append(new CsvImportField(QString::fromUtf8(kFieldLabels[i]), initialTexts[i], false, fieldGrid_));
    column->addWidget(fieldGrid_);
    source_ = new CsvImportField(QStringLiteral("数据来源"), QFileInfo(path_).fileName(), false, this);
    column->addWidget(source_);

    advancedBox_ = new QCheckBox(fullDesktopText(QStringLiteral("使用配套交易时段配置（高级）")), this);
    advancedBox_->setObjectName(QStringLiteral("dataset-csv-advanced"));
    advancedBox_->setStyleSheet(QStringLiteral("QCheckBox { font-size: 10px; color: %1; }").arg(palette.text.name()));
    connect(advancedBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (busy_)
            return;
        advanced_ = on;
        refresh();
    });
    column->addWidget(advancedBox_);
    loadJson_ = new QPushButton(boxIcon(Icon::upload, palette.text, 14),
                                fullDesktopText(QStringLiteral("导入配置 JSON")), this);
    loadJson_->setObjectName(QStringLiteral("dataset-csv-load-json"));
    styleCsvSecondary(*loadJson_, true);
    connect(loadJson_, &QPushButton::clicked, this,
            [this] { startDetached(loadJson(), QStringLiteral("the settings JSON choice")); });
    column->addWidget(loadJson_, 0, Qt::AlignLeft);
    json_ = new CsvImportField(QStringLiteral("交易时段与产品规格 JSON"), QString(), true, this);
    column->addWidget(json_);

    progress_ = new QProgressBar(this);
    // Equal bounds of 0 make Qt show a moving busy indicator, without a percentage.
    progress_->setRange(0, 0);
    progress_->setFixedHeight(2);
    progress_->setTextVisible(false);
    progress_->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: transparent; }"
                                            "QProgressBar::chunk { background: %1; }")
                                 .arg(palette.accent.name()));
    column->addWidget(progress_);

    errorBox_ = new QWidget(this);
    errorBox_->setObjectName(QStringLiteral("dataset-csv-import-error"));
    // Lets a plain QWidget paint its style sheet's background and border; the sheet selects by
    // object name so that the icon and label inside get no border of their own.
    errorBox_->setAttribute(Qt::WA_StyledBackground);
    QColor fill = palette.error;
    fill.setAlphaF(0.07);
    QColor border = palette.error;
    border.setAlphaF(0.4);
    errorBox_->setStyleSheet(QStringLiteral("#dataset-csv-import-error { background: %1; border: 1px solid %2;"
                                            " border-radius: 5px; }")
                                 .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto *errorRow = new QHBoxLayout(errorBox_);
    errorRow->setContentsMargins(8, 6, 8, 6);
    auto *errorIcon = new QLabel(errorBox_);
    errorIcon->setPixmap(boxIcon(Icon::error, palette.error, 14).pixmap(14, 14));
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    errorLabel_ = dataLabel(QString(), 10, palette.error, errorBox_, QFont::Normal, true);
    errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorRow->addWidget(errorLabel_, 1);
    column->addWidget(errorBox_);

    cancel_ = new QPushButton(fullDesktopText(QStringLiteral("取消")));
    cancel_->setObjectName(QStringLiteral("dataset-cancel-import"));
    styleCsvSecondary(*cancel_, false);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!busy_)
            emit finished(false);
    });
    confirm_ = new QPushButton;
    confirm_->setObjectName(QStringLiteral("dataset-confirm-import"));
    styleCsvPrimary(*confirm_);
    connect(confirm_, &QPushButton::clicked, this,
            [this] { startDetached(confirm(), QStringLiteral("the CSV import")); });
    // columns_ is still 0 here, so this first call is sure to fill the grid; refresh() comes last
    // as it touches the widgets made above.
    layoutFields();
    refresh();
}

// Called after the dialog has built its frame, hence refresh() copes with none. The QPointer turns
// null when the frame is destroyed, and refresh() then skips the close button.
void CsvImportForm::attach(FullDesktopDialogFrame *frame)
{
    frame_ = frame;
}

CsvImportFields CsvImportForm::fields() const
{
    CsvImportFields typed;
    typed.quoteCurrency = productFields_.at(0)->text();
    typed.priceStep = productFields_.at(1)->text();
    typed.quantityStep = productFields_.at(2)->text();
    typed.moneyStep = productFields_.at(3)->text();
    typed.minimumQuantity = productFields_.at(4)->text();
    typed.minimumNotional = productFields_.at(5)->text();
    typed.source = source_->text();
    return typed;
}

// With the advanced box on, the JSON goes out exactly as typed, unchecked here, and the six fields
// and the source have no effect. Otherwise the settings are built from the preview, the fields and
// the current time.
QString CsvImportForm::specification() const
{
    if (advanced_)
        return json_->text();
    return CsvImportSpecification::simple(preview_, fields(), Clock::current().now());
}

// Maps the state onto the widgets in one pass, so callers set busy_, advanced_ or errorText_ first
// and then call this. Hidden JSON controls keep their text, so switching the advanced box off and
// on loses nothing.
void CsvImportForm::refresh()
{
    for (CsvImportField *field : productFields_)
        field->setInputEnabled(!busy_);
    source_->setInputEnabled(!busy_);
    json_->setInputEnabled(!busy_);
    advancedBox_->setEnabled(!busy_);
    loadJson_->setVisible(advanced_);
    loadJson_->setEnabled(!busy_);
    json_->setVisible(advanced_);
    progress_->setVisible(busy_);
    errorBox_->setVisible(errorText_.has_value());
    errorLabel_->setText(errorText_ ? fullDesktopText(*errorText_) : QString());
    cancel_->setEnabled(!busy_);
    confirm_->setEnabled(!busy_);
    confirm_->setText(fullDesktopText(busy_ ? QStringLiteral("正在校验…") : QStringLiteral("校验并保存到本地")));
    if (frame_ && frame_->closeButton())
        frame_->closeButton()->setEnabled(!busy_);
}

// Picks the column count from the form's width: 600 gives 3 columns in two rows, 400 gives 2 in
// three rows, and 309 gives 1. A resize that keeps the count returns early and leaves the grid
// alone.
void CsvImportForm::layoutFields()
{
    const int available = width();
    const int columns = available >= 520 ? 3 : available >= 310 ? 2 : 1;
    if (columns == columns_)
        return;
    columns_ = columns;
    // removeWidget only takes the field out of the layout; it stays a child of fieldGrid_ and is
    // placed again below.
    for (CsvImportField *field : productFields_)
        grid_->removeWidget(field);
    for (int c = 0; c < 3; ++c)
        grid_->setColumnStretch(c, c < columns ? 1 : 0);
    // Row by row: field 4 lands at row 1, column 1 with 3 columns, and at row 2, column 0 with 2.
    for (int i = 0; i < productFields_.size(); ++i)
        grid_->addWidget(productFields_.at(i), i / columns, i % columns);
}

void CsvImportForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutFields();
}

// Imports once at a time: busy_ is set before the first wait, so a second click returns at the
// guard. A failed import brings the controls back with the error, a successful one ends in
// finished(true).
QCoro::Task<void> CsvImportForm::confirm()
{
    if (busy_)
        co_return;
    const AliveToken::Watch alive = alive_.watch();
    busy_ = true;
    errorText_.reset();
    refresh();
    const QString specification = this->specification();
    // A local share keeps the service, and the repository it owns, alive through the import even
    // if the form is destroyed meanwhile.
    const std::shared_ptr<QuantScreenService> service = service_;
    try {
        co_await service->datasets().importFile(path_, specification);
    } catch (...) {
        // The text is taken before the form is checked, since it needs only the exception; from
        // there on members are touched only if the form still lives.
        const QString readable = QuantDatasetTexts::readableError(std::current_exception());
        if (alive.expired())
            co_return;
        busy_ = false;
        errorText_ = readable;
        refresh();
        co_return;
    }
    if (!alive.expired()) {
        // busy_ has to fall before the signal: the slot dismisses the frame, and the route's
        // mayClose refuses while the form is busy.
        busy_ = false;
        emit finished(true);
    }
}

// Fills the JSON editor from a chosen file, bound by readPythonSource's limits of 1 MiB and strict
// UTF-8. Nothing is checked as JSON or imported here; a failed read shows in the error box and
// leaves the editor's text alone.
QCoro::Task<void> CsvImportForm::loadJson()
{
    const AliveToken::Watch alive = alive_.watch();
    QCoro::Task<std::optional<QString>> choosing = QuantFilePicker::current()->openFile(this, QStringLiteral("json"));
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path || alive.expired())
        co_return;
    try {
        const QString text = co_await readPythonSource(*path);
        if (alive.expired())
            co_return;
        json_->setText(text);
    } catch (...) {
        const QString own = QuantDatasetTexts::failureText(std::current_exception());
        if (alive.expired())
            co_return;
        errorText_ = own;
        refresh();
    }
}

// Checks the panel after the file choice and after the preview, since either wait can outlast it.
// Only when the preview succeeds is a form built, so a file that cannot be inspected never opens
// the dialog.
QCoro::Task<void> importCsv(QPointer<QWidget> panel, std::shared_ptr<QuantScreenService> service,
                            std::function<void()> clearPanelError)
{
    if (!service)
        throw StateError(QStringLiteral("数据服务未注册"));
    QCoro::Task<std::optional<QString>> choosing = QuantFilePicker::current()->openFile(panel, QStringLiteral("csv"));
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path || !panel)
        co_return;
    const JsonObject preview = co_await service->datasets().inspectFile(*path);
    if (!panel)
        co_return;

    auto *form = new CsvImportForm(service, *path, preview);
    QuantWorkbenchScope::apply(*form);
    FullDesktopDialog<bool> dialog = FullDesktopDialog<bool>::withActions(
        QStringLiteral("校验并导入 CSV"), form, {form->cancelButton(), form->confirmButton()},
        {.key = QStringLiteral("dataset-csv-dialog"), .maxWidth = 600, .compact = true});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    form->attach(frame);
    // Shared with the slot, which may run while this coroutine waits. It stays empty if the dialog
    // goes without a finished signal, and that counts as not imported.
    auto imported = std::make_shared<std::optional<bool>>();
    QObject::connect(form, &CsvImportForm::finished, frame, [imported, frame](bool done) {
        *imported = done;
        frame->pressDismiss();
    });
    // The route may ask after the form is destroyed; a null guard then allows closing instead of
    // reading a dead form.
    const QPointer<CsvImportForm> guard(form);
    QCoro::Task<void> showing = QuantModalRoute::show(
        panel, frame, {.barrierCloses = false, .mayClose = [guard] { return !guard || !guard->busy(); }});
    co_await std::move(showing);
    if (imported->value_or(false) && panel && clearPanelError)
        clearPanelError();
}

namespace {

// Runs on a worker and reports by its return value: empty text for success, else the error that
// saveCsvTemplate throws.
QString writeTemplate(const QString &path)
{
    return AtomicFileWriter::write(path, CsvImportSpecification::templateBytes());
}

} // namespace

QCoro::Task<void> saveCsvTemplate(QPointer<QWidget> context)
{
    QCoro::Task<std::optional<QString>> choosing = QuantFilePicker::current()->saveFile(
        context, QStringLiteral("保存 CSV 格式模板"), QStringLiteral("market-data-template.csv"), QStringLiteral("csv"));
    const std::optional<QString> path = co_await std::move(choosing);
    if (!path)
        co_return;
    const QString error = co_await QtConcurrent::run(writeTemplate, *path);
    if (!error.isEmpty())
        throw FileSystemException(error, *path);
}

} // namespace tavrin
