// The environment screens against the signed-in account's real quant host
// with the bundle's built-in runtime over the machine's python3, the local
// back end's SDK release feed and the scripted folder picker, on virtual
// time: the banner sets the environment up in one click and hides, the
// page reads it ready, verifies a built-in environment again, binds a
// strategy, exports the SDK and checks the releases.
#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/code_editor/quant_strategy_code_editor.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_runtime.h"
#include "app/quant/presentation/environment/quant_environment_bar.h"
#include "app/quant/presentation/environment/quant_environment_dialog.h"
#include "app/quant/presentation/environment/quant_environment_settings.h"
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/quant/presentation/environment/quant_hosted_workbench.h"

#include <Qsci/qsciscintilla.h>
#include "app/quant/presentation/quant_flow_fixture.h"
#include "app/routes/route_result.h"
#include "app/utils/async/detached_task.h"
#include "backend/endpoints/sdk_release_feed_endpoints.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Adds to the flow fixture what the environment tests share: the built-in runtime's folder, access
// to the application service behind the host, a page configuration and helpers to show views and
// start a run.
class QuantEnvironmentFlowTest : public test::QuantFlowFixture {
protected:
    std::optional<QString> runtimeDirectory() const override { return bundleRuntime(); }
    // The runtime is taken from the build folder, so the bundle must have been built before these
    // tests run.
    static QString bundleRuntime() { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }

    std::shared_ptr<QuantApplicationService> service() const
    {
        // The fixture knows the host only by a more general type. The cast must succeed, as its
        // result is used without a check.
        return std::dynamic_pointer_cast<QuantApplicationHost>(host)->applicationService();
    }

    // Without a runtime folder the page still opens, but its catalog read fails; the catalog error
    // test depends on this. The release check gets the local back end's origin and the feed's web
    // host.
    QuantEnvironmentSettingsState::Config pageConfig(std::optional<QString> runtime) const
    {
        return {.readCatalog = &QuantEnvironmentCatalogEntry::read,
                .runtimeDirectory = std::move(runtime),
                .releaseHosts = {backend.origin(), SdkReleaseFeedEndpoints::webHost()},
                .bootstrap = host};
    }

    // Shows a view in a window of its own, which the fixture deletes.
    template <typename T>
    T *shown(T *view, QSize size = {1280, 800})
    {
        // The window is kept in the fixture's member, which dialogs also use as their parent. The
        // stretch below the view takes up spare height, so the view stays at the top.
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->addWidget(view);
        column->addStretch(1);
        window->resize(size);
        window->show();
        return view;
    }

    // A missing label gives an empty text instead of a crash, so waits can poll a label that is
    // not there yet.
    QString text(const QString &name) const
    {
        const auto *label = named<QLabel>(name);
        return label ? label->text() : QString();
    }

