/*
 * Builds a small form over a shared PythonParameterForm, shows it in a modal dialog and waits for
 * the outcome. Typing writes straight into the form's state, and choosing a type lets the form
 * change its value, which is then copied back into the inputs. Confirming runs the form's save
 * first, and the parameter it yields is kept aside until the dialog has closed.
 */
#include "app/modules/home/widgets/quant/source_workspace/python_parameter_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

namespace {

// The untranslated names are the values handed to the form; the combo box shows their translations
// and carries these as item data.
const QStringList parameterTypes = {QStringLiteral("integer"), QStringLiteral("decimal"), QStringLiteral("boolean"),
                                    QStringLiteral("string")};

// Adds a caption and an input to the column and returns the input. The label is also part of the
// object name, so changing a label changes the name by which the input can be found.
QLineEdit *field(QVBoxLayout *column, QWidget *body, const QString &label, const QString &text,
                 std::function<void(const QString &)> changed)
{
    column->addWidget(compositionText(label, body, 11, false, true));
    auto *input = new QLineEdit(text, body);
    input->setObjectName(QStringLiteral("python-parameter-") + label);
    // textEdited fires for the user's typing but not for setText() or clear(), so the dialog can
    // refill an input without calling its handler.
    QObject::connect(input, &QLineEdit::textEdited, input, std::move(changed));
    column->addWidget(input);
    return input;
}

} // namespace

QCoro::Task<std::optional<JsonObject>> PythonParameterDialog::ask(QWidget *context, std::optional<JsonObject> initial,
                                                                  PythonParameterForm::Validator validator)
{
    auto form = std::make_shared<PythonParameterForm>(std::move(initial), std::move(validator));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("python-parameter-dialog"));
    body->setFixedWidth(380);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // The input handlers take this plain pointer and do not own the form; the shared pointers in
    // this coroutine and in canConfirm keep it alive.
    PythonParameterForm *state = form.get();
    field(column, body, QStringLiteral("名称"), state->id, [state](const QString &text) { state->id = text; });
    field(column, body, QStringLiteral("显示名称"), state->label, [state](const QString &text) { state->label = text; });
    column->addWidget(compositionText(QStringLiteral("类型"), body, 11, false, true));
    auto *type = new QComboBox(body);
    type->setObjectName(QStringLiteral("python-parameter-类型"));
    type->setPlaceholderText(fullDesktopText(QStringLiteral("请选择")));
    for (const QString &name : parameterTypes)
        type->addItem(fullDesktopText(name), name);
    // A type outside the list gives index -1, which selects nothing and lets the placeholder show.
    type->setCurrentIndex(int(parameterTypes.indexOf(state->type())));
    column->addWidget(type);
    QLineEdit *value = field(column, body, QStringLiteral("值"), state->value, [state](const QString &text) { state->value = text; });
    // The two bounds sit in a widget of their own, so that one call shows or hides both with their
    // captions.
    auto *range = new QWidget(body);
    auto *rangeColumn = new QVBoxLayout(range);
    rangeColumn->setContentsMargins(0, 0, 0, 0);
    QLineEdit *minimum = field(rangeColumn, range, QStringLiteral("最小值（可选）"), state->minimum,
                               [state](const QString &text) { state->minimum = text; });
    QLineEdit *maximum = field(rangeColumn, range, QStringLiteral("最大值（可选）"), state->maximum,
                               [state](const QString &text) { state->maximum = text; });
    column->addWidget(range);
    range->setVisible(state->hasRange());
    auto *error = compositionText(QString(), body, 11, false, false, true);
    error->setObjectName(QStringLiteral("python-parameter-error"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color:%1;").arg(CompositionColors::of(context).red.name()));
    error->hide();
    column->addWidget(error);
    // activated reports choices made by the user, so the setCurrentIndex() above does not reach
    // this handler. The type goes into the form first, because the value and the visibility of the
    // range are read back from it.
    QObject::connect(type, &QComboBox::activated, body, [=](int index) {
        state->setType(type->itemData(index).toString());
        value->setText(state->value);
        minimum->clear();
        maximum->clear();
        range->setVisible(state->hasRange());
    });

    auto accepted = std::make_shared<std::optional<JsonObject>>();
    FullDesktopDialogOptions options;
    options.maxWidth = 420;
    // Saving happens here, before the dialog may close. With a refused form, accepted is empty,
    // the error label appears and false is returned; with a good one, accepted holds the parameter
    // for the return below.
    options.canConfirm = [form, accepted, error] {
        *accepted = form->save();
        if (!accepted->has_value()) {
            error->setText(fullDesktopText(form->error().value_or(QString())));
            error->show();
        }
        return accepted->has_value();
    };
    const std::optional<bool> confirmed = co_await showFullDesktopDialog<bool>(
        context, form->title(), body, QStringLiteral("保存"), [] { return true; }, options);
    // True both for an empty optional and for a stored false, so anything but a confirmation
    // returns no parameter.
    if (confirmed != true)
        co_return std::nullopt;
    co_return *accepted;
}

} // namespace tavrin
