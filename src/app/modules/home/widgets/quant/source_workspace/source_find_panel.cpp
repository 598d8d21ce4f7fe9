/*
 * Lays out the find and replace fields with their buttons and passes what the user does on to the
 * given actions. The panel searches nothing itself: edits leave with the text of both fields, and
 * showTexts() puts texts in from outside. The two directions do not feed each other, because the
 * fields report textEdited, which Qt sends for the user's typing but not for setText().
 */
#include "app/modules/home/widgets/quant/source_workspace/source_find_panel.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLineEdit>

namespace tavrin {

namespace {

// Makes one input line of the panel; the hint is translated here, so callers pass the source text.
QLineEdit *field(const QString &key, const QString &hint, QWidget *parent)
{
    auto *input = new QLineEdit(parent);
    input->setObjectName(key);
    input->setPlaceholderText(fullDesktopText(hint));
    input->setFont(compositionFont(11));
    input->setFixedHeight(25);
    input->setClearButtonEnabled(false);
    input->setStyleSheet(QStringLiteral("QLineEdit{background:%1;border:1px solid %2;border-radius:4px;padding:0 6px;}")
                             .arg(FullDesktopPalette::raised(parent).name(), FullDesktopPalette::line(parent).name()));
    return input;
}

} // namespace

SourceFindPanel::SourceFindPanel(Actions actions, QWidget *parent) : QWidget(parent), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("source-find-panel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    find_ = field(QStringLiteral("source-find"), QStringLiteral("查找"), this);
    replace_ = field(QStringLiteral("source-replace"), QStringLiteral("替换为"), this);
    grid->addWidget(find_, 0, 0);
    grid->addWidget(replace_, 1, 0);
    QAbstractButton *next = compositionIconButton(QStringLiteral("下一个匹配"), Icon::compositionRedo, actions_.findNext, this);
    next->setObjectName(QStringLiteral("source-find-next"));
    QAbstractButton *close = compositionIconButton(QStringLiteral("关闭查找"), Icon::compositionClose, actions_.close, this);
    close->setObjectName(QStringLiteral("source-find-close"));
    // Two icons share the cell beside the find field, so the grid keeps two columns and "全部替换"
    // lines up below them.
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(next);
    buttons->addWidget(close);
    grid->addLayout(buttons, 0, 1);
    QAbstractButton *all = compositionButton(QStringLiteral("全部替换"), Icon::compositionCompare, actions_.replaceAll, this);
    all->setObjectName(QStringLiteral("source-replace-all"));
    grid->addWidget(all, 1, 1);
    // The field column takes the spare width; the buttons keep theirs.
    grid->setColumnStretch(0, 1);
    // Enter searches from the find field alone; the replace field has no such connection here.
    connect(find_, &QLineEdit::returnPressed, this, [this] {
        if (actions_.findNext)
            actions_.findNext();
    });
    // Both texts go out even when one field changed, so the receiver can store them as a pair
    // without asking for the other.
    const auto edited = [this] {
        if (actions_.edited)
            actions_.edited(find_->text(), replace_->text());
    };
    connect(find_, &QLineEdit::textEdited, this, edited);
    connect(replace_, &QLineEdit::textEdited, this, edited);
}

// setText() moves the caret to the end and clears the field's undo history, so call this when the
// active file changes and not in answer to the user's own typing.
void SourceFindPanel::showTexts(const QString &find, const QString &replace)
{
    find_->setText(find);
    replace_->setText(replace);
}

} // namespace tavrin