    // Sets the form's strategy environment up, as the banner's "一键配置"
    // above the panel does, and starts it until its run is RUNNING.
    ::testing::AssertionResult startUntilRunning(QuantHostedPanel &panel, QuantApplicationService &held)
    {
        // The environment is prepared to the end before the click, because the start needs one for
        // this strategy. The caller must have a current strategy in the panel.
        test::runTask(held.prepareStrategyEnvironment(panel.state().currentStrategyId()));
        if (!click(u"hosted-start"_s))
            return ::testing::AssertionFailure() << "no start button";
        // The list is checked for being empty first, as the run appears some time after the click.
        // If it never reaches RUNNING, the panel's own error becomes the failure message.
        if (!frameUntil([&] {
                const auto runs = held.runs();
                return !runs.isEmpty() && runs.at(0).asObject().value(u"state"_s) == JsonValue("RUNNING");
            }))
            return ::testing::AssertionFailure() << panel.state().view().error.value_or(QString()).toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(QuantEnvironmentFlowTest, TheBannerSetsUpInOneClickAndThePageWorksOnTheReadyEnvironment)
{
    const std::shared_ptr<QuantApplicationService> held = service();
    ASSERT_NE(held, nullptr);
    QuantStrategyDraft draft;
    draft.className = u"UserStrategy"_s;
    draft.instrumentId = u"TEST"_s;
    draft.name = u"托管运行示例"_s;
    draft.source = u"from tavrin_trader.hosted import Strategy\nclass UserStrategy(Strategy):\n    pass\n"_s;
    draft.timeframe = u"1m"_s;
    // Saved before the views are made. It is the strategy that is chosen for the binding further
    // down and read back at index 0.
    const QString strategyId = held->saveStrategy(draft);

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The banner and the page are given the same host, so a set-up started in one has to show in
    // the other without a direct link between them.
    auto *banner = new QuantEnvironmentBar({.hideWhenReady = true, .bootstrap = host});
    auto *settings = new QuantEnvironmentSettings(pageConfig(bundleRuntime()));
    column->addWidget(banner);
    column->addWidget(settings, 1);
    shown(page, {1280, 1400});
    EXPECT_EQ(text(u"quant-environment-status"_s), fullDesktopText(u"运行环境尚未就绪 · 点击一键配置"_s));
    EXPECT_EQ(text(u"environment-status"_s), fullDesktopText(u"尚未配置"_s));
    // Without a selected environment there is no SDK to export, so the button starts disabled.
    EXPECT_FALSE(settings->button(u"export-sdk"_s)->isEnabled());

    // "一键配置" probes python3; the banner hides.
    ASSERT_TRUE(click(u"quant-environment-setup"_s));
    ASSERT_TRUE(frameUntil([&] { return banner->isHidden(); }));
    EXPECT_TRUE(held->environmentVerified());
    const JsonObject environment = *held->environment();
    // The banner can hide before the page has read its catalog, and the rows looked up below exist
    // only after that read.
    ASSERT_TRUE(frameUntil([&] { return !settings->state().catalogLoading(); }));
    EXPECT_EQ(text(u"environment-status"_s), fullDesktopText(u"环境已就绪"_s));
    EXPECT_EQ(text(u"environment-sdk-commit"_s), environment.value(u"sdk_commit"_s).toString());
    const QString binding = environment.value(u"binding_id"_s).toString();
    // Row and button names end in the binding id, so the id the service reports leads to the
    // matching row.
    const auto *row = named<QWidget>(u"environment-row-"_s + binding);
    ASSERT_NE(row, nullptr);
    const auto *rowState = row->findChild<QLabel *>(u"environment-row-state"_s);
    EXPECT_TRUE(rowState->text().endsWith(u" · "_s + fullDesktopText(u"当前环境"_s))) << rowState->text().toStdString();

    // The details show the paths of the selected environment.
    ASSERT_TRUE(click(u"environment-details-"_s + binding));
    // The details open in a dialog over several frames. Its labels are collected afresh once the
    // body exists.
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"environment-details-body"_s) != nullptr; }));
    QStringList details;
    for (const QLabel *label : named<QWidget>(u"environment-details-body"_s)->findChildren<QLabel *>())
        details << label->text();
    EXPECT_TRUE(details.contains(environment.value(u"python"_s).toString()));
    EXPECT_TRUE(details.contains(environment.value(u"sdk_root"_s).toString()));
    ASSERT_TRUE(click(u"environment-details-close"_s));

    // "校验并使用" asks, then verifies again.
    ASSERT_TRUE(click(u"environment-select-"_s + binding));
    // The first click only asks; the verification starts with this confirmation.
    ASSERT_TRUE(click(u"environment-select-confirm"_s));
    ASSERT_TRUE(frameUntil([&] { return settings->message()->text() == fullDesktopText(u"运行环境已校验并保存"_s); }));
    EXPECT_TRUE(held->environmentVerified());

    // "配置此策略环境" binds the chosen strategy.
    settings->state().chooseStrategy(strategyId);
    ASSERT_TRUE(click(u"environment-bind"_s));
    ASSERT_TRUE(frameUntil([&] { return text(u"environment-binding-id"_s) == binding; }));
    // The label alone could be right while nothing was stored, so the strategy record in the
    // service is checked as well.
    EXPECT_EQ(test::at(JsonValue(held->strategies()), u"0.binding_id"_s), JsonValue(binding));

    // The export into a picked folder, importable in an isolated python3;
    // a second one is refused.
    QTemporaryDir target;
    // The answer is queued before the click, because the click is what makes the page ask for a
    // folder.
    picker->answers.push_back(target.path());
    ASSERT_TRUE(click(u"environment-export-sdk"_s));
    // The export folder is named after the first 12 characters of the commit, so the same SDK
    // always lands under the same name in a given target.
    const QString exported = target.path() + u"/tavrin-trader-sdk-"_s + environment.value(u"sdk_commit"_s).toString().left(12);
    ASSERT_TRUE(frameUntil([&] { return settings->message()->text() == fullDesktopText(u"SDK 已导出："_s) + exported; }))
        << settings->message()->text().toStdString();
    EXPECT_TRUE(QFile::exists(exported + u"/tavrin-sdk-export.json"_s));
    QProcess python;
    // With -I Python ignores its environment variables and leaves out the working directory, so
    // neither can supply the module in place of the export. -B keeps it from writing bytecode
    // files into the exported folder.
    python.start(u"/usr/bin/python3"_s, {u"-I"_s, u"-B"_s, u"-c"_s,
                                        u"import sys; sys.path.insert(0, sys.argv[1]); import tavrin_trader.hosted"_s,
                                        exported + u"/src"_s});
    // Waits up to 30 seconds; a Python that could not be started also fails here, before the exit
    // code is read.
    ASSERT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The same target and commit lead to the same folder name, which exists by now. The export
    // must stop there and leave the folder alone.
    picker->answers.push_back(target.path());
    ASSERT_TRUE(click(u"environment-export-sdk"_s));
    ASSERT_TRUE(frameUntil([&] {
        return settings->message()->text() == u"Bad state: The target SDK folder already exists; choose another location"_s;
    })) << settings->message()->text().toStdString();

    // The release check asks the local back end's feed.
    ASSERT_TRUE(click(u"environment-releases"_s));
    // Only the version at the start is fixed; what follows the separator is left open.
    ASSERT_TRUE(frameUntil([&] { return text(u"environment-release-text"_s).startsWith(u"SDK 1.0.0 · "_s); }))
        << text(u"environment-release-text"_s).toStdString();
    EXPECT_TRUE(named<QLabel>(u"environment-release-checked"_s) != nullptr);
}

