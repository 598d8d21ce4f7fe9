/*
 * Lays out a settings page in sections and keeps it in step with one
 * QuantEnvironmentSettingsState. The constructor makes the lasting widgets and registers the
 * action buttons by key; a click starts a task of the state, and the state's change notice leads
 * to refresh(), which rewrites texts, visibility and enabling. The parts of varying length go to
 * refreshCatalog() and refreshStrategies(), which build widgets again only when what they would
 * show differs from what is on show. startOver() replaces the state under the same page, and the
 * two dialogs run as detached tasks that may outlast a click.
 */
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/environment/quant_environment_style.h"

#include "app/config/app_config.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_runtime.h"
#include "app/quant/presentation/quant_file_picker.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/wrapped_text_label.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Marks a label whose text is fixed. changeEvent() translates labels carrying this property again;
// those without it get their text from refresh() or its helpers.
constexpr const char *pageSourceText = "environmentSourceText";

// Values and errors can come from outside the page, so they are shown as plain text and never read
// as markup. Long ones wrap instead of widening the page.
QLabel *pageLabel(QWidget *parent, int pixelSize = 11, int weight = 400)
{
    auto *label = new WrappedTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(quantWorkbenchFont(pixelSize, weight));
    return label;
}

// A fixed text of the page, kept by its source so that a change of the
// interface language can show it again in the new language.
void setPageText(QLabel *label, const QString &source)
{
    label->setProperty(pageSourceText, source);
    label->setText(fullDesktopText(source));
}

QLabel *heading(const QString &text, QWidget *parent)
{
    QLabel *label = pageLabel(parent, 13, 600);
    setPageText(label, text);
    return label;
}

// A detail: its label above its selectable value.
QWidget *detail(const QString &label, QLabel **value, QWidget *parent)
{
    // The value label is handed back through the pointer argument, still empty, for the caller to
    // fill. The box owns both labels, so that pointer is good only as long as the box lives.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *name = pageLabel(box, 10);
    setPageText(name, label);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(cssColour(QuantWorkbenchPalette::of(parent).muted)));
    *value = pageLabel(box);
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(name);
    column->addWidget(*value);
    return box;
}

// The box has no parent until it joins the page's layout, which then gives it one. Callers add
// their widgets through columnOf(), below the heading.
QWidget *section(QVBoxLayout *page, const QString &title)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("environment-section"));
    box->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    column->addWidget(heading(title, box));
    page->addWidget(box);
    return box;
}

// The cast is unchecked: it holds for boxes from section(), which get a QVBoxLayout, and would be
// undefined for a box with another kind of layout.
QVBoxLayout *columnOf(QWidget *box) { return static_cast<QVBoxLayout *>(box->layout()); }

// A catalog row: its two lines, with the buttons to the right from 540
// logical pixels of width and below them under it.
class CatalogRow final : public QWidget {
public:
    // Starts side by side; the first resize event picks the direction that fits the real width.
    // The inner widgets stay empty here, and refreshCatalog() fills them through the two public
    // layouts.
    explicit CatalogRow(QWidget *parent) : QWidget(parent)
    {
        layout_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
        layout_->setContentsMargins(0, 6, 0, 6);
        layout_->setSpacing(8);
        auto *text = new QWidget(this);
        texts = new QVBoxLayout(text);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        auto *buttonBox = new QWidget(this);
        buttons = new QHBoxLayout(buttonBox);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(8);
        layout_->addWidget(text, 1);
        // The left alignment keeps the buttons at their natural width when they are stacked under
        // the text, where they would otherwise stretch across the row.
        layout_->addWidget(buttonBox, 0, Qt::AlignLeft);
    }

    QVBoxLayout *texts;
    QHBoxLayout *buttons;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // A width of 540 still puts the buttons beside the text; 539 puts them below it.
        const auto direction = event->size().width() >= 540 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (layout_->direction() != direction)
            layout_->setDirection(direction);
    }

private:
    QBoxLayout *layout_;
};

// Flattens the catalog into one string for comparison. The separators keep neighbouring fields
// apart, so "ab" and "c" do not read the same as "a" and "bc", and the order of the entries counts
// too.
QString catalogKey(const QList<QuantEnvironmentCatalogEntry> &catalog)
{
    QString key;
    for (const QuantEnvironmentCatalogEntry &entry : catalog)
        key += entry.bindingId + u'|' + entry.pythonVersion + u'|' + entry.sdkCommitHash + u'|' + entry.platform + u'\n';
    return key;
}

} // namespace

