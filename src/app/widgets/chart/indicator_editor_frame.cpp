/*
 * Lays out the shared editor surface and turns presses into calls of the actions. The constructor
 * builds the controls once, without their texts; setRow then fills in texts and enabled states,
 * setPages the tabs and setFooter the strip below them. A press changes no instance here: the new
 * state shows when the editor calls these methods again. Replaced widgets are deleted later, not
 * at once, so a replacement started from one of their own signals doesn't destroy the sender while
 * it runs.
 */
#include "app/widgets/chart/indicator_editor_frame.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

// The editor must not have a layout yet, since a widget takes only one. Adding the frame makes it
// the editor's child.
void IndicatorEditorFrame::fill(QWidget *editor, IndicatorEditorFrame *frame)
{
    auto *layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

IndicatorEditorFrame::IndicatorEditorFrame(QString prefix, Actions actions, QWidget *parent)
    : QWidget(parent), prefix_(std::move(prefix)), actions_(std::move(actions))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    auto *instanceColumn = new QVBoxLayout;
    instanceColumn->setSpacing(4);
    instanceLabel_ = new QLabel;
    instanceLabel_->setTextFormat(Qt::PlainText);
    instanceColumn->addWidget(instanceLabel_);
    instance_ = new QComboBox;
    instance_->setObjectName(prefix_ + QStringLiteral("instance"));
    instanceColumn->addWidget(instance_);
    row->addLayout(instanceColumn, 1);
    connect(instance_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && actions_.select)
            actions_.select(index);
    });
    add_ = new QToolButton;
    add_->setObjectName(prefix_ + QStringLiteral("add"));
    add_->setText(QStringLiteral("+"));
    connect(add_, &QToolButton::clicked, this, [this] { actions_.add(); });
    remove_ = new QToolButton;
    remove_->setObjectName(prefix_ + QStringLiteral("remove"));
    remove_->setText(QStringLiteral("−"));
    connect(remove_, &QToolButton::clicked, this, [this] { actions_.remove(); });
    for (QToolButton *button : {add_, remove_}) {
        button->setFixedSize(34, 34);
        row->addWidget(button, 0, Qt::AlignBottom);
    }
    layout->addLayout(row);

    tabs_ = new QTabWidget;
    tabs_->setDocumentMode(true);
    layout->addWidget(tabs_, 1);
    // Holds the footer's place between the tabs and the error line, so setFooter can swap the
    // content without knowing its position in the outer layout.
    footerSlot_ = new QWidget;
    auto *footerLayout = new QVBoxLayout(footerSlot_);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(footerSlot_);

    error_ = new QLabel;
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    layout->addWidget(error_);

    reset_ = new QPushButton;
    reset_->setObjectName(prefix_ + QStringLiteral("reset"));
    reset_->setFlat(true);
    connect(reset_, &QPushButton::clicked, this, [this] { actions_.reset(); });
    layout->addWidget(reset_, 0, Qt::AlignLeft);
}

// Leaves 240 pixels of the window free within the limits: 600 gives 360, 400 would give 160 and is
// raised to 220, and 800 would give 560 and is cut to 510.
int IndicatorEditorFrame::heightFor(int windowHeight)
{
    return std::clamp(windowHeight - 240, 220, 510);
}

void IndicatorEditorFrame::setRow(const Row &row)
{
    instanceLabel_->setText(fullDesktopText(row.instanceLabel));
    QPalette muted = instanceLabel_->palette();
    muted.setColor(QPalette::WindowText, FullDesktopPalette::muted(this));
    instanceLabel_->setPalette(muted);
    // Refilling the list and setting the index don't send activated, so actions_.select isn't
    // called from here.
    instance_->clear();
    // The number tells equal labels apart: a third label "MA" reads "3. MA". The item data keeps
    // the index from zero.
    for (int i = 0; i < row.instanceLabels.size(); ++i)
        instance_->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(row.instanceLabels.at(i)), QString::number(i));
    instance_->setCurrentIndex(row.selectedIndex);
    add_->setToolTip(fullDesktopText(row.addTip));
    add_->setEnabled(row.canAdd);
    remove_->setToolTip(fullDesktopText(row.removeTip));
    remove_->setEnabled(row.canRemove);
    error_->setVisible(row.error.has_value());
    error_->setText(row.error ? fullDesktopText(*row.error) : QString());
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, IndicatorEditorControls::errorColor(this));
    error_->setPalette(red);
    reset_->setText(fullDesktopText(QStringLiteral("Reset to Defaults")));
    reset_->setEnabled(row.canReset);
    // Without tabs this does nothing, so setRow may come before the first setPages.
    tabs_->setTabText(0, fullDesktopText(QStringLiteral("Parameters")));
}

void IndicatorEditorFrame::setPages(QWidget *parameters, QWidget *style, QWidget *visibility)
{
    // Read before the pages go, because removing them moves the index. It is -1 while there are no
    // tabs, which becomes the first tab.
    const int shown = std::max(0, tabs_->currentIndex());
    while (tabs_->count() > 0) {
        QWidget *old = tabs_->widget(0);
        // removeTab takes the page out but doesn't delete it, so it is hidden and deleted
        // separately.
        tabs_->removeTab(0);
        old->hide();
        old->deleteLater();
    }
    tabs_->addTab(parameters, fullDesktopText(QStringLiteral("Parameters")));
    tabs_->addTab(style, fullDesktopText(QStringLiteral("Style")));
    tabs_->addTab(visibility, fullDesktopText(QStringLiteral("Visibility")));
    tabs_->setCurrentIndex(shown);
}

void IndicatorEditorFrame::setFooter(QWidget *footer)
{
    // Null just removes the present footer. Passing the present footer again would delete it, so
    // each call needs a new widget.
    if (footer_) {
        footer_->hide();
        footer_->deleteLater();
    }
    footer_ = footer;
    if (footer_)
        footerSlot_->layout()->addWidget(footer_);
}

} // namespace tavrin