TEST_F(QuantEnvironmentFlowTest, ALanguageChangeShowsThePageInTheNewLanguage)
{
    // The locale is shared by the process, so the one in use is kept and put back at the end for
    // the tests that follow.
    const AppLocale before = TranslationLocale::current().value_or(TranslationLocale::fallback());
    TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
    auto *settings = shown(new QuantEnvironmentSettings(pageConfig(bundleRuntime())));
    settle();
    const auto headings = [&] {
        // The labels are looked up again on each call, so the list stays right even if the page
        // replaces its labels on a language change.
        QStringList texts;
        for (const QLabel *label : settings->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    };
    EXPECT_TRUE(headings().contains(u"已安装环境"_s));
    TranslationLocale::apply(AppLocale(u"ja"_s, u"JP"_s));
    QEvent change(QEvent::LanguageChange);
    // sendEvent returns after the page has handled the event, so the new texts can be read on the
    // next line without waiting for a frame.
    QCoreApplication::sendEvent(settings, &change);
    const QStringList shownTexts = headings();
    EXPECT_FALSE(shownTexts.contains(u"已安装环境"_s));
    EXPECT_TRUE(shownTexts.contains(desktopTextForLanguage(u"已安装环境"_s, u"ja"_s)));
    // This text comes from the environment's status, not from a fixed heading, and has to follow
    // the language too.
    EXPECT_TRUE(shownTexts.contains(desktopTextForLanguage(u"尚未配置"_s, u"ja"_s)));
    TranslationLocale::apply(before);
}

// The development panel made in one language follows a change to another:
// its tabs and its code editor's toolbar.
TEST_F(QuantEnvironmentFlowTest, TheDevelopmentPanelShowsItsTabsAndCodeToolbarInTheNewLanguage)
{
    const AppLocale before = TranslationLocale::current().value_or(TranslationLocale::fallback());
    TranslationLocale::apply(AppLocale(u"zh"_s, u"CN"_s));
    QTemporaryDir code;
    // Filled by the factory passed to the workbench, which refers to this variable. It is usable
    // only after the preview tab has been opened.
    QuantStrategyCodeEditor *editor = nullptr;
    auto *workbench = shown(new QuantHostedWorkbench({}, host, [&] {
        return editor = new QuantStrategyCodeEditor({.definition = std::nullopt, .folder = code.path()});
    }), {1280, 900});
    ASSERT_TRUE(click(u"hosted-tab-preview"_s));
    ASSERT_NE(editor, nullptr);
    // The editor restores its content after it is created, so the toolbar is read only when that
    // has finished.
    ASSERT_TRUE(frameUntil([&] { return editor->isVisible() && !editor->restoring(); }));
    const auto toolbarTexts = [&] {
        QStringList texts;
        // Hidden labels are left out, because the check is about what the user sees in the
        // toolbar.
        for (const QLabel *label : editor->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        return texts;
    };
    EXPECT_TRUE(toolbarTexts().contains(u"字号"_s));

    TranslationLocale::apply(AppLocale(u"ja"_s, u"JP"_s));
    QEvent change(QEvent::LanguageChange);
    for (QWidget *view : QList<QWidget *>{workbench, editor})
        QCoreApplication::sendEvent(view, &change);
    EXPECT_EQ(named<QAbstractButton>(u"hosted-tab-python"_s)->text(), desktopTextForLanguage(u"托管 Python"_s, u"ja"_s));
    EXPECT_EQ(named<QAbstractButton>(u"hosted-tab-preview"_s)->text(), desktopTextForLanguage(u"可视化预览"_s, u"ja"_s));
    // The tab texts are read straight after the event, while the toolbar is given some frames to
    // show its new labels. The old label must then be gone, not just joined by the new one.
    EXPECT_TRUE(frameUntil([&] { return toolbarTexts().contains(desktopTextForLanguage(u"字号"_s, u"ja"_s)); }))
        << toolbarTexts().join(u", "_s).toStdString();
    EXPECT_FALSE(toolbarTexts().contains(u"字号"_s));
    TranslationLocale::apply(before);
}

TEST_F(QuantEnvironmentFlowTest, ACatalogErrorAndTheSetUpDialogsBar)
{
    // No runtime folder is given, so the catalog read ends in an error; loading must still end, or
    // the wait below would time out.
    auto *settings = shown(new QuantEnvironmentSettings(pageConfig(std::nullopt)));
    ASSERT_TRUE(frameUntil([&] { return !settings->state().catalogLoading(); }));
    // The service's failure reads in the interface language, its prefix kept.
    EXPECT_EQ(text(u"environment-catalog-error"_s), u"Bad state: This application provides no built-in Python environment"_s);

    // The set-up's dialog shows the bar, also while all is well.
    startDetached(showQuantEnvironmentDialog(window, service()), u"the environment dialog"_s);
    // The dialog's task runs detached because it stays open until it is closed below; waiting for
    // it here would block the test.
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"replay-environment-dialog"_s) != nullptr; }));
    EXPECT_EQ(text(u"quant-environment-status"_s), fullDesktopText(u"运行环境尚未就绪 · 点击一键配置"_s));
    ASSERT_TRUE(click(u"replay-environment-close"_s));
}

