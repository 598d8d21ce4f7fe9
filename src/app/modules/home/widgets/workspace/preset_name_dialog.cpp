#include "app/modules/home/widgets/workspace/preset_name_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace tavrin {

namespace {

QString colour(const QColor &color) { return color.name(QColor::HexArgb); }

// The single-line name field: dense, filled with the panel colour, with an
// outline; it takes the focus when the dialog shows.
class PresetNameField final : public QLineEdit {
public:
    PresetNameField()
    {
        setObjectName(PresetNameDialog::fieldName());
        applyStyle();
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QLineEdit::showEvent(event);
        setFocus(Qt::OtherFocusReason);
    }

    void changeEvent(QEvent *event) override
    {
        QLineEdit::changeEvent(event);
        if ((event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange) && !restyling_)
            applyStyle();
    }

private:
    void applyStyle()
    {
        restyling_ = true;
        setPlaceholderText(fullDesktopText(QStringLiteral("布局名称")));
        setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                                     " padding: 5px 8px; font-size: 12px; }"
                                     " QLineEdit:focus { border-color: %4; }")
                          .arg(colour(FullDesktopPalette::panel(this)), colour(FullDesktopPalette::text(this)),
                               colour(FullDesktopPalette::line(this)), colour(FullDesktopPalette::blue(this))));
        restyling_ = false;
    }

    bool restyling_ = false;
};

} // namespace

QString PresetNameDialog::fieldName() { return QStringLiteral("presetNameField"); }

QString PresetNameDialog::saveButtonName() { return QStringLiteral("presetNameSave"); }

QCoro::Task<std::optional<QString>> PresetNameDialog::ask(QWidget *context)
{
    auto *field = new PresetNameField;
    // The frame owns the field; the confirm action reads it before the
    // frame goes.
    QPointer<QLineEdit> guard(field);
    std::function<QString()> confirm = [guard] { return guard ? guard->text().trimmed() : QString(); };
    FullDesktopDialogOptions options;
    options.confirmButtonKey = saveButtonName();
    // The dialog's task is made before it is awaited: no temporaries live
    // across the suspension.
    QCoro::Task<std::optional<QString>> dialog = showFullDesktopDialog<QString>(
        context, QStringLiteral("保存工作区布局"), field, QStringLiteral("保存"), std::move(confirm), std::move(options));
    std::optional<QString> name = co_await std::move(dialog);
    if (!name || name->isEmpty())
        co_return std::nullopt;
    co_return name;
}

} // namespace tavrin
