/*
 * Builds a path field with a hidden refusal line under it and runs both in a desktop dialog. The
 * confirm check and the answer read the field at the moment they are called and trim it the same
 * way, so the path that passed the check is the path given back. A failed check shows the refusal,
 * and the next change of the text hides it.
 */
#include "app/modules/home/widgets/quant/source_workspace/source_file_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/source_workspace/controllers/quant_source_workspace_files.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrin {

// The strings come by value because the coroutine is suspended while the dialog is open, and
// references to a caller's temporaries would not last that long.
QCoro::Task<std::optional<QString>> askSourceFilePath(QWidget *context, bool rename, QString initialPath,
                                                      QStringList existingPaths)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("source-file-dialog"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(compositionText(QStringLiteral("文件路径"), body, 11, false, true));
    auto *input = new QLineEdit(initialPath, body);
    input->setObjectName(QStringLiteral("source-file-name"));
    input->setFont(compositionFont(12));
    column->addWidget(input);
    auto *error = compositionText(QString(), body, 11);
    error->setObjectName(QStringLiteral("source-file-error"));
    error->setWordWrap(true);
    error->setStyleSheet(QStringLiteral("color:%1;").arg(CompositionColors::of(context).red.name()));
    // The refusal's line is kept free, so that showing it moves nothing.
    error->setText(fullDesktopText(QStringLiteral("文件名无效、重复或文件数量已达上限")));
    // sizePolicy() returns a copy, so the change takes effect once it is set back. The text is
    // already in place, so the height kept free is that of the refusal itself.
    QSizePolicy keep = error->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    error->setSizePolicy(keep);
    error->hide();
    column->addWidget(error);
    QObject::connect(input, &QLineEdit::textChanged, error, [error] { error->hide(); });
    // The body is in no window yet, so the focus waits for the event loop. With the field as
    // context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, input, [input] { input->setFocus(); });

    FullDesktopDialogOptions options;
    options.maxWidth = 420;
    options.subtitle = QStringLiteral("支持 .py / .yaml / .json / .md / .txt，可使用 modules/ 子目录。");
    options.confirmButtonKey = QStringLiteral("source-file-confirm");
    // Typing " modules/a.py " checks "modules/a.py" against the existing paths; false goes back
    // with the refusal shown.
    options.canConfirm = [input, error, existingPaths, rename] {
        if (QuantSourceWorkspaceFiles::pathAccepted(input->text().trimmed(), existingPaths, rename))
            return true;
        error->show();
        return false;
    };
    std::function<QString()> answer = [input] { return input->text().trimmed(); };
    const QString title = rename ? QStringLiteral("重命名文件") : QStringLiteral("新建策略文件");
    const QString confirm = rename ? QStringLiteral("重命名") : QStringLiteral("创建");
    QCoro::Task<std::optional<QString>> asking =
        showFullDesktopDialog<QString>(context, title, body, confirm, std::move(answer), std::move(options));
    co_return co_await std::move(asking);
}

} // namespace tavrin
