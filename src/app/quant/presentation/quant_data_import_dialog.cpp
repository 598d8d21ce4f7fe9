/*
 * Builds the body of the import dialog for the selected tab and runs the dialog until it closes.
 * The form state belongs to the content widget, while the widgets under it are thrown away and
 * rebuilt on each tab change. The main button only emits chosen(): the dialog function then stores
 * the way, with a request for the broker way, and dismisses the frame. The coroutine returns that
 * choice, and the import itself is left to the caller.
 */
#include "app/quant/presentation/quant_data_import_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/broker_import_form.h"
#include "app/quant/presentation/import_controls.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/quant/presentation/quant_modal_route.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

namespace {

} // namespace

QuantDataImportContent::QuantDataImportContent(std::shared_ptr<BrokerImportCatalog> catalog,
                                               std::function<void()> saveTemplate, QWidget *parent)
    : QWidget(parent), state_(BrokerImportFormState::opened(Clock::current().now())), catalog_(std::move(catalog)),
      saveTemplate_(std::move(saveTemplate))
{
    setObjectName(QStringLiteral("dataset-import-dialog"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);
    // A catalogue change updates the foot only; a rebuild here would delete the broker form while
    // the user is filling it in.
    catalogSubscription_ = catalog_->changes().subscribe([this] { refreshFoot(); });
    rebuild();
}

// Choosing the tab already shown does nothing, so the form on it is not rebuilt.
void QuantDataImportContent::setMode(BrokerImportFormState::Mode mode)
{
    if (state_.mode == mode)
        return;
    state_.mode = mode;
    rebuild();
}

// Replaces everything below column_ with the widgets of the current mode. main_ and info_ are
// children of the body as well, so both are made anew before the closing refreshFoot() uses them.
void QuantDataImportContent::rebuild()
{
    // Deleting the old body deletes its children and takes it out of the layout. On the first call
    // body_ is null and the delete does nothing.
    delete body_;
    // The form went with the old body. The pointer stays null on the CSV tab, and brokerForm()
    // then returns null.
    brokerForm_ = nullptr;
    body_ = new QWidget(this);
    column_->addWidget(body_);
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const bool api = state_.mode == BrokerImportFormState::Mode::api;
    auto *column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    auto *csvTab = new ImportTab(QStringLiteral("CSV 文件"), Icon::file, !api, body_);
    csvTab->setObjectName(QStringLiteral("dataset-import-tab-csv"));
    auto *apiTab = new ImportTab(QStringLiteral("Broker API"), Icon::sensor, api, body_);
    apiTab->setObjectName(QStringLiteral("dataset-import-tab-api"));
    // After the click: the tab belongs to the body that setMode replaces.
    connect(csvTab, &ImportTab::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { setMode(BrokerImportFormState::Mode::csv); }, Qt::QueuedConnection);
    });
    connect(apiTab, &ImportTab::clicked, this, [this] {
        QMetaObject::invokeMethod(this, [this] { setMode(BrokerImportFormState::Mode::api); }, Qt::QueuedConnection);
    });
    tabs->addWidget(csvTab, 1);
    tabs->addWidget(apiTab, 1);
    column->addLayout(tabs);

    if (api) {
        brokerForm_ = new BrokerImportForm(state_, catalog_, body_);
        connect(brokerForm_, &BrokerImportForm::changed, this, &QuantDataImportContent::refreshFoot);
        column->addWidget(brokerForm_);
    } else {
        // The framed area only explains the format and takes no click; the button below it starts
        // the file choice.
        auto *area = new QFrame(body_);
        area->setObjectName(QStringLiteral("dataset-import-csv-area"));
        area->setFixedHeight(148);
        area->setStyleSheet(QStringLiteral("#dataset-import-csv-area { border: 1px dashed %1; border-radius: 6px; }")
                                .arg(palette.line.name()));
        auto *inside = new QVBoxLayout(area);
        inside->setAlignment(Qt::AlignCenter);
        auto *icon = new QLabel(area);
        icon->setPixmap(boxIcon(Icon::uploadFile, palette.accent, 28).pixmap(28, 28));
        icon->setAlignment(Qt::AlignCenter);
        inside->addWidget(icon);
        for (const auto &[text, px] : {std::pair{"选择符合格式的 CSV 行情文件", 11},
                                       std::pair{"单一产品与周期；UTF-8、UTC、已收盘行情，最多 64 MiB / 200000 行", 9},
                                       std::pair{"格式模板使用合成示例，请替换为自己的真实行情。", 9}}) {
            // The 11-pixel line is the heading and gets the text colour; the two 9-pixel lines are
            // muted.
            QLabel *line = dataLabel(fullDesktopText(QString::fromUtf8(text)), px, px == 11 ? palette.text : palette.muted, area,
                                     QFont::Normal, true);
            line->setAlignment(Qt::AlignCenter);
            inside->addWidget(line);
        }
        column->addWidget(area);
    }

    main_ = new QPushButton(body_);
    main_->setFixedSize(220, 31);
    main_->setCursor(Qt::PointingHandCursor);
    if (api) {
        main_->setObjectName(QStringLiteral("dataset-broker-import"));
        main_->setText(fullDesktopText(QStringLiteral("获取并导入")));
        main_->setIcon(boxIcon(Icon::download, Qt::white, 14));
        main_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                                            " font-size: 11px; font-weight: 600; }"
                                            "QPushButton:disabled { background: %2; color: %3; }")
                                 .arg(palette.accent.name(), palette.line.name(), palette.muted.name()));
        connect(main_, &QPushButton::clicked, this, [this] { emit chosen(QuantImportChoice::Way::api); });
    } else {
        main_->setObjectName(QStringLiteral("dataset-import"));
        main_->setText(fullDesktopText(QStringLiteral("选择 CSV 文件")));
        main_->setIcon(boxIcon(Icon::folder, palette.text, 14));
        styleCsvSecondary(*main_, true);
        connect(main_, &QPushButton::clicked, this, [this] { emit chosen(QuantImportChoice::Way::csv); });
    }
    column->addWidget(main_, 0, Qt::AlignHCenter);
    if (!api) {
        auto *templateLink = new QPushButton(boxIcon(Icon::download, palette.accent, 12),
                                             fullDesktopText(QStringLiteral("下载 CSV 格式模板")), body_);
        templateLink->setObjectName(QStringLiteral("dataset-save-template"));
        templateLink->setFlat(true);
        templateLink->setCursor(Qt::PointingHandCursor);
        templateLink->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-size: 10px; }")
                                        .arg(palette.accent.name()));
        // The link does not emit chosen(), so the dialog is not dismissed. The test is needed
        // because calling an empty std::function throws.
        connect(templateLink, &QPushButton::clicked, this, [this] {
            if (saveTemplate_)
                saveTemplate_();
        });
        column->addWidget(templateLink, 0, Qt::AlignHCenter);
    }
    auto *infoRow = new QHBoxLayout;
    auto *infoIcon = new QLabel(body_);
    infoIcon->setPixmap(boxIcon(Icon::info, palette.muted, 12).pixmap(12, 12));
    infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
    // Made empty, because the text depends on the mode and on the quote currency; refreshFoot()
    // fills it.
    info_ = dataLabel(QString(), 9, palette.muted, body_, QFont::Normal, true);
    info_->setObjectName(QStringLiteral("dataset-import-info"));
    infoRow->addWidget(info_, 1, Qt::AlignTop);
    column->addLayout(infoRow);
    // The dialog keeps one height for both tabs: the spare room goes below.
    column->addStretch(1);
    refreshFoot();
}