TEST_F(QuantEnvironmentFlowTest, AHostedExampleRunsShowsItsLogsStopsAndReadsItsJournal)
{
    const std::shared_ptr<QuantApplicationService> held = service();
    auto *workbench = shown(new QuantHostedWorkbench({}, host), {1280, 1600});
    QuantHostedPanel *panel = workbench->panel();
    // The host starts without runs, so the run at index 0 further down is the one this test
    // starts.
    EXPECT_EQ(panel->state().view().runs.size(), 0);
    ASSERT_TRUE(click(u"hosted-example"_s));
    // The example has to be the current strategy before the start, since the environment is
    // prepared for that strategy's id.
    ASSERT_TRUE(frameUntil([&] { return panel->state().currentStrategyId().has_value(); }));
    // The visual preview shows the form's source.
    ASSERT_TRUE(click(u"hosted-tab-preview"_s));
    // The form's source begins with this comment line, which shows that the preview follows the
    // form and not a saved file.
    EXPECT_TRUE(workbench->preview()->text().startsWith(u"# 内置托管运行示例"_s));
    ASSERT_TRUE(click(u"hosted-tab-python"_s));
    ASSERT_TRUE(startUntilRunning(*panel, *held));
    EXPECT_TRUE(frameUntil([&] { return panel->status()->text().contains(u"RUNNING"_s); }));

    ASSERT_TRUE(click(u"hosted-stop"_s));
    // Both conditions are needed: a run can be STOPPED while its cleanup is still unconfirmed.
    ASSERT_TRUE(frameUntil([&] {
        const JsonObject run = held->runs().at(0).asObject();
        return run.value(u"state"_s) == JsonValue("STOPPED") && run.value(u"cleanup_confirmed"_s).toBool();
    }));
    // The retry button belongs to an unconfirmed cleanup, so it has to disappear once the cleanup
    // is confirmed.
    ASSERT_TRUE(frameUntil([&] { return named<QWidget>(u"hosted-retry-cleanup"_s) == nullptr; }));
    // The worker starts the strategy at its first callback, which for a run
    // without market data is the stop: both logs arrive with the preview.
    ASSERT_TRUE(frameUntil([&] {
        // The output is read anew on each frame until it holds both lines. The bar count is 0
        // because this run has no market data.
        const QString output = panel->output()->toPlainText();
        return output.contains(u"示例已启动：你好，量化"_s) && output.contains(u"示例已停止；收到 K 线数量：0"_s);
    })) << panel->output()->toPlainText().toStdString();
    EXPECT_EQ(named<QWidget>(u"hosted-stop"_s), nullptr);

    ASSERT_TRUE(click(u"hosted-records"_s));
    // The records open after the click with some delay, so the text field is waited for and
    // checked for null before use.
    auto *records = waitFor<QPlainTextEdit>(u"hosted-records-text"_s);
    ASSERT_NE(records, nullptr);
    EXPECT_FALSE(records->toPlainText().isEmpty());
    ASSERT_TRUE(click(u"hosted-records-close"_s));

    // Parameters that are no JSON object never reach the service.
    const qsizetype saved = held->strategies().size();
    // "[1]" is valid JSON but an array, so it gets past a mere syntax check and fails on the
    // demand for an object.
    panel->state().form().parameters = u"[1]"_s;
    test::runTask(panel->state().saveOnly());
    EXPECT_EQ(panel->state().view().error, u"FormatException: 参数必须是 JSON 对象；小数使用十进制字符串"_s);
    // An unchanged count shows that the save stopped before a strategy was added.
    EXPECT_EQ(held->strategies().size(), saved);
}

