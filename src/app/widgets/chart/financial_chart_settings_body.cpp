/*
 * Edits a shared FinancialChartSettingsDraft through a column of four parts: top check boxes,
 * indicator picker, parameter manager and a bottom section. The draft is the one source of truth:
 * a control writes its change there and asks for a deferred rebuild, which reads the draft back
 * into the view. Rebuilding makes the top and bottom parts anew but just passes new values to the
 * picker and manager. Period fields are the exception: they write their text without a rebuild,
 * and check() judges it when called.
 */
#include "app/widgets/chart/financial_chart_settings_body.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/chart/financial_indicator_picker.h"
#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/chart/professional_indicator_manager.h"
#include "app/widgets/chart/view_models/financial_pane_rules.h"
#include "app/widgets/desktop_dialog/full_desktop_menu_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int labelSize = 11;

// name ends up in the chip's object name and does not change with the language; label is looked up
// in the text catalogue when the chip is made.
struct OverlayChoice {
    MainState state;
    const char *name;
    const char *label;
};

constexpr OverlayChoice overlayChoices[] = {
    {MainState::NONE, "NONE", "无"}, {MainState::MA, "MA", "均线 MA"}, {MainState::BOLL, "BOLL", "布林线 BOLL"}};

QFont smallFont()
{
    QFont font(FullDesktopMenuStyle::fontFamily());
    font.setPixelSize(labelSize);
    return font;
}

// Takes over the views: the layout makes them children of the box, so deleting a section deletes
// what is in it.
QWidget *column(const QList<QWidget *> &views, int spacing)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *view : views)
        layout->addWidget(view);
    return box;
}

// A small check box whose title is muted while it cannot be ticked.
QCheckBox *smallCheckBox(const QString &key, const QString &title, bool checked, bool enabled,
                         std::function<void(bool)> toggled, const QWidget *context)
{
    QCheckBox *box = IndicatorEditorControls::checkBox(key, title, checked, std::move(toggled));
    box->setFont(smallFont());
    box->setEnabled(enabled);
    // The box has no parent yet, so the palette is asked of the view it will sit in. The colour is
    // fixed in the style sheet, so it holds until the next rebuild.
    const QColor ink = enabled ? FullDesktopPalette::text(context) : FullDesktopPalette::muted(context);
    box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(ink.name()));
    return box;
}

// Takes a replaced section out of the view at once (so that no lookup
// finds it) and deletes it once the current event is over.
void retire(QWidget *section)
{
    section->setParent(nullptr);
    section->deleteLater();
}

} // namespace

