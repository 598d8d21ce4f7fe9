/*
 * Runs the binding of a Python draft to its runtime environment against a real quant service, and
 * checks what the draft stores, how often it is saved and what the user is asked. The fixture
 * builds service, document and editor as one set, and a test may build a new set midway. The tests
 * call bindCompositionEnvironment on the editor, let runTask drive the coroutine to its end, then
 * read the service, the document, the scripted prompts and the save counter. Prompts and counter
 * outlive a rebuild, so a test that counts per round has to reset them itself.
 */
#include "app/modules/home/widgets/quant/controllers/composition_editor_fixture.h"
#include "app/modules/home/widgets/quant/controllers/composition_environment_binding.h"

#include "app/modules/home/workbench/strategy/project/python_strategy_project.h"
#include "app/quant/adapters/run/quant_python_program.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/adapters/service/quant_bundled_environment.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/utils/errors/exceptions.h"

#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::runTask;

// A Python draft in the editor of a quant service on a temporary folder
// whose environments are the built-in runtime of this build, probed for real.
class CompositionEnvironmentBinding : public ::testing::Test {
protected:
    void SetUp() override { open(std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime()))); }
    void TearDown() override { runTask(service->shutdown()); }

    static QString runtime() { return test::buildPath(u"bundle/Resources/quant_runtime"_s); }

    // Replaces service, document and editor together, so a draft is not carried over to another
    // service. The old service is shut down to its end before it is let go. A null argument gives
    // a service without environment operations, which the last test uses to provoke a refusal.
    void open(std::shared_ptr<QuantEnvironmentOperations> environments)
    {
        if (service)
            runTask(service->shutdown());
        // The counter gives each service its own subfolder, host-1, then host-2, so a new one does
        // not start on what its predecessor left on disk.
        service = QuantApplicationService::create(folder.filePath(u"host-"_s + QString::number(++opened)),
                                                  {.assets = quantHostAssets(),
                                                   .runtime = createQuantPythonRuntime(),
                                                   .environments = std::move(environments)});
        document = std::make_unique<VisualStrategyDocument>();
        document->createPythonProject();
        QuantCompositionEditorController::Options options;
        options.document = document.get();
        options.stage = u"代码"_s;
        options.service = service;
        // The save finishes at once and just counts, so the counter shows whether a binding got as
        // far as saving.
        options.onSave = [this]() -> QCoro::Task<void> {
            ++saves;
            co_return;
        };
        editor = std::make_unique<QuantCompositionEditorController>(std::move(options), prompts);
    }

    // The three members a draft keeps of an environment record.
    static JsonObject bindingOf(const JsonObject &environment)
    {
        JsonObject binding;
        for (const QString &key : {u"binding_id"_s, u"sdk_commit"_s, u"python_version"_s})
            binding.insert(key, environment.value(key));
        return binding;
    }

    // Gives the text of the exception that ends the binding, or nullopt if none is thrown. The
    // bool result is dropped, so a binding that ends with false also gives nullopt.
    std::optional<QString> failureOf(QCoro::Task<bool> binding)
    {
        try {
            runTask(std::move(binding));
        } catch (const std::exception &error) {
            return exceptionText(error);
        }
        return std::nullopt;
    }

    test::SourceLanguage language;
    QTemporaryDir folder;
    std::shared_ptr<QuantApplicationService> service;
    std::unique_ptr<VisualStrategyDocument> document;
    test::ScriptedPrompts prompts;
    // Declared after the service, document and prompts it was given, so it is destroyed before
    // them.
    std::unique_ptr<QuantCompositionEditorController> editor;
    int saves = 0;
    int opened = 0;
};

TEST_F(CompositionEnvironmentBinding, AnUnverifiedServiceSelectsTheBuiltInEnvironmentThenBindsAndSaves)
{
    ASSERT_FALSE(service->environmentVerified());
    EXPECT_TRUE(runTask(bindCompositionEnvironment(*editor)));
    ASSERT_TRUE(service->environmentVerified());
    const JsonObject environment = *service->environment();
    EXPECT_TRUE(environment.value(u"binding_id"_s).toString().startsWith(u"bundle:"_s));
    EXPECT_EQ(document->pythonEnvironment(), bindingOf(environment));
    EXPECT_EQ(saves, 1);

    // Bound to the same environment: bound again without a question.
    EXPECT_TRUE(runTask(bindCompositionEnvironment(*editor)));
    EXPECT_TRUE(prompts.questions.isEmpty());
    EXPECT_EQ(saves, 2);
}

