/*
 * Switches between the hosted panel and a second page by keeping two checkable buttons in step
 * with a QStackedWidget. Page 0 is the hosted panel; page 1 is either a read-only source view made
 * at once or an editor built by the caller's factory on first use. Clicks go through showTab(),
 * which picks the page, sets both buttons and refreshes the source view. Changes in the panel's
 * state reach the same refresh through watch_, which has to be subscribed again whenever the panel
 * starts over.
 */
#include "app/quant/presentation/environment/quant_hosted_workbench.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_empty_strategies.h"
#include "app/modules/home/widgets/quant/source_workspace/source_editor_style.h"
#include "app/quant/presentation/environment/quant_hosted_panel.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Source texts in page order. They stay untranslated here so that a language change can look them
// up again instead of translating a translation.
const char *const tabLabels[2] = {"托管 Python", "可视化预览"};

} // namespace

QuantHostedWorkbench::QuantHostedWorkbench(std::function<void(std::optional<QString>)> onStrategy,
                                           std::shared_ptr<QuantScreenBootstrap> bootstrap,
                                           std::function<QWidget *()> makeCodeEditor, QWidget *parent)
    : QWidget(parent), makeCodeEditor_(std::move(makeCodeEditor))
{
    setObjectName(QStringLiteral("quant-hosted-workbench"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *tabRow = new QWidget(this);
    auto *row = new QHBoxLayout(tabRow);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    const char *keys[2] = {"hosted-tab-python", "hosted-tab-preview"};
    for (int index = 0; index < 2; ++index) {
        tabs_[index] = quantWorkbenchButton(QString::fromUtf8(tabLabels[index]), QStringLiteral("text"), tabRow);
        tabs_[index]->setObjectName(QString::fromLatin1(keys[index]));
        tabs_[index]->setCheckable(true);
        connect(tabs_[index], &QPushButton::clicked, this, [this, index] { showTab(index); });
        row->addWidget(tabs_[index]);
    }
    row->addStretch(1);
    column->addWidget(new QuantWorkbenchScope(tabRow, this));
    pages_ = new QStackedWidget(this);
    panel_ = new QuantHostedPanel(std::move(onStrategy), std::move(bootstrap));
    pages_->addWidget(panel_);
    // With a factory, preview_ stays null and the stack holds one page until showTab(1) adds the
    // editor. Either way the second page gets index 1, which showTab() and refreshPreview() rely
    // on.
    if (!makeCodeEditor_) {
        preview_ = new SourceCodeView;
        preview_->setObjectName(QStringLiteral("hosted-preview"));
        styleSourceEditor(*preview_, QStringLiteral("strategy.py"), 12);
        preview_->setReadOnly(true);
        pages_->addWidget(preview_);
    }
    column->addWidget(pages_, 1);
    watch_ = panel_->state().changes().subscribe([this] { refreshPreview(); });
    showTab(0);
}

void QuantHostedWorkbench::showTab(int index)
{
    // The code editor is made when its tab first shows: most visits never
    // open it, and it is the costliest part of the panel to make.
    if (index == 1 && makeCodeEditor_ && !codeEditor_) {
        codeEditor_ = makeCodeEditor_();
        pages_->addWidget(codeEditor_);
    }
    // The editor has to be in the stack by now, since index 1 does not exist before it is added.
    pages_->setCurrentIndex(index);
    // A click toggles a checkable button by itself, so clicking the current tab would uncheck it.
    // Setting both buttons from the index puts that right.
    for (int other = 0; other < 2; ++other)
        tabs_[other]->setChecked(other == index);
    if (index == 1)
        refreshPreview();
}

void QuantHostedWorkbench::startOver()
{
    panel_->startOver();
    // The panel's new start comes with a new state to follow, so this has to come after
    // panel_->startOver().
    watch_ = panel_->state().changes().subscribe([this] { refreshPreview(); });
    // Leaves page 1 before its editor is deleted, so the stack does not lose the page it is
    // showing.
    showTab(0);
    // Its documents and unsaved edits go with it, as with the panel.
    delete codeEditor_;
    // The null pointer makes the next showTab(1) call the factory again, and the new editor takes
    // index 1 once more.
    codeEditor_ = nullptr;
}

void QuantHostedWorkbench::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        for (int index = 0; index < 2; ++index)
            tabs_[index]->setText(fullDesktopText(QString::fromUtf8(tabLabels[index])));
}

void QuantHostedWorkbench::refreshPreview()
{
    // Only the shown preview follows the form; the tab reads it when shown.
    if (!preview_ || pages_->currentIndex() != 1)
        return;
    const QString source = panel_->state().form().source;
    // The state also reports changes that leave the source alone; comparing first avoids replacing
    // the whole text for those.
    if (preview_->text() != source)
        preview_->setText(source);
}

} // namespace tavrin