// Builds the configuration from the running program. It leaves pickDirectory unset, and the
// constructor then supplies a file picker tied to the page.
QuantEnvironmentSettingsState::Config QuantEnvironmentSettings::productConfig(std::shared_ptr<QuantScreenBootstrap> bootstrap)
{
    QuantEnvironmentSettingsState::Config config;
    config.readCatalog = &QuantEnvironmentCatalogEntry::read;
    const std::shared_ptr<QuantApplicationService> service = QuantEnvironmentSource(bootstrap).service();
    // The service's own runtime directory wins. Without a service, or when it names none, the
    // directory is derived from the executable's path with symbolic links resolved.
    config.runtimeDirectory = service && service->bundledRuntimeDirectory()
                                  ? service->bundledRuntimeDirectory()
                                  : QuantBundledRuntime::directoryForExecutable(
                                        QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    // The move comes after the service lookup above, which still needs the pointer.
    config.bootstrap = std::move(bootstrap);
    config.releaseHosts = {QUrl(AppConfig::sdkReleaseApiOrigin()), AppConfig::sdkReleaseWebHost()};
    return config;
}

QuantEnvironmentSettings::QuantEnvironmentSettings(QuantEnvironmentSettingsState::Config config, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-environment-settings"));
    if (!config.pickDirectory) {
        // The picker is stored in the configuration and may be called late, so it holds a guarded
        // pointer. If the page is gone by then, it answers with no directory instead of opening a
        // dialog on a dead parent.
        const QPointer<QWidget> self(this);
        config.pickDirectory = [self]() -> QCoro::Task<std::optional<QString>> {
            if (!self)
                co_return std::nullopt;
            co_return co_await QuantFilePicker::current()->chooseDirectory(self, QStringLiteral("导出 Python SDK"));
        };
    }
    // Copied after the default picker is filled in and before the move below, so that startOver()
    // can make later states from the same complete configuration.
    config_ = config;
    state_ = std::make_unique<QuantEnvironmentSettingsState>(std::move(config));

    // The scroll area and its scope first, the page then made in its place,
    // as the hosted panel's form is.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("environment-settings-scroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    QWidget *centred = nullptr;
    // centred is assigned inside the factory, and the next line already uses it as a parent; the
    // factory therefore has to run while the scope is being constructed.
    scroll_->setWidget(new QuantWorkbenchScope([&centred](QWidget *scope) { return centred = new QWidget(scope); }));
    auto *body = new QWidget(centred);
    body->setMaximumWidth(1040);
    auto *page = new QVBoxLayout(body);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(12);
    message_ = pageLabel(body);
    message_->setObjectName(QStringLiteral("environment-message"));
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page->addWidget(message_);

    QWidget *python = section(page, QStringLiteral("Python 与 SDK"));
    auto *details = new QHBoxLayout;
    details->setSpacing(24);
    // Each call fills the member passed by address, so the object names can be given only after
    // these lines.
    details->addWidget(detail(QStringLiteral("状态"), &statusValue_, python));
    details->addWidget(detail(QStringLiteral("Python"), &pythonValue_, python));
    details->addWidget(detail(QStringLiteral("SDK 修订"), &sdkValue_, python), 1);
    statusValue_->setObjectName(QStringLiteral("environment-status"));
    sdkValue_->setObjectName(QStringLiteral("environment-sdk-commit"));
    columnOf(python)->addLayout(details);
    serviceMissing_ = pageLabel(python);
    serviceMissing_->setObjectName(QStringLiteral("environment-service-missing"));
    serviceMissing_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    environmentError_ = pageLabel(python);
    environmentError_->setObjectName(QStringLiteral("environment-error"));
    environmentError_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columnOf(python)->addWidget(serviceMissing_);
    columnOf(python)->addWidget(environmentError_);
    auto *pythonButtons = new QHBoxLayout;
    pythonButtons->setSpacing(8);
    // The actions reach the state through this at the moment of the click, so after startOver()
    // the same buttons work on the new state.
    pythonButtons->addWidget(actionButton(QStringLiteral("重新连接"), QStringLiteral("reconnect"),
                                          [this] { return state_->reconnect(); }, true, python));
    pythonButtons->addWidget(actionButton(QStringLiteral("配置内置 SDK"), QStringLiteral("configure"),
                                          [this] { return state_->configure(); }, true, python));
    pythonButtons->addWidget(actionButton(QStringLiteral("导出 Python SDK"), QStringLiteral("export-sdk"),
                                          [this] { return state_->exportSdk(); }, false, python));
    pythonButtons->addWidget(actionButton(QStringLiteral("刷新环境列表"), QStringLiteral("refresh"),
                                          [this] { return state_->refresh(); }, false, python));
    pythonButtons->addStretch(1);
    columnOf(python)->addLayout(pythonButtons);

    QWidget *installed = section(page, QStringLiteral("已安装环境"));
    catalogProgress_ = new QProgressBar(installed);
    // An empty range makes the bar a busy indicator without a percentage, as the catalog read
    // reports only that it is running.
    catalogProgress_->setRange(0, 0);
    catalogProgress_->setTextVisible(false);
    catalogProgress_->setFixedHeight(3);
    catalogError_ = pageLabel(installed);
    catalogError_->setObjectName(QStringLiteral("environment-catalog-error"));
    catalogError_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    catalogEmpty_ = pageLabel(installed);
    setPageText(catalogEmpty_, QStringLiteral("没有可用的内置环境"));
    catalogBody_ = new QWidget(installed);
    catalogRows_ = new QVBoxLayout(catalogBody_);
    catalogRows_->setContentsMargins(0, 0, 0, 0);
    catalogRows_->setSpacing(0);
    for (QWidget *part : std::initializer_list<QWidget *>{catalogProgress_, catalogError_, catalogEmpty_, catalogBody_})
        columnOf(installed)->addWidget(part);

    QWidget *releases = section(page, QStringLiteral("SDK 与客户端更新"));
    QLabel *releaseNote = pageLabel(releases);
    setPageText(releaseNote, QStringLiteral("内置 Python、SDK 和执行引擎随客户端一起更新。"));
    columnOf(releases)->addWidget(releaseNote);
    auto *releaseRow = new QHBoxLayout;
    releaseRow->setSpacing(8);
    // The options are fixed, so this picker is made once and kept. Its starting value is only
    // provisional: refresh() sets it from the state's channel at the end of the constructor.
    channel_ = new QuantWorkbenchSelect(
        {.label = {},
         .value = QStringLiteral("stable"),
         .options = {{QStringLiteral("stable"), QStringLiteral("正式版")}, {QStringLiteral("prerelease"), QStringLiteral("预发布版")}},
         .onChanged =
             [this](const QString &value) {
                 // Only "prerelease" selects the prerelease channel; any other value falls back to
                 // stable.
                 state_->chooseReleaseChannel(value == u"prerelease" ? PythonSdkReleaseChannel::prerelease
                                                                   : PythonSdkReleaseChannel::stable);
             },
         .key = QStringLiteral("environment-release-channel"),
         .translateOptions = true},
        releases);
    channel_->setFixedWidth(180);
    releaseRow->addWidget(channel_);
    releaseRow->addWidget(actionButton(QStringLiteral("检查 SDK 发行"), QStringLiteral("releases"),
                                       [this] { return state_->checkReleases(); }, false, releases));
    releaseRow->addStretch(1);
    columnOf(releases)->addLayout(releaseRow);
    releaseText_ = pageLabel(releases);
    releaseText_->setObjectName(QStringLiteral("environment-release-text"));
    releaseMessage_ = pageLabel(releases);
    releaseMessage_->setObjectName(QStringLiteral("environment-release-message"));
    checkedAt_ = pageLabel(releases, 10);
    checkedAt_->setObjectName(QStringLiteral("environment-release-checked"));
    for (QLabel *label : {releaseText_, releaseMessage_, checkedAt_})
        columnOf(releases)->addWidget(label);

    QWidget *binding = section(page, QStringLiteral("策略环境绑定"));
    noStrategies_ = pageLabel(binding);
    setPageText(noStrategies_, QStringLiteral("尚无 Python 策略需要绑定环境"));
    // Holds the place of the strategy picker, which refreshStrategies() makes only when there are
    // strategies and may replace later.
    strategySlot_ = new QVBoxLayout;
    strategySlot_->setContentsMargins(0, 0, 0, 0);
    bindingDetail_ = new QWidget(binding);
    auto *bindingRow = new QHBoxLayout(bindingDetail_);
    bindingRow->setContentsMargins(0, 0, 0, 0);
    bindingRow->setSpacing(12);
    bindingRow->addWidget(detail(QStringLiteral("环境标识"), &bindingValue_, bindingDetail_), 1);
    bindingValue_->setObjectName(QStringLiteral("environment-binding-id"));
    bindingRow->addWidget(actionButton(QStringLiteral("配置此策略环境"), QStringLiteral("bind"),
                                       [this] { return state_->bind(); }, false, bindingDetail_));
    columnOf(binding)->addWidget(noStrategies_);
    columnOf(binding)->addLayout(strategySlot_);
    columnOf(binding)->addWidget(bindingDetail_);

    QWidget *engine = section(page, QStringLiteral("ZIV 执行引擎"));
    engineMissing_ = pageLabel(engine);
    engineMissing_->setObjectName(QStringLiteral("environment-engine-status"));
    engineError_ = pageLabel(engine);
    engineError_->setObjectName(QStringLiteral("environment-engine-error"));
    engineError_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columnOf(engine)->addWidget(engineMissing_);
    columnOf(engine)->addWidget(engineError_);
    // This button sits directly in the vertical column, so it needs the alignment to keep its own
    // width; the other action buttons share a row that takes up the slack.
    columnOf(engine)->addWidget(actionButton(QStringLiteral("检查引擎连接"), QStringLiteral("engine"),
                                             [this] { return state_->checkEngine(); }, false, engine),
                                0, Qt::AlignLeft);
    // Takes up the spare height, so that the sections stay together at the top of a tall window.
    page->addStretch(1);

    auto *centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    // The body grows with the view up to its maximum width, and the layout centres it beyond that:
    // in a view 1400 wide it takes 1040 and leaves 180 on either side.
    centring->addWidget(body, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    watch_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
}

// The old subscription is dropped before its state is destroyed, and the new one is made only
// after the remembered contents are cleared. The page's fixed widgets and button registrations
// stay as they are.
void QuantEnvironmentSettings::startOver()
{
    // A fresh state, as a page made now would have: its catalog read
    // again, no outcome shown, the default channel, no strategy chosen.
    watch_ = {};
    state_ = std::make_unique<QuantEnvironmentSettingsState>(config_);
    // The picker's callback holds a plain pointer to the state just destroyed, so it cannot be
    // kept even if the new state offers the same strategies.
    delete strategy_;
    strategy_ = nullptr;
    shownStrategies_.clear();
    shownCatalog_.clear();
    // The widgets survive the change of state, so the scroll position would as well; a fresh page
    // starts at the top.
    scroll_->verticalScrollBar()->setValue(0);
    watch_ = state_->changes().subscribe([this] { refresh(); });
    refresh();
}

// Ends the alive token first, so that a confirmation still waiting in confirmSelect() finds it
// expired, then unsubscribes, so that no change notice calls refresh() while the members are being
// destroyed.
QuantEnvironmentSettings::~QuantEnvironmentSettings()
{
    alive_.end();
    watch_ = {};
}

// Takes the bare key, such as "reconnect", not the object name "environment-reconnect". An unknown
// key gives null and adds no entry to the map.
QPushButton *QuantEnvironmentSettings::button(const QString &key) const
{
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

// Makes a button and registers it for refresh(), which from then on sets its text and enabling.
// The label is kept as source text for translation. Keys must be unique, since a repeated one
// would push the earlier button out of the map, and each key also needs an entry in the enabled
// map of refresh().
QPushButton *QuantEnvironmentSettings::actionButton(const QString &label, const QString &key,
                                                    std::function<QCoro::Task<void>()> action, bool primary,
                                                    QWidget *parent)
{
    QPushButton *made = quantWorkbenchButton(label, primary ? QStringLiteral("filled") : QStringLiteral("outlined"), parent);
    made->setObjectName(QStringLiteral("environment-") + key);
    // With this as the context object, the connection ends together with the page. The task itself
    // runs detached, because a click handler cannot await it.
    connect(made, &QPushButton::clicked, this, [action = std::move(action)] {
        startDetached(action(), QStringLiteral("an environment settings action"));
    });
    buttons_[key] = made;
    labels_[key] = label;
    return made;
}

// Writes the whole state into the page and can be called at any time after construction. Each
// optional value sets both visibility and text, so a message that has gone leaves neither an old
// text nor a blank row.
void QuantEnvironmentSettings::refresh()
{
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    const QString errorStyle = QStringLiteral("color: %1;").arg(cssColour(palette.error));
    const QString mutedStyle = QStringLiteral("color: %1;").arg(cssColour(palette.muted));
    const QuantEnvironmentSettingsState &state = *state_;
    const std::shared_ptr<QuantApplicationService> service = state.service();
    // Empty both without a service and with a service that has no environment; the lines below
    // show a dash for either case.
    const std::optional<JsonObject> environment = service ? service->environment() : std::nullopt;
    const bool ready = state.ready();
    const bool busy = state.busy();
    const bool canAct = state.canAct();

    // One label serves both outcomes. An error takes precedence over a success, in the text as
    // well as in the colour.
    message_->setVisible(state.actionError() || state.actionSuccess());
    // The service's failures and notes are texts of ours; a detail it
    // carries from outside stays as it came.
    message_->setText(fullDesktopText(state.actionError().value_or(state.actionSuccess().value_or(QString()))));
    setEnvironmentStyle(message_, QStringLiteral("color: %1;").arg(cssColour(state.actionError() ? palette.error : palette.positive)));

    const bool validating = service && service->environmentValidating();
    // A running validation is reported ahead of readiness, so an environment that is ready but
    // being checked again reads "正在校验".
    statusValue_->setText(fullDesktopText(validating ? QStringLiteral("正在校验")
                                          : ready    ? QStringLiteral("环境已就绪")
                                                     : QStringLiteral("尚未配置")));
    pythonValue_->setText(environment ? environment->value(u"python_version").toString() : QStringLiteral("—"));
    sdkValue_->setText(environment ? environment->value(u"sdk_commit").toString() : QStringLiteral("—"));
    serviceMissing_->setVisible(!service);
    // The source's own reason for the failure is preferred; the general text stands in when it
    // gives none.
    serviceMissing_->setText(state.source().failureText().value_or(fullDesktopText(QStringLiteral("量化服务未连接"))));
    setEnvironmentStyle(serviceMissing_, errorStyle);
    const std::optional<QString> environmentError = service ? service->environmentError() : std::nullopt;
    environmentError_->setVisible(environmentError.has_value());
    environmentError_->setText(fullDesktopText(environmentError.value_or(QString())));
    setEnvironmentStyle(environmentError_, errorStyle);

    // Must come before the loop below, which reads labels_: the same button configures at first
    // and validates again once the environment is ready.
    labels_[QStringLiteral("configure")] = ready ? QStringLiteral("重新校验") : QStringLiteral("配置内置 SDK");
    // Needs an entry for each registered button: the loop looks keys up with at(), which throws
    // for a missing one.
    const std::map<QString, bool> enabled{
        {QStringLiteral("reconnect"), true},         {QStringLiteral("configure"), canAct},
        {QStringLiteral("export-sdk"), ready && !busy}, {QStringLiteral("refresh"), !busy},
        {QStringLiteral("releases"), true},          {QStringLiteral("bind"), canAct},
        {QStringLiteral("engine"), true}};
    for (const auto &[key, made] : buttons_) {
        // Any running action disables all seven buttons, and only its own is marked. While
        // "refresh" runs, that button reads "… 刷新环境列表" in the current language and the rest keep
        // their plain labels.
        const bool own = state.runningAction() == key;
        made->setText((own ? QStringLiteral("… ") : QString()) + fullDesktopText(labels_[key]));
        made->setEnabled(!state.runningAction() && enabled.at(key));
    }
    // The first section offers either reconnecting or the three actions that need a service, never
    // both.
    buttons_[QStringLiteral("reconnect")]->setVisible(!service);
    for (const char *key : {"configure", "export-sdk", "refresh"})
        buttons_[QString::fromLatin1(key)]->setVisible(service != nullptr);

    catalogProgress_->setVisible(state.catalogLoading());
    catalogError_->setVisible(state.catalogError().has_value());
    catalogError_->setText(fullDesktopText(state.catalogError().value_or(QString())));
    setEnvironmentStyle(catalogError_, errorStyle);
    // Said only when a read has ended without an error and found nothing, so the note does not
    // appear while loading or beside a failure.
    catalogEmpty_->setVisible(!state.catalogLoading() && !state.catalogError() && state.catalog().isEmpty());
    refreshCatalog();

    channel_->setValue(state.releaseChannel() == PythonSdkReleaseChannel::stable ? QStringLiteral("stable")
                                                                                : QStringLiteral("prerelease"));
    channel_->setEnabled(!busy);
    releaseText_->setText(state.releaseText());
    // A check that has not been made and a check without a message both come out empty here, and
    // the label is hidden for either.
    const std::optional<QString> releaseMessage = state.releaseCheck() ? state.releaseCheck()->message : std::nullopt;
    releaseMessage_->setVisible(releaseMessage.has_value());
    releaseMessage_->setText(releaseMessage ? fullDesktopText(*releaseMessage) : QString());
    setEnvironmentStyle(releaseMessage_, mutedStyle);
    checkedAt_->setVisible(state.checkedAt().has_value());
    // The time is converted to UTC before printing, so it ends in "Z" whatever the machine's time
    // zone. Without a check the label is hidden and its text does not matter.
    if (state.checkedAt())
        checkedAt_->setText(fullDesktopText(QStringLiteral("检查时间")) + QStringLiteral(" · ")
                            + state.checkedAt()->toUTC().toString(Qt::ISODateWithMs));
    setEnvironmentStyle(checkedAt_, mutedStyle);

    refreshStrategies();

    // An empty engineMissingText() means that nothing is missing, so the line then says that the
    // engine service is installed.
    engineMissing_->setText(state.engineMissingText().value_or(fullDesktopText(QStringLiteral("引擎服务已安装"))));
    const std::optional<QString> engineError = state.engineErrorText();
    engineError_->setVisible(engineError.has_value());
    engineError_->setText(fullDesktopText(engineError.value_or(QString())));
    setEnvironmentStyle(engineError_, errorStyle);
}

// Only a language change matters here. It translates the fixed labels in place and leaves the rest
// to refresh().
void QuantEnvironmentSettings::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // The search goes through all levels below the page. Labels without the source property, such
    // as values and catalog rows, are passed over.
    for (QLabel *label : findChildren<QLabel *>()) {
        const QVariant source = label->property(pageSourceText);
        if (source.isValid())
            label->setText(fullDesktopText(source.toString()));
    }
    // The strategy picker and the catalog rows are made again in the new language.
    shownStrategies_.clear();
    // With the remembered list emptied, any strategies there are count as a difference and the
    // picker is built again. The catalog needs no such reset, because its key contains a
    // translated word.
    refresh();
}

// Rebuilds the rows as a whole and only on a change, so the frequent calls from refresh() do not
// replace buttons under the user's pointer for nothing.
void QuantEnvironmentSettings::refreshCatalog()
{
    const QuantEnvironmentSettingsState &state = *state_;
    const std::shared_ptr<QuantApplicationService> service = state.service();
    const std::optional<JsonObject> environment = service ? service->environment() : std::nullopt;
    const QString current = environment ? environment->value(u"binding_id").toString() : QString();
    // Collects what the rows depend on besides the entries: the current binding, readiness,
    // whether actions are allowed and the language. If "b1" is current and ready with actions
    // allowed, "b1+a" follows the catalog part; when an action starts and canAct() turns false it
    // becomes "b1+b", and the rows are made again with their select buttons disabled.
    const QString key = catalogKey(state.catalog()) + current + QChar(state.ready() ? u'+' : u'-')
                      + QChar(state.canAct() ? u'a' : u'b') + fullDesktopText(QStringLiteral("当前环境"));
    if (key == shownCatalog_)
        return;
    shownCatalog_ = key;
    // takeAt() only detaches an item, so the widget and the item are each deleted here. It returns
    // null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = catalogRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QuantWorkbenchPalette palette = QuantWorkbenchPalette::of(this);
    for (const QuantEnvironmentCatalogEntry &entry : state.catalog()) {
        auto *row = new CatalogRow(catalogBody_);
        row->setObjectName(QStringLiteral("environment-row-") + entry.bindingId);
        QLabel *first = pageLabel(row, 12, 600);
        first->setText(entry.pythonVersion + QStringLiteral(" · SDK ") + entry.shortCommit());
        QLabel *second = pageLabel(row);
        second->setObjectName(QStringLiteral("environment-row-state"));
        // The current binding outranks the default mark: an entry that is both reads "当前环境" when
        // ready and "当前绑定 · 待校验" when not. Only other entries are told apart by isDefault.
        const QString mark = entry.bindingId == current
                                 ? (state.ready() ? QStringLiteral("当前环境") : QStringLiteral("当前绑定 · 待校验"))
                                 : (entry.isDefault ? QStringLiteral("客户端默认环境") : QStringLiteral("随客户端提供"));
        second->setText(entry.platform + QStringLiteral(" · ") + fullDesktopText(mark));
        setEnvironmentStyle(second, QStringLiteral("color: %1;").arg(cssColour(palette.muted)));
        row->texts->addWidget(first);
        row->texts->addWidget(second);
        QPushButton *details = quantWorkbenchButton(QStringLiteral("详情"), QStringLiteral("outlined"), row);
        details->setObjectName(QStringLiteral("environment-details-") + entry.bindingId);
        // The entry is captured by value, so the click does not depend on the catalog list this
        // loop is walking over.
        connect(details, &QPushButton::clicked, this, [this, entry] { showDetails(entry); });
        QPushButton *use = quantWorkbenchButton(QStringLiteral("校验并使用"), QStringLiteral("outlined"), row);
        use->setObjectName(QStringLiteral("environment-select-") + entry.bindingId);
        use->setEnabled(state.canAct());
        connect(use, &QPushButton::clicked, this, [this, entry] { confirmSelect(entry); });
        row->buttons->addWidget(details);
        row->buttons->addWidget(use);
        catalogRows_->addWidget(row);
    }
}

// Gathers the saved strategies and, in the same pass, the binding of the selected one. Without a
// service the list is empty, which removes the picker and hides the binding detail.
void QuantEnvironmentSettings::refreshStrategies()
{
    const QuantEnvironmentSettingsState &state = *state_;
    const std::shared_ptr<QuantApplicationService> service = state.service();
    QList<std::pair<QString, QString>> strategies;
    JsonValue binding;
    bool shown = false;
    if (service) {
        for (const JsonValue &item : service->strategies()) {
            const JsonObject &strategy = item.asObject();
            const QString id = strategy.value(u"id").toString();
            strategies.append({id, strategy.value(u"name").toString()});
            // If the selected strategy is no longer in the list, no item matches, shown stays
            // false and the binding row is hidden.
            if (state.selectedStrategyId() == id) {
                shown = true;
                binding = strategy.value(u"binding_id");
            }
        }
    }
    noStrategies_->setVisible(strategies.isEmpty());
    // The second test covers a picker that was deleted while the remembered list still matches.
    // With no strategies it also lets this branch run on each call, where it deletes null and
    // makes nothing.
    if (strategies != shownStrategies_ || !strategy_) {
        shownStrategies_ = strategies;
        delete strategy_;
        strategy_ = nullptr;
        if (!strategies.isEmpty()) {
            QuantEnvironmentSettingsState *target = state_.get();
            strategy_ = new QuantWorkbenchSelect({.label = QStringLiteral("选择已保存的 Python 策略"),
                                                  .value = state.selectedStrategyId(),
                                                  .options = strategies,
                                                  .onChanged = [target](const QString &id) { target->chooseStrategy(id); },
                                                  .key = QStringLiteral("environment-strategy")});
            strategySlot_->addWidget(strategy_);
        }
    }
    if (strategy_) {
        // A kept picker has to follow a selection made in the state, and it is locked while the
        // state is busy.
        strategy_->setValue(state.selectedStrategyId());
        strategy_->setEnabled(!state.busy());
    }
    bindingDetail_->setVisible(shown);
    // A binding that is missing or not a string reads as not yet bound.
    bindingValue_->setText(binding.isString() ? binding.asString() : fullDesktopText(QStringLiteral("尚未绑定")));
}

// Lists the entry's fields in a dialog that has only a close button. The values are read once at
// the click and do not follow later changes of the state.
void QuantEnvironmentSettings::showDetails(const QuantEnvironmentCatalogEntry &entry)
{
    const std::shared_ptr<QuantApplicationService> service = state_->service();
    const std::optional<JsonObject> environment = service ? service->environment() : std::nullopt;
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("environment-details-body"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QList<std::pair<QString, QString>> rows{{QStringLiteral("Python"), entry.pythonVersion},
                                            {QStringLiteral("平台"), entry.platform},
                                            {QStringLiteral("SDK 修订"), entry.sdkCommitHash},
                                            {QStringLiteral("环境标识"), entry.bindingId}};
    // The paths belong to the service's current environment and are not part of a catalog entry.
    // The dialog therefore has six rows for the current environment and four for any other.
    if (environment && environment->value(u"binding_id").toString() == entry.bindingId) {
        rows.append({QStringLiteral("Python 路径"), environment->value(u"python").toString()});
        rows.append({QStringLiteral("SDK 路径"), environment->value(u"sdk_root").toString()});
    }
    for (const auto &[label, value] : rows) {
        QLabel *shown = nullptr;
        column->addWidget(detail(label, &shown, body));
        shown->setText(value);
    }
    FullDesktopDialogOptions options;
    options.cancelLabel = std::nullopt;
    options.maxWidth = 650;
    options.confirmButtonKey = QStringLiteral("environment-details-close");
    std::function<bool()> close = [] { return true; };
    // The small coroutine turns the dialog's task into one without a result, dropping the answer.
    // It takes the task as a parameter, which lives in the coroutine's frame; a capture would be
    // gone with the temporary lambda at the end of this statement.
    startDetached(
        [](QCoro::Task<std::optional<bool>> dialog) -> QCoro::Task<void> { co_await std::move(dialog); }(
            showFullDesktopDialog<bool>(this, QStringLiteral("SDK 环境详情"), new QuantWorkbenchScope(body),
                                        QStringLiteral("关闭"), std::move(close), options)),
        QStringLiteral("the environment details"));
}

// Asks before switching. The question runs detached, so this method returns while the dialog is
// still open, and the selection follows only from a confirmed answer.
void QuantEnvironmentSettings::confirmSelect(const QuantEnvironmentCatalogEntry &entry)
{
    // Without a service there is nothing to switch, so the question is not asked at all.
    if (!state_->service())
        return;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *name = pageLabel(body, 12, 600);
    // The first 12 characters of the commit hash are enough to recognise it here; showDetails()
    // gives it in full.
    name->setText(entry.pythonVersion + QStringLiteral(" · SDK ") + entry.sdkCommitHash.left(12));
    QLabel *note = pageLabel(body);
    note->setText(fullDesktopText(QStringLiteral("校验通过后设为当前环境。已保存策略保留各自的环境绑定，不会自动改绑。")));
    column->addWidget(name);
    column->addWidget(note);
    FullDesktopDialogOptions options;
    options.confirmButtonKey = QStringLiteral("environment-select-confirm");
    std::function<bool()> confirm = [] { return true; };
    QCoro::Task<std::optional<bool>> asking = showFullDesktopDialog<bool>(
        this, QStringLiteral("切换运行环境"), new QuantWorkbenchScope(body), QStringLiteral("校验并使用"), std::move(confirm),
        options);
    // Everything needed after the wait is passed as a parameter and so kept in the coroutine's
    // frame, with the binding id copied because the entry reference may be dead by then.
    startDetached(
        [](QCoro::Task<std::optional<bool>> dialog, QPointer<QuantEnvironmentSettings> self, AliveToken::Watch alive,
           QString bindingId) -> QCoro::Task<void> {
            const std::optional<bool> confirmed = co_await std::move(dialog);
            // Checked after the wait, since the page can be closed while the dialog is open. An
            // empty answer ends it as well, and the page is not touched before all three tests
            // have passed.
            if (!confirmed || alive.expired() || !self)
                co_return;
            // The state is looked up only now, so if startOver() ran in the meantime, the
            // selection goes to the new state.
            co_await self->state().select(bindingId);
        }(std::move(asking), QPointer<QuantEnvironmentSettings>(this), alive_.watch(), entry.bindingId),
        QStringLiteral("an environment switch"));
}

} // namespace tavrin