// messages_ gets one empty slot for each period, counted through draft_ because the parameter has
// been moved from; draft_ therefore has to be initialised first. The number of periods must not
// change afterwards, as messages_ is indexed by period and not resized here.
FinancialChartSettingsBody::FinancialChartSettingsBody(std::shared_ptr<FinancialChartSettingsDraft> draft,
                                                       KLineListPtr previewCandles, IndicatorEditorServices services,
                                                       QWidget *parent)
    : QWidget(parent), draft_(std::move(draft)), messages_(draft_->periods().size())
{
    setObjectName(QStringLiteral("financial-chart-settings"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    // An empty widget that holds the place: replaceWidget in rebuildTop needs something to replace
    // even the first time. bottom_ begins the same way.
    top_ = new QWidget;
    layout->addWidget(top_);
    // The picker and the overlay section stay across rebuilds: each keeps
    // its own busy state while the engine answers.
    const auto takeParameters = [this](FinancialIndicatorParameters::Ptr parameters) {
        // Both the picker and the manager report here. The rebuild then gives each of them the
        // draft's parameters, so an edit in one reaches the other.
        draft_->setParameters(std::move(parameters));
        deferred_.schedule();
    };
    picker_ = new FinancialIndicatorPicker({.selected = draft_->pickerSelection(),
                                            .parameters = draft_->parameters(),
                                            .onSelected = [this](SecondaryState state) {
                                                draft_->choose(state);
                                                deferred_.schedule();
                                            },
                                            .onParametersChanged = takeParameters,
                                            .previewCandles = previewCandles,
                                            .services = services});
    layout->addWidget(picker_);
    manager_ = new ProfessionalIndicatorManager({.parameters = draft_->parameters(),
                                                 .onChanged = takeParameters,
                                                 .previewCandles = previewCandles,
                                                 .services = services});
    layout->addWidget(manager_);
    bottom_ = new QWidget;
    layout->addWidget(bottom_);
    layout->addStretch(1);
    // Comes last, since it uses picker_, manager_ and the two places held in the layout.
    rebuild();
}

void FinancialChartSettingsBody::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours are written into style sheets and texts translated when the controls are made, so a
    // new theme or language needs new controls.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LanguageChange)
        deferred_.schedule();
}

// Asks the draft about each period and returns true when no problem is found. A slot without a
// problem is emptied, so old messages go. The bottom is rebuilt at once rather than deferred, so
// the messages are in the view when this returns.
bool FinancialChartSettingsBody::check()
{
    for (qsizetype i = 0; i < draft_->periods().size(); ++i)
        messages_[i] = draft_->periodProblem(i);
    rebuildBottom();
    return !messagesShown();
}

bool FinancialChartSettingsBody::messagesShown() const
{
    return std::ranges::any_of(messages_, [](const auto &message) { return message.has_value(); });
}

void FinancialChartSettingsBody::rebuild()
{
    rebuildTop();
    picker_->setInputs(draft_->pickerSelection(), draft_->parameters());
    manager_->setParameters(draft_->parameters());
    rebuildBottom();
}

QWidget *FinancialChartSettingsBody::label(const QString &text) const
{
    TextStyle style;
    style.fontFamily = FullDesktopMenuStyle::fontFamily();
    style.fontSize = labelSize;
    style.color = FullDesktopPalette::muted(this).rgba();
    return new FinancialText(text, {.style = style});
}

void FinancialChartSettingsBody::rebuildTop()
{
    auto *grid = new QWidget;
    auto *gridLayout = new QHBoxLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    TextStyle style;
    style.fontFamily = FullDesktopMenuStyle::fontFamily();
    style.fontSize = labelSize;
    style.color = FullDesktopPalette::text(this).rgba();
    gridLayout->addWidget(new FinancialText(QStringLiteral("显示网格线"), {.style = style}), 1);
    // Has no title of its own: the text beside it takes the free width and pushes the box to the
    // far edge.
    auto *gridBox = smallCheckBox(QStringLiteral("financial-chart-grid"), QString(), draft_->gridEnabled(), true,
                                  [this](bool on) {
                                      draft_->setGridEnabled(on);
                                      deferred_.schedule();
                                  },
                                  this);
    gridLayout->addWidget(gridBox);
    QWidget *orders = smallCheckBox(QStringLiteral("financial-chart-show-orders"), QStringLiteral("显示订单"),
                                    draft_->showOrders(), true,
                                    [this](bool on) {
                                        draft_->setShowOrders(on);
                                        deferred_.schedule();
                                    },
                                    this);
    QWidget *next = column({grid, orders}, 6);
    // The order matters: next takes the old section's place in the layout while top_ is still in
    // it. Retired first, top_ would have left the layout and next would find no place.
    layout()->replaceWidget(top_, next);
    retire(top_);
    top_ = next;
}

QWidget *FinancialChartSettingsBody::overlayRow()
{
    auto *chips = new QWidget;
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QColor accent = FullDesktopPalette::blue(this);
    for (const OverlayChoice &choice : overlayChoices) {
        auto *chip = new QPushButton(fullDesktopText(QString::fromUtf8(choice.label)));
        chip->setObjectName(QStringLiteral("replay-chart-main-") + QLatin1String(choice.name));
        chip->setFont(smallFont());
        chip->setCursor(Qt::PointingHandCursor);
        const bool chosen = draft_->main() == choice.state;
        QColor fill = accent;
        fill.setAlpha(38);
        chip->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 8px; padding: 5px 10px;"
                           " background: %3; font-size: 11px; font-weight: 600; min-height: 0; }")
                .arg((chosen ? accent : FullDesktopPalette::text(this)).name(),
                     (chosen ? accent : FullDesktopPalette::line(this)).name(),
                     chosen ? fill.name(QColor::HexArgb) : QStringLiteral("transparent")));
        connect(chip, &QPushButton::clicked, this, [this, state = choice.state] {
            draft_->setMain(state);
            deferred_.schedule();
        });
        row->addWidget(chip);
    }
    row->addStretch(1);
    return column({label(QStringLiteral("主图叠加")), chips}, 6);
}