// Brings the main button and the information line in step with the state. On the API tab the
// button is enabled only while canImport() accepts the state against the present catalogue; the
// CSV tab has no such condition. It runs at the end of each rebuild and on each change of the
// catalogue or the broker form.
void QuantDataImportContent::refreshFoot()
{
    if (state_.mode == BrokerImportFormState::Mode::api) {
        main_->setEnabled(state_.canImport(*catalog_));
        // The currency stands between two separately translated texts and is itself shown
        // untranslated.
        info_->setText(fullDesktopText(QStringLiteral("使用当前经纪商连接，导入所选 UTC 区间内实际可用的已收盘行情；"
                                                      "无行情时段不补线。回测计价：")) +
                       state_.quoteCurrency + fullDesktopText(QStringLiteral("。")));
    } else {
        main_->setEnabled(true);
        info_->setText(fullDesktopText(QStringLiteral("可导入 CSV 格式的本地行情数据文件。")));
    }
}

QCoro::Task<QuantImportChoice> showQuantImportDialog(QPointer<QWidget> panel, BrokerImportSource source,
                                                     std::function<void()> saveTemplate)
{
    // This coroutine holds the catalogue along with the content widget, so it can dispose of it
    // whether or not the widgets still exist.
    auto catalog = std::make_shared<BrokerImportCatalog>(std::move(source));
    startDetached(catalog->loadMarkets(), QStringLiteral("the broker markets"));
    auto *content = new QuantDataImportContent(catalog, std::move(saveTemplate));
    QuantWorkbenchScope::apply(*content);
    FullDesktopDialog<bool> dialog =
        FullDesktopDialog<bool>::withActions(QStringLiteral("导入行情"), content, {}, {.maxWidth = 520});
    FullDesktopDialogFrame *frame = dialog.buildFrame();
    frame->setObjectName(QStringLiteral("dataset-import-frame"));
    // Shared with the handler below, so the result can be read after the dialog has closed without
    // touching its widgets. It starts as Way::none, which is what remains when the dialog is
    // closed without the main button.
    auto choice = std::make_shared<QuantImportChoice>();
    QObject::connect(content, &QuantDataImportContent::chosen, frame, [choice, content, frame](QuantImportChoice::Way way) {
        choice->way = way;
        // The request is built before the dismissal, while the content and its state are still
        // there. The CSV way leaves it at its default.
        if (way == QuantImportChoice::Way::api)
            choice->request = content->state().request(*content->catalog());
        frame->pressDismiss();
    });
    try {
        QCoro::Task<void> showing = QuantModalRoute::show(panel, frame, {});
        co_await std::move(showing);
    } catch (...) {
        // The catalogue is disposed on both ways out: here before the exception goes on to the
        // caller, and below after a normal close.
        catalog->dispose();
        throw;
    }
    catalog->dispose();
    co_return *choice;
}

} // namespace tavrin