TEST_F(CompositionEnvironmentBinding, ADraftBoundElsewhereIsReboundOnlyWhenConfirmedWhileTheViewLives)
{
    // This first selection serves to learn the real record, which is the expected value for the
    // rows below although each of them opens a new service on the same runtime.
    runTask(service->selectBundledEnvironment(std::nullopt));
    const JsonObject environment = *service->environment();
    const JsonObject older{{u"binding_id"_s, "bundle:older"},
                           {u"sdk_commit"_s, "0123abcd"},
                           {u"python_version"_s, "Python 3.9.2"}};
    // The last member is the expected result of the call. The middle row answers yes and still
    // expects false: consent is worth nothing once the editor was disposed during the question.
    struct Case {
        const char *name;
        bool confirmed;
        bool closedWhileAsked;
        bool bound;
    };
    for (const Case &row : {Case{"declined", false, false, false}, Case{"closed while asked", true, true, false},
                            Case{"confirmed", true, false, true}}) {
        SCOPED_TRACE(row.name);
        open(std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime())));
        // Selecting beforehand leaves the environment verified, so the row exercises the question
        // about the older binding and not the selection.
        runTask(service->selectBundledEnvironment(std::nullopt));
        document->bindPythonEnvironment(older);
        // Both survive open(). Without the reset the second row would find two questions instead
        // of one.
        saves = 0;
        prompts.questions.clear();
        prompts.answers = {row.confirmed};
        if (row.closedWhileAsked)
            prompts.during = [this] { editor->dispose(); };
        EXPECT_EQ(runTask(bindCompositionEnvironment(*editor)), row.bound);
        ASSERT_EQ(prompts.questions.size(), 1);
        const CompositionEditorPrompts::Question &asked = prompts.questions.first();
        EXPECT_EQ(asked.title, u"更换项目运行环境"_s);
        EXPECT_EQ(asked.confirmLabel, u"绑定新环境"_s);
        EXPECT_EQ(asked.cancelLabel, u"取消"_s);
        EXPECT_EQ(asked.body, u"Python 3.9.2 → "_s + environment.value(u"python_version"_s).toString() + u"\nSDK "_s
                                  + environment.value(u"sdk_commit"_s).toString());
        EXPECT_EQ(document->pythonEnvironment(), row.bound ? bindingOf(environment) : older);
        EXPECT_EQ(saves, row.bound ? 1 : 0);
    }
}

TEST_F(CompositionEnvironmentBinding, AViewClosedDuringTheSelectionBindsNothing)
{
    // The call returns while the selection is still pending, as the next check shows, so the
    // dispose falls between its start and its end. The service completes the selection all the
    // same; the draft stays unbound and unsaved.
    QCoro::Task<bool> binding = bindCompositionEnvironment(*editor);
    ASSERT_FALSE(service->environmentVerified());
    editor->dispose();
    EXPECT_FALSE(runTask(std::move(binding)));
    EXPECT_TRUE(service->environmentVerified());
    EXPECT_FALSE(document->pythonEnvironment());
    EXPECT_EQ(saves, 0);
}

TEST_F(CompositionEnvironmentBinding, FailuresPassUnchangedAndBindNothing)
{
    // The manifest is read only once the environment is known.
    document->updateCodeFile(PythonStrategyProject::fileName, u"{"_s);
    // The manifest is now a lone brace, which cannot be parsed. The environment is verified
    // nonetheless, and the failure equals what pythonProject() reports below, so the text passes
    // through without rewording.
    const std::optional<QString> manifest = failureOf(bindCompositionEnvironment(*editor));
    ASSERT_TRUE(manifest);
    EXPECT_TRUE(service->environmentVerified());
    std::optional<QString> read;
    try {
        (void)document->pythonProject();
    } catch (const std::exception &error) {
        read = exceptionText(error);
    }
    EXPECT_EQ(manifest, read);

    // A check of the environment started elsewhere as this selection ends
    // leaves no verified environment behind it.
    open(std::make_shared<QuantProbedEnvironments>(QuantBundledRuntime(runtime())));
    // The optional limits the second selection to one start, since selecting notifies the watcher
    // again, and keeps its task so that it can be run to its end before the service is replaced.
    std::optional<QCoro::Task<JsonObject>> elsewhere;
    const Subscription watch = service->changes().subscribe([&] {
        if (!elsewhere && service->environmentVerified())
            elsewhere.emplace(service->selectEnvironment(*service->environment()));
    });
    EXPECT_EQ(failureOf(bindCompositionEnvironment(*editor)),
              u"Bad state: 运行环境未通过校验，请到环境与设置重新校验"_s);
    ASSERT_TRUE(elsewhere);
    runTask(std::move(*elsewhere));

    // The selection's own refusal.
    open(nullptr);
    EXPECT_EQ(failureOf(bindCompositionEnvironment(*editor)), u"Bad state: 当前应用未提供内置 Python 环境"_s);

    // The document is the one from the last open(), but the counter was not reset in between, so
    // the zero covers all three failures.
    EXPECT_FALSE(document->pythonEnvironment());
    EXPECT_EQ(saves, 0);
}

} // namespace
} // namespace tavrin