QWidget *FinancialChartSettingsBody::periodRow()
{
    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (qsizetype i = 0; i < draft_->periods().size(); ++i) {
        // The handler holds the shared draft rather than this view, and asks for no rebuild: that
        // would replace the field under the cursor while the user types. A message shown below the
        // field therefore stays until check() runs again.
        QLineEdit *field = IndicatorEditorControls::textField(
            QStringLiteral("financial-chart-ma-period-%1").arg(i), draft_->periodTexts()[i],
            [draft = draft_, i](const QString &text) { draft->setPeriodText(i, text); });
        field->setFont(smallFont());
        QList<QWidget *> cell{field};
        if (messages_[i]) {
            QLabel *message = IndicatorEditorControls::message(*messages_[i], IndicatorEditorControls::errorColor(this));
            message->setObjectName(QStringLiteral("financial-chart-ma-period-%1-message").arg(i));
            cell.append(message);
        }
        // Aligned to the top so that the fields stay level when one has a message below it and its
        // neighbour has none.
        row->addWidget(column(cell, 2), 1, Qt::AlignTop);
    }
    return column({label(QStringLiteral("均线周期")), fields}, 6);
}

QWidget *FinancialChartSettingsBody::paneRows()
{
    auto *heading = new QWidget;
    auto *headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(label(QStringLiteral("下方指标（最多 2 个）")), 1);
    auto *clear = new QPushButton(fullDesktopText(QStringLiteral("全部关闭")));
    clear->setObjectName(QStringLiteral("replay-chart-indicators-clear"));
    clear->setFlat(true);
    clear->setFont(smallFont());
    clear->setEnabled(!draft_->panes().isEmpty());
    // Reads isEnabled(), so it has to come after setEnabled above.
    clear->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px 4px; font-size: 11px;"
                                            " font-weight: 600; min-height: 0; background: transparent; }")
                             .arg((clear->isEnabled() ? FullDesktopPalette::blue(this) : FullDesktopPalette::muted(this))
                                      .name()));
    connect(clear, &QPushButton::clicked, this, [this] {
        draft_->clearPanes();
        deferred_.schedule();
    });
    headingRow->addWidget(clear);
    QList<QWidget *> views{heading};
    for (const FinancialSubIndicator indicator : financialSubIndicators()) {
        // Whether a box can be ticked is asked of the draft at each rebuild, so the effect of a
        // tick on the other boxes shows when the deferred rebuild runs.
        views.append(smallCheckBox(QStringLiteral("replay-chart-sub-") + FinancialPaneRules::name(indicator),
                                   financialSubIndicatorLabel(indicator), draft_->chosen(indicator),
                                   draft_->tickable(indicator),
                                   [this, indicator](bool on) {
                                       draft_->setTicked(indicator, on);
                                       deferred_.schedule();
                                   },
                                   this));
    }
    return column(views, 4);
}

void FinancialChartSettingsBody::rebuildBottom()
{
    QList<QWidget *> views{overlayRow()};
    // The periods belong to the MA overlay, so the row is left out for the others, except while a
    // message is shown: with BOLL chosen and a bad period, check() brings the row up so that the
    // problem can be seen and mended.
    if (draft_->main() == MainState::MA || messagesShown())
        views.append(periodRow());
    views.append(paneRows());
    QWidget *next = column(views, 12);
    layout()->replaceWidget(bottom_, next);
    retire(bottom_);
    bottom_ = next;
}

} // namespace tavrin
