/*
 * Drives the replacement of a Python draft's environment through real clicks: the bind button
 * opens a question, and its confirm button rewrites the draft's binding and runs the save
 * callback. The environment selected in the service beforehand supplies the values expected in the
 * dialog's text and later in the draft. Draft, service and save counter are locals that the editor
 * works on, so the window holding it is destroyed before the service shuts down.
 */
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"

#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::runTask;
using test::waitUntil;

// A Python draft bound to an environment that is not the quant service's,
// in the composition editor over a service on a temporary folder with the
// built-in runtime of this build: the code workspace's "绑定环境" asks in the
// desktop dialog before replacing the binding, then binds and saves.
TEST(CompositionEnvironmentBindingFlow, TheWorkspacesBindingAsksBeforeReplacingTheDraftsEnvironment)
{
    test::SourceLanguage language;
    QTemporaryDir folder;
    const std::shared_ptr<QuantApplicationService> service = QuantApplicationService::create(
        folder.filePath(u"host"_s),
        {.assets = quantHostAssets(),
         .runtime = createQuantPythonRuntime(),
         .environments = std::make_shared<QuantProbedEnvironments>(
             QuantBundledRuntime(test::buildPath(u"bundle/Resources/quant_runtime"_s)))});
    // The selection has to finish before the next line, which dereferences what environment()
    // returns without a check.
    runTask(service->selectBundledEnvironment(std::nullopt));
    const JsonObject environment = *service->environment();

    VisualStrategyDocument draft;
    draft.createPythonProject();
    // The old Python version reappears on the left of the arrow in the expected dialog text; the
    // old commit does not, as the SDK line names only the new one.
    draft.bindPythonEnvironment(JsonObject{{u"binding_id"_s, "bundle:older"},
                                           {u"sdk_commit"_s, "0123abcd"},
                                           {u"python_version"_s, "Python 3.9.2"}});
    int saves = 0;
    QuantStrategyCompositionEditor::Options options;
    options.document = &draft;
    options.stage = u"代码"_s;
    options.service = service;
    // The callback only counts, so a save here means that the editor asked for one.
    options.onSave = [&saves]() -> QCoro::Task<void> {
        ++saves;
        co_return;
    };
    auto window = std::make_unique<QWidget>();
    window->resize(1600, 1000);
    auto *column = new QVBoxLayout(window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QuantStrategyCompositionEditor(std::move(options), window.get()));
    window->show();
    QApplication::processEvents();

    auto *bind = window->findChild<QAbstractButton *>(u"source-workspace-bind"_s);
    ASSERT_NE(bind, nullptr);
    QTest::mouseClick(bind, Qt::LeftButton);
    // Looks the dialog up afresh on each call and gives null while either the route or its button
    // is absent, so it can be polled until the question appears.
    const auto confirm = [&]() -> QAbstractButton * {
        FullDesktopDialogRoute *route = FullDesktopDialogRoute::topOf(window.get());
        return route ? route->findChild<QAbstractButton *>(u"composition-confirm-rebind"_s) : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return confirm() != nullptr; }));
    const QString body = u"Python 3.9.2 → "_s + environment.value(u"python_version"_s).toString() + u"\nSDK "_s
        + environment.value(u"sdk_commit"_s).toString();
    // The labels are matched by their text, in whatever order they are found; the body must equal
    // one label's text exactly, line break included.
    bool titled = false;
    bool described = false;
    for (const QLabel *label : FullDesktopDialogRoute::topOf(window.get())->findChildren<QLabel *>()) {
        titled = titled || label->text() == u"更换项目运行环境"_s;
        described = described || label->text() == body;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(described);
    // Nothing changes while the question is open.
    EXPECT_EQ(draft.pythonEnvironment()->value(u"binding_id"_s), JsonValue(u"bundle:older"_s));
    EXPECT_EQ(saves, 0);

    QTest::mouseClick(confirm(), Qt::LeftButton);
    // The count is the signal that the confirmed work has run; the binding is compared only after
    // it, because the click alone does not show that the binding was replaced.
    ASSERT_TRUE(waitUntil([&] { return saves == 1; }));
    EXPECT_EQ(draft.pythonEnvironment()->value(u"binding_id"_s), environment.value(u"binding_id"_s));
    EXPECT_EQ(draft.pythonEnvironment()->value(u"sdk_commit"_s), environment.value(u"sdk_commit"_s));
    window.reset();
    runTask(service->shutdown());
}

} // namespace
} // namespace tavrin
