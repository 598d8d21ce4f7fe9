#include "app/modules/home/widgets/workspace/preset_name_dialog.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

PresetNameDialog::PresetNameDialog(std::function<void(const QString &name)> onSave, QWidget *parent)
    : QDialog(parent), field_(new QLineEdit(this)), onSave_(std::move(onSave))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(fullDesktopText(QStringLiteral("保存工作区布局")));
    setMinimumWidth(320);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(12);
    auto *title = new QLabel(fullDesktopText(QStringLiteral("保存工作区布局")), this);
    title->setTextFormat(Qt::PlainText);
    column->addWidget(title);
    field_->setPlaceholderText(fullDesktopText(QStringLiteral("布局名称")));
    column->addWidget(field_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(fullDesktopText(QStringLiteral("取消")), this);
    auto *save = new QPushButton(fullDesktopText(QStringLiteral("保存")), this);
    save->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &PresetNameDialog::confirm);
    const QString text = FullDesktopPalette::text(parent).name(QColor::HexArgb);
    setStyleSheet(QStringLiteral("QDialog { background: %1; } QLabel { color: %2; font-size: 14px; }"
                                 "QLineEdit { background: %3; color: %2; border: 1px solid %4; border-radius: 4px;"
                                 " padding: 5px 8px; font-size: 12px; }")
                      .arg(FullDesktopPalette::raised(parent).name(QColor::HexArgb), text,
                           FullDesktopPalette::panel(parent).name(QColor::HexArgb),
                           FullDesktopPalette::line(parent).name(QColor::HexArgb)));
    field_->setFocus();
}

void PresetNameDialog::confirm()
{
    const QString name = field_->text().trimmed();
    auto onSave = onSave_;
    accept();
    if (onSave && !name.isEmpty())
        onSave(name);
}

} // namespace tavrin
