/*
 * Builds a column of an optional caption and a line edit that hands each text change to the
 * caller's callback, and supplies the shared font that the choice field uses too.
 */
#include "app/modules/home/widgets/quant/workbench_controls/quant_workbench_input.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/widgets/theme/text_scale.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavrin {

QFont quantWorkbenchFont()
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(11);
    return font;
}

QuantWorkbenchInput::QuantWorkbenchInput(Settings settings, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // An empty label makes no caption, so label_ stays null and the edit is the column's sole
    // item.
    if (!settings.label.isEmpty()) {
        label_ = new QLabel(fullDesktopText(settings.label), this);
        label_->setTextFormat(Qt::PlainText);
        label_->setFont(quantWorkbenchFont());
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, QuantWorkbenchPalette::of(this).muted);
        label_->setPalette(palette);
        column->addWidget(label_);
    }
    edit_ = new QLineEdit(this);
    edit_->setObjectName(settings.key);
    edit_->setFont(quantWorkbenchFont());
    edit_->setPlaceholderText(fullDesktopText(settings.hint));
    // The text scale is read from the parent once, here; a later change of scale does not resize
    // the edit.
    edit_->setFixedHeight(quantControlHeight(textScaleOf(parentWidget())));
    edit_->setEnabled(settings.enabled);
    column->addWidget(edit_);
    // Without a callback nothing is connected. textChanged also fires for setText, so filling the
    // edit from code reports as typing does.
    if (settings.onChanged)
        connect(edit_, &QLineEdit::textChanged, this, [action = std::move(settings.onChanged)](const QString &text) {
            action(text);
        });
}

} // namespace tavrin
