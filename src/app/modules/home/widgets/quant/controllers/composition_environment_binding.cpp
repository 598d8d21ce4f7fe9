/*
 * Runs the binding as one coroutine: make sure an environment is verified, ask if another is
 * already bound, write the binding, then save. Control can return to the caller at each co_await,
 * so the liveness watch is tested after the selection and after the question. Nothing is written
 * to the document before both tests have passed.
 */
#include "app/modules/home/widgets/quant/controllers/composition_environment_binding.h"

#include "app/modules/home/widgets/quant/controllers/quant_composition_editor_controller.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {

namespace {

const QString kBindingId = QStringLiteral("binding_id");
const QString kSdkCommit = QStringLiteral("sdk_commit");
const QString kPythonVersion = QStringLiteral("python_version");

CompositionEditorPrompts::Question replacementQuestion(const JsonObject &bound, const JsonObject &environment)
{
    CompositionEditorPrompts::Question question;
    question.title = QStringLiteral("更换项目运行环境");
    question.body = bound.value(kPythonVersion).toString() + QStringLiteral(" → ")
                    + environment.value(kPythonVersion).toString() + QStringLiteral("\nSDK ")
                    + environment.value(kSdkCommit).toString();
    question.confirmLabel = QStringLiteral("绑定新环境");
    question.confirmKey = QStringLiteral("composition-confirm-rebind");
    return question;
}

} // namespace

QCoro::Task<bool> bindCompositionEnvironment(QuantCompositionEditorController &editor)
{
    // The editor may be gone after any wait: what the binding needs is
    // held here, and the editor is read only while it is alive.
    const AliveToken::Watch alive = editor.watch();
    // The shared pointer and the copied save callback stay valid through the waits by themselves.
    // The document and prompts are plain pointers, so they may be used only after the watch has
    // been tested.
    const std::shared_ptr<QuantApplicationService> service = editor.options().service;
    VisualStrategyDocument *document = &editor.document();
    CompositionEditorPrompts *prompts = &editor.prompts();
    const std::function<QCoro::Task<void>()> save = editor.options().onSave;
    if (!service)
        throw StateError(QStringLiteral("量化服务未连接"));
    if (!service->environmentVerified()) {
        QCoro::Task<void> selecting = service->selectBundledEnvironment(std::nullopt);
        co_await std::move(selecting);
    }
    if (alive.expired())
        co_return false;
    const std::optional<JsonObject> environment = service->environment();
    // Verification is read again because a selection can finish without leaving a verified
    // environment.
    if (!service->environmentVerified() || !environment)
        throw StateError(QStringLiteral("运行环境未通过校验，请到环境与设置重新校验"));
    // A draft with no binding, or one with the same binding_id, goes on without a question, so
    // binding the same environment again just rewrites the entry and saves.
    if (const std::optional<JsonObject> &bound = document->pythonEnvironment();
        bound && bound->value(kBindingId) != environment->value(kBindingId)) {
        QCoro::Task<bool> asking = prompts->confirm(replacementQuestion(*bound, *environment));
        const bool confirmed = co_await std::move(asking);
        if (!confirmed || alive.expired())
            co_return false;
    }
    // A draft whose manifest is missing or unreadable is not bound.
    (void)document->pythonProject();
    JsonObject binding;
    // Just these three entries are copied; anything else the service reports about its environment
    // stays out of the document.
    for (const QString &key : {kBindingId, kSdkCommit, kPythonVersion})
        binding.insert(key, environment->value(key));
    document->bindPythonEnvironment(binding);
    // The document is bound before the save starts, so the save can include the new binding. If it
    // throws, the error reaches the caller and nothing here undoes the binding.
    QCoro::Task<void> saving = save();
    co_await std::move(saving);
    co_return true;
}

} // namespace tavrin
