/*
 * Builds a one-field form, hands it to the desktop dialog helper and awaits the field's text. The
 * label is added only when it isn't empty. Confirming is left to the dialog frame: the field
 * supplies just a callback that reads its text, and Enter is forwarded to the frame's confirm
 * action, so both ways of answering take one path.
 */
#include "app/modules/home/widgets/quant/code_editor/code_editor_name_dialog.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

QCoro::Task<std::optional<QString>> askCodeEditorName(QWidget *context, CodeEditorNameDialog dialog)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("code-editor-name-dialog"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (!dialog.label.isEmpty())
        column->addWidget(compositionText(dialog.label, body, 11, false, true));
    auto *input = new QLineEdit(dialog.initialText, body);
    input->setObjectName(QStringLiteral("code-editor-name"));
    // A file name is the user's text, never translated.
    input->setPlaceholderText(dialog.hint);
    input->setFont(compositionFont(12));
    column->addWidget(input);
    // Enter answers as the confirm action does.
    QObject::connect(input, &QLineEdit::returnPressed, input, [input] {
        // The walk runs at key press because the body has no parent yet when the handler is
        // connected; the route is an ancestor only once the dialog holds the body.
        for (QWidget *above = input->parentWidget(); above; above = above->parentWidget())
            if (auto *route = dynamic_cast<FullDesktopDialogRoute *>(above)) {
                route->frame()->pressConfirm();
                return;
            }
    });
    // Waits for the next event loop turn, since the field isn't in a dialog yet. With the field as
    // context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, input, [input] {
        input->setFocus();
        input->selectAll();
    });
    FullDesktopDialogOptions options;
    options.maxWidth = 420;
    options.confirmButtonKey = QStringLiteral("code-editor-name-confirm");
    std::function<QString()> answer = [input] { return input->text(); };
    QCoro::Task<std::optional<QString>> asking =
        showFullDesktopDialog<QString>(context, dialog.title, body, dialog.confirm, std::move(answer), std::move(options));
    co_return co_await std::move(asking);
}

} // namespace tavrin
