/*
 * Shows the authoring stages as a row of tabs above a row with the strategy's name and its project
 * actions. Clicking a tab only passes the stage to the shared state; the state's change notice
 * then runs refresh, which marks the current tab, sets the name and enables the actions. Colours
 * take a separate path: palette and style changes queue applyLook, which rewrites the style sheets
 * once the event is over.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_workspace_header.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/full_desktop_quant_dashboard_state.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_header_button.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// Compares the untranslated stage names; a stage not listed here gets the tuning glyph.
Icon quantStageGlyph(const QString &stage)
{
    if (stage == u"可视化")
        return Icon::tree;
    if (stage == u"代码")
        return Icon::code;
    if (stage == u"回测结果")
        return Icon::chart;
    return Icon::dashboardTune;
}

// Takes ownership of the content through setWidget. The content needs its layout before the call,
// or it would not become visible.
QScrollArea *headerScrollRow(QWidget *content, int height, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidget(content);
    // Stretches the content to the viewport's width, so the buttons stay at the left when there is
    // room; when there is not, the row scrolls sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(height);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns the content's background filling on.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

QuantWorkspaceHeader::QuantWorkspaceHeader(FullDesktopQuantDashboardState &state, std::function<void()> openReplay,
                                           QWidget *parent)
    : QWidget(parent), state_(state), openReplay_(std::move(openReplay))
{
    setObjectName(QStringLiteral("quant-workspace-header"));
    auto *column = new QVBoxLayout(this);
    // With no spacing, the heights add up to 72: 31 for the tabs, 1 for the border, 36 for the
    // actions and 4 for this bottom margin.
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(0);

    auto *strip = new QWidget;
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(2);
    for (const QString &stage : QuantDashboardSections::stages()) {
        auto *tab = new QuantHeaderButton(QStringLiteral("quant-stage-") + stage, stage, quantStageGlyph(stage), 13, true, strip);
        connect(tab, &QAbstractButton::clicked, this, [this, stage] { state_.selectStage(stage); });
        stripRow->addWidget(tab);
        tabs_ << tab;
    }
    stripRow->addStretch(1);
    QScrollArea *stages = headerScrollRow(strip, 31, this);
    stages->setObjectName(QStringLiteral("quant-strategy-stages"));
    column->addWidget(stages);
    border_ = new QWidget(this);
    border_->setFixedHeight(1);
    column->addWidget(border_);

    auto *actionsRow = new QWidget;
    auto *row = new QHBoxLayout(actionsRow);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(4);
    name_ = new QLabel(actionsRow);
    name_->setObjectName(QStringLiteral("quant-project-name"));
    // Strategy names are free text, so a name such as "<b>a</b>" must appear literally and not as
    // markup.
    name_->setTextFormat(Qt::PlainText);
    row->addWidget(name_);
    row->addSpacing(8);
    // The replay label is repeated in the comparison below and, with its prefix, in refresh; all
    // three must change together or the button loses its handler or stays disabled.
    for (const auto &[label, glyph] : {std::pair{QStringLiteral("去回测回放"), Icon::playCircle},
                                       std::pair{QStringLiteral("导出模型"), Icon::download},
                                       std::pair{QStringLiteral("发布到市场"), Icon::cloudUpload}}) {
        auto *action = new QuantHeaderButton(QStringLiteral("quant-project-") + label, label, glyph, 14, false, actionsRow);
        row->addWidget(action);
        actions_ << action;
        if (label == QStringLiteral("去回测回放"))
            connect(action, &QAbstractButton::clicked, this, [this] {
                if (openReplay_)
                    openReplay_();
            });
    }
    row->addStretch(1);
    column->addWidget(headerScrollRow(actionsRow, 36, this));
    applyLook();
    // Comes after the tabs, name and actions exist, because refresh touches all of them. The
    // direct call that follows shows the present state without waiting for a change.
    watch_ = state_.changes().subscribe([this] { refresh(); });
    refresh();
}

void QuantWorkspaceHeader::applyLook()
{
    // Cleared first, so a change arriving while the sheets are being set can queue another pass.
    lookQueued_ = false;
    // HexArgb keeps the alpha channel, so half-transparent black becomes "#80000000" and not an
    // opaque colour.
    changeStyleSheet(*border_, QStringLiteral("background: %1;").arg(FullDesktopPalette::line(this).name(QColor::HexArgb)));
    changeStyleSheet(*name_, QStringLiteral("font-size: 12px; font-weight: bold; color: %1;")
                                 .arg(FullDesktopPalette::text(this).name(QColor::HexArgb)));
}

void QuantWorkspaceHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // After the event: Qt's restyle may still be walking over the children,
    // and the new scheme is in effect only once it has ended.
    const QEvent::Type type = event->type();
    // One restyle can deliver both event types; the flag folds them into a single queued call.
    if ((type == QEvent::PaletteChange || type == QEvent::StyleChange) && !lookQueued_) {
        lookQueued_ = true;
        QMetaObject::invokeMethod(this, [this] { applyLook(); }, Qt::QueuedConnection);
    }
}

void QuantWorkspaceHeader::refresh()
{
    // The cast holds because the constructor puts nothing but QuantHeaderButton objects into
    // tabs_. If no tab matches the stage, none is marked.
    for (QAbstractButton *tab : tabs_)
        static_cast<QuantHeaderButton *>(tab)->setCurrent(tab->text() == state_.authoringStage());
    name_->setText(state_.strategy());
    // The export and the publication open with the marketplace's
    // transfers; until then they stay off, as all do without a strategy.
    const bool available = !state_.busy() && !state_.strategies().names().isEmpty();
    // Replay also needs a callback: with one strategy, an idle state and an empty openReplay_, it
    // stays disabled.
    for (QAbstractButton *action : actions_)
        action->setEnabled(available && action->objectName() == u"quant-project-去回测回放" && openReplay_);
}

} // namespace tavrin