// One form action runs at a time, and resource actions run per run beside
// it: while a form action waits, the form's buttons are disabled and a
// running run can still be stopped and cleaned up.
TEST_F(QuantEnvironmentFlowTest, WhileAFormActionWaitsTheFormIsDisabledButARunsResourceButtonsWork)
{
    const std::shared_ptr<QuantApplicationService> held = service();
    auto *workbench = shown(new QuantHostedWorkbench({}, host), {1280, 1600});
    QuantHostedPanel *panel = workbench->panel();
    ASSERT_TRUE(click(u"hosted-example"_s));
    ASSERT_TRUE(frameUntil([&] { return panel->state().currentStrategyId().has_value(); }));
    ASSERT_TRUE(startUntilRunning(*panel, *held));
    // The run can be RUNNING in the service before the panel has drawn its button, so the button
    // is looked up again on each frame until it is visible.
    ASSERT_TRUE(frameUntil([&] {
        const auto *stop = named<QPushButton>(u"hosted-stop"_s);
        return stop && stop->isVisible();
    }));

    // A form action held open until the test lets it go.
    RouteResult gate;
    bool ran = false;
    // The gate is captured by value, and completing the test's own copy still releases this one.
    // The flag is captured by reference, so the test has to wait for the action before it returns.
    startDetached(panel->state().act([gate, &ran]() -> QCoro::Task<void> {
                      co_await gate;
                      ran = true;
                  }),
                  u"the held form action"_s);
    // The detached action must have taken hold first; otherwise the buttons could be checked while
    // the form is still free.
    ASSERT_TRUE(frameUntil([&] { return panel->state().busy(); }));
    for (const QString &key : {u"hosted-example"_s, u"hosted-new"_s, u"hosted-save"_s, u"hosted-start"_s})
        EXPECT_TRUE(frameUntil([&] { return !named<QPushButton>(key)->isEnabled(); })) << key.toStdString();
    // Stopping belongs to the run and not to the form, so the button stays enabled while the form
    // is busy.
    EXPECT_TRUE(named<QPushButton>(u"hosted-stop"_s)->isEnabled());

    ASSERT_TRUE(click(u"hosted-stop"_s));
    ASSERT_TRUE(frameUntil([&] {
        const JsonObject run = held->runs().at(0).asObject();
        return run.value(u"state"_s) == JsonValue("STOPPED") && run.value(u"cleanup_confirmed"_s).toBool();
    }));
    // The stop and the cleanup are complete while the form action still waits at its gate, so
    // neither had to queue behind it.
    EXPECT_TRUE(panel->state().busy());
    EXPECT_FALSE(ran);

    gate.complete(true);
    // The flag is set inside the action and the busy mark is cleared after it, so both are awaited
    // together.
    ASSERT_TRUE(frameUntil([&] { return ran && !panel->state().busy(); }));
    // Enabling may need another frame after the state is free, so the button is polled here too.
    EXPECT_TRUE(frameUntil([&] { return named<QPushButton>(u"hosted-start"_s)->isEnabled(); }));
}

} // namespace
} // namespace tavrin
