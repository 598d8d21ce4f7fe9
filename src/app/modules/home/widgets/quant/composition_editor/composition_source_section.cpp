/*
 * Shows the composition's JSON in a plain text editor and keeps it in step with the controller,
 * which holds the text and does the formatting, applying and discarding. Typing goes out through
 * textChanged to sourceEdited(); text comes back when refresh() reads editorText(). The flag
 * setting_ separates the two directions, so text loaded by refresh() is not reported as a user
 * edit.
 */
#include "app/modules/home/widgets/quant/composition_editor/composition_source_section.h"

#include "app/modules/home/widgets/quant/composition_editor/composition_editor_style.h"
#include "app/modules/home/widgets/quant/composition_editor/composition_message_strip.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tavrin {

CompositionSourceSection::CompositionSourceSection(QuantCompositionEditorController &editor, QWidget *parent)
    : QWidget(parent), controller_(editor)
{
    setObjectName(QStringLiteral("composition-source-section"));
    const CompositionColors colors = CompositionColors::of(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *row = compositionSectionBar(column, this);
    QWidget *bar = row->parentWidget();
    row->setSpacing(6);
    row->addWidget(compositionText(QStringLiteral("strategy.desk.json"), bar, 11, true, false, true));
    row->addStretch(1);
    QAbstractButton *format = compositionButton(QStringLiteral("格式化"), Icon::compositionSubject,
                                                [this] { controller_.formatSource(); }, bar);
    format->setObjectName(QStringLiteral("composition-source-format"));
    QAbstractButton *apply = compositionButton(QStringLiteral("应用到可视化"), Icon::compositionCheck,
                                               [this] { controller_.applySource(); }, bar, true);
    apply->setObjectName(QStringLiteral("composition-source-apply"));
    QAbstractButton *discard = compositionButton(QStringLiteral("放弃修改"), Icon::compositionUndo,
                                                 [this] { controller_.discardSource(); }, bar);
    discard->setObjectName(QStringLiteral("composition-source-discard"));
    row->addWidget(format);
    row->addWidget(apply);
    row->addWidget(discard);

    auto *note = new CompositionMessageStrip({}, this);
    note->setText(QStringLiteral("策略定义与画布共用同一份结构化数据。应用后更新节点、连线和参数；Python 旧文件保留在旧版草稿中。"));
    column->addWidget(note);
    error_ = new CompositionMessageStrip({}, this);
    error_->setObjectName(QStringLiteral("composition-source-error"));
    column->addWidget(error_);

    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QStringLiteral("composition-source"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    edit_->setFont(mono);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->document()->setDocumentMargin(14);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;}")
                             .arg(colors.frame.name(), colors.text.name()));
    column->addWidget(edit_, 1);
    // The signal fires for setPlainText as well as for typing, so the flag decides which changes
    // reach the controller.
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!setting_)
            controller_.sourceEdited(edit_->toPlainText());
    });
    refresh();
}

void CompositionSourceSection::refresh()
{
    // This comes before editorText() is read, so the comparison below sees what the controller
    // settled on. The focus is only passed on: the widget itself replaces its text whenever the
    // two differ.
    controller_.refreshSource(edit_->hasFocus());
    // Equal text is left alone, because setPlainText would reset the cursor and the undo history
    // even when nothing changed.
    if (edit_->toPlainText() != controller_.editorText()) {
        setting_ = true;
        edit_->setPlainText(controller_.editorText());
        setting_ = false;
    }
    // Without a composition there is no error to read, and the empty string hides the strip.
    const QString error = controller_.d() ? controller_.d()->sourceError() : QString();
    error_->setVisible(!error.isEmpty());
    error_->setText(error);
}

} // namespace tavrin
