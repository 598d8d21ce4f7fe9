/*
 * Builds the function library, the function editor and the removal prompt as coroutines that wait
 * on a desktop dialog. The library list follows the composition through a subscription and starts
 * the other two dialogs from its buttons as detached tasks. Placing a function on the canvas and
 * removing one go through the controller's act, while the editor saves inside its confirm check so
 * that a refusal can be shown in place. Code that runs after a dialog has been open tests the
 * alive watch before it touches the controller again.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_function_dialogs.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/controllers/composition_function_form.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/quant/presentation/workbench/quant_workbench_input.h"
#include "app/quant/presentation/workbench/quant_workbench_select.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/containers/wrap_layout.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/theme/text_scale.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

namespace {

// Inputs x and y of type ratio with output type ratio give "x:ratio, y:ratio → ratio"; with no
// inputs the text starts at the arrow.
QString signatureText(const CompositionFunction &function)
{
    QStringList inputs;
    for (const auto &[name, type] : function.inputs)
        inputs << name + u':' + type;
    return inputs.join(QStringLiteral(", ")) + QStringLiteral(" → ") + function.outputType;
}


// The library's list, rebuilt on every notification of the composition.
class FunctionLibraryBody final : public QScrollArea {
public:
    FunctionLibraryBody(QuantCompositionEditorController &editor, CompositionFunctionDialogs &dialogs)
        : editor_(editor), dialogs_(dialogs)
    {
        setObjectName(QStringLiteral("composition-functions"));
        setFixedHeight(390);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Rebuilt after the notifying event, never under a button being pressed.
        subscription_ = editor_.subscribe([this] {
            // Several notifications before the event loop runs again lead to one rebuild. The flag
            // is cleared before rebuild, so a notification raised during it can schedule another.
            if (scheduled_)
                return;
            scheduled_ = true;
            // Passing this as the timer's context drops the pending call if the body is destroyed
            // first.
            QTimer::singleShot(0, this, [this] {
                scheduled_ = false;
                rebuild();
            });
        });
        rebuild();
    }

private:
    // The body holds no pointer to its dialog, so it climbs the parent chain to the first dialog
    // frame and dismisses that; without one, nothing happens.
    void close()
    {
        for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
            if (auto *frame = qobject_cast<FullDesktopDialogFrame *>(up)) {
                frame->pressDismiss();
                return;
            }
        }
    }

    void rebuild()
    {
        const StrategyComposition *shown = editor_.d();
        // The key joins the composition's address, its revision (-1 without a composition) and the
        // language. A notification that changes none of them leaves the list, and with it the
        // scroll position and any text selection, as it was.
        const QString key = QString::number(quintptr(shown)) + u'/' + QString::number(shown ? shown->revision() : -1)
            + u'/' + TranslationLocale::languageCode();
        if (key == shownKey_)
            return;
        shownKey_ = key;
        // The new list is filled apart from the scroll area and handed over at the end, where
        // setWidget deletes the previous one.
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        QAbstractButton *create = compositionButton(
            QStringLiteral("新建函数"), Icon::compositionAdd,
            [this] { startDetached(dialogs_.editFunction(std::nullopt), QStringLiteral("composition function editor")); },
            list);
        create->setObjectName(QStringLiteral("composition-function-new"));
        column->addWidget(create, 0, Qt::AlignLeft);
        StrategyComposition *composition = editor_.d();
        // Without a composition neither the hint nor a card appears, just the button for a new
        // function.
        if (composition && composition->functions().isEmpty()) {
            QLabel *hint = compositionText(QStringLiteral("可定义数值计算或真假条件，并用实际输入端口连接行情、指标和参数。"),
                                           list, 11, false, true);
            hint->setWordWrap(true);
            column->addWidget(hint);
        }
        // The conditional yields a list of its own that lives as long as the loop, and an empty
        // one when there is no composition.
        for (const CompositionFunction &function : composition ? composition->functions() : QList<CompositionFunction>()) {
            auto *card = new CompositionFramedBox(list);
            card->setObjectName(QStringLiteral("composition-function-") + function.id);
            auto *inner = new QVBoxLayout(card);
            inner->setContentsMargins(10, 10, 10, 10);
            inner->setSpacing(6);
            // The raw flag is set for the name, signature and body because they are the user's own
            // text and must not go through translation.
            inner->addWidget(compositionText(function.name + QStringLiteral(" · ") + function.id, card, 11, true, false, true));
            inner->addWidget(compositionText(signatureText(function), card, 11, false, true, true));
            QLabel *body = compositionText(function.body, card, 11, false, false, true);
            body->setTextInteractionFlags(Qt::TextSelectableByMouse);
            body->setWordWrap(true);
            inner->addWidget(body);
            auto *buttons = new WrapLayout(8, 8);
            // Copied because the button's action runs long after the loop's function reference has
            // ended.
            const QString id = function.id;
            QAbstractButton *add = compositionButton(
                QStringLiteral("添加到画布"), Icon::compositionAddBox,
                [this, id] {
                    editor_.act([this, id] {
                        CompositionFunctionEditing::addFunctionNode(*editor_.d(), CompositionFunctionId(id));
                    });
                    // The library closes only if the controller holds no message after the act, so
                    // that a reported failure leaves it open.
                    if (!editor_.message())
                        close();
                },
                card);
            add->setObjectName(QStringLiteral("composition-function-add-") + id);
            // The edit and remove actions carry a copy of the whole function as it was at this
            // build; a new revision rebuilds the cards with fresh copies.
            QAbstractButton *edit = compositionButton(
                QStringLiteral("编辑函数"), Icon::compositionPencil,
                [this, function] { startDetached(dialogs_.editFunction(function), QStringLiteral("composition function editor")); },
                card);
            edit->setObjectName(QStringLiteral("composition-function-edit-") + id);
            QAbstractButton *remove = compositionButton(
                QStringLiteral("删除函数"), Icon::compositionBin,
                [this, function] { startDetached(dialogs_.removeFunction(function), QStringLiteral("composition function removal")); },
                card);
            remove->setObjectName(QStringLiteral("composition-function-remove-") + id);
            buttons->addWidget(add);
            buttons->addWidget(edit);
            buttons->addWidget(remove);
            inner->addLayout(buttons);
            column->addWidget(card);
        }
        column->addStretch(1);
        // Replaces and deletes the previous list together with its buttons, which is why rebuild
        // is deferred by the timer after a notification.
        setWidget(list);
    }

    QuantCompositionEditorController &editor_;
    CompositionFunctionDialogs &dialogs_;
    Subscription subscription_;
    QString shownKey_;
    bool scheduled_ = false;
};

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    return compositionText(text, parent, 11);
}

} // namespace

CompositionFunctionDialogs::CompositionFunctionDialogs(QuantCompositionEditorController &editor, QWidget *context)
    : editor_(editor), context_(context)
{
}

QCoro::Task<void> CompositionFunctionDialogs::showFunctions()
{
    // context_ is a QPointer, so it reads as null once the widget the dialogs belong to is gone.
    if (!context_ || !editor_.d())
        co_return;
    FullDesktopDialogOptions options;
    options.subtitle = QStringLiteral("函数作为节点复用；修改会更新全部引用，类型错误会阻止准备请求。");
    options.cancelLabel = std::nullopt;
    options.maxWidth = 800;
    // The body and its button actions keep references to this object and to the controller, so
    // both must outlive the open dialog.
    auto *body = new FunctionLibraryBody(editor_, *this);
    co_await showFullDesktopDialog<bool>(context_, QStringLiteral("自定义函数库"), body, QStringLiteral("关闭"),
                                         [] { return true; }, options);
}

// The function is taken by value so that it stays in the coroutine's frame across the wait. An
// empty optional means a new function; a filled one seeds the form and changes the title.
QCoro::Task<void> CompositionFunctionDialogs::editFunction(std::optional<CompositionFunction> function)
{
    if (!context_ || !editor_.d())
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    // Shared, because both the output select's callback and the confirm check keep hold of the
    // form.
    auto form = std::make_shared<CompositionFunctionForm>(CompositionFunctionForm::forFunction(*editor_.d(), function));

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("function-editor"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const CompositionColors colors = CompositionColors::of(context_);
    column->addWidget(fieldLabel(QStringLiteral("名称"), body));
    auto *name = new QLineEdit(form->name, body);
    name->setObjectName(QStringLiteral("function-name"));
    name->setPlaceholderText(fullDesktopText(QStringLiteral("函数名称")));
    name->setFont(quantWorkbenchFont());
    name->setFixedHeight(quantControlHeight(textScaleOf(context_)));
    column->addWidget(name);
    column->addSpacing(12);
    column->addWidget(fieldLabel(QStringLiteral("输入（每行 name:type）"), body));
    auto *inputs = new QPlainTextEdit(form->inputs, body);
    inputs->setObjectName(QStringLiteral("function-inputs"));
    inputs->setPlaceholderText(QStringLiteral("x:ratio"));
    // Room for four lines plus 14 px: a line spacing of 15 gives 74.
    inputs->setFixedHeight(inputs->fontMetrics().lineSpacing() * 4 + 14);
    column->addWidget(inputs);
    // A choice stores the output type and shows it; it does not validate.
    auto shownOutput = std::make_shared<QPointer<QuantWorkbenchSelect>>();
    // The callback needs the select that is still being constructed, so it captures a shared
    // holder that is filled right afterwards. The QPointer inside turns null when the select is
    // deleted, and the callback then just stores the type.
    auto *output = new QuantWorkbenchSelect({QStringLiteral("输出类型"), form->outputType, compositionValueTypeChoices(),
                                             [form, shownOutput](const QString &value) {
                                                 form->outputType = value;
                                                 if (*shownOutput)
                                                     (*shownOutput)->setValue(value);
                                             },
                                             QStringLiteral("composition-select-function-output"),
                                             QStringLiteral("composition-option-"), true},
                                            body);
    *shownOutput = output;
    column->addWidget(output);
    column->addSpacing(8);
    column->addWidget(fieldLabel(QStringLiteral("表达式"), body));
    auto *expression = new QPlainTextEdit(form->body, body);
    expression->setObjectName(QStringLiteral("function-body"));
    expression->setPlaceholderText(QStringLiteral("x > threshold"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    expression->setFont(mono);
    // Measured from the fixed-width font set above, not the widget's default; five lines at a
    // spacing of 15 plus 14 give 89.
    expression->setFixedHeight(QFontMetrics(mono).lineSpacing() * 5 + 14);
    column->addWidget(expression);
    QLabel *help = compositionText(QStringLiteral("支持 + - * /、比较、&& || !、括号，以及 if/min/max/abs/clamp。数值常量为 ratio；其他单位通过类型化输入传入。纯表达式无外部调用，金融执行由引擎完成。"),
                                   body, 11, false, true);
    help->setWordWrap(true);
    column->addWidget(help);
    // Stays hidden until a save attempt throws; the confirm check then fills and shows it.
    QLabel *error = compositionText(QString(), body, 11, false, false, true);
    error->setObjectName(QStringLiteral("function-error"));
    error->setWordWrap(true);
    QPalette errorPalette = error->palette();
    errorPalette.setColor(QPalette::WindowText, colors.warning);
    error->setPalette(errorPalette);
    error->hide();
    column->addWidget(error);

    FullDesktopDialogOptions options;
    options.maxWidth = 760;
    options.confirmButtonKey = QStringLiteral("function-save");
    // This check does the saving itself: true lets the dialog close, false keeps it open with the
    // typed text. It captures plain pointers to the fields, which are children of the body and
    // live as long as it does.
    options.canConfirm = [this, alive, form, name, inputs, expression, error] {
        // Three fields are read at the moment of the press; the output type is already in the
        // form, stored by the select's callback.
        form->name = name->text();
        form->inputs = inputs->toPlainText();
        form->body = expression->toPlainText();
        try {
            const CompositionFunction checked = form->validate();
            // The watch is tested first, so the controller is not read once it has expired. With
            // no composition left to save into, true closes the dialog without saving.
            if (alive.expired() || !editor_.d())
                return true;
            // A save the composition refuses keeps the dialog open with the
            // refusal, so that the typed function is not lost.
            CompositionFunctionEditing::saveFunction(*editor_.d(), checked);
            // Reached only when the save did not throw; clears a message left in the controller by
            // an earlier action.
            editor_.setMessage(std::nullopt);
            return true;
        } catch (const std::exception &failure) {
            // Takes exceptions from validation and from the save alike, so both kinds of refusal
            // appear in the same label.
            error->setText(QuantCompositionEditorController::errorText(failure));
            error->show();
            return false;
        }
    };
    QuantWorkbenchScope::apply(*body);
    // The dialog's answer is not used, because the function has already been saved by the time the
    // confirm check returns true.
    co_await showFullDesktopDialog<bool>(context_, function ? QStringLiteral("编辑自定义函数") : QStringLiteral("新建自定义函数"),
                                         body, QStringLiteral("保存函数"), [] { return true; }, options);
}

QCoro::Task<void> CompositionFunctionDialogs::removeFunction(CompositionFunction function)
{
    StrategyComposition *composition = editor_.d();
    if (!context_ || !composition)
        co_return;
    const AliveToken::Watch alive = editor_.watch();
    bool used = false;
    // A node counts as a use when its kind is "function" and its functionId setting equals this
    // id; one such node is enough to block the removal.
    for (const CompositionNode &node : composition->nodes())
        used = used || (node.kind == u"function" && node.settings.value(u"functionId") == function.id);
    // This branch only informs: it has a single closing button and returns without touching the
    // composition.
    if (used) {
        FullDesktopDialogOptions options;
        options.cancelLabel = std::nullopt;
        auto *body = compositionText(QStringLiteral("请先删除引用节点或更换函数。修改函数会同步所有引用，不需要删除重建。"),
                                     nullptr, 12);
        body->setWordWrap(true);
        co_await showFullDesktopDialog<bool>(context_, QStringLiteral("函数正在使用"), body, QStringLiteral("关闭"),
                                             [] { return true; }, options);
        co_return;
    }
    // The sentence is translated here with the function's name already in it, then passed as raw
    // so that it is not translated a second time.
    auto *body = compositionText(fullDesktopText(QStringLiteral("删除 ") + function.name + QStringLiteral("，可通过撤销恢复。")),
                                 nullptr, 12, false, false, true);
    body->setWordWrap(true);
    const std::optional<bool> answer = co_await showFullDesktopDialog<bool>(
        context_, QStringLiteral("删除函数"), body, QStringLiteral("删除"), [] { return true; });
    // An empty answer and false both compare unequal to true, so only an explicit confirmation
    // goes on. The pointer comparison stops the removal if the controller has switched to another
    // composition while the dialog was open.
    if (answer != true || alive.expired() || editor_.d() != composition)
        co_return;
    editor_.act([composition, id = CompositionFunctionId(function.id)] {
        CompositionFunctionEditing::removeFunction(*composition, id);
    });
}

} // namespace tavrin
