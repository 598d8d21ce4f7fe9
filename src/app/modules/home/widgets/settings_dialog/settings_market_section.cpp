/*
 * Builds the market section: a sound switch and a card with a slider for the quote flash
 * intensity. Both write through detached tasks to the system controller and follow its watched
 * values. The slider works in whole steps while the controller takes a fraction, so each direction
 * converts, and the way back is silenced to keep the two from feeding each other. The controller
 * must outlive the view.
 */
#include "app/modules/home/widgets/settings_dialog/settings_dialog_sections.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {

namespace {

// Slider steps per unit of intensity: fine enough that a small move can
// stay within the controller's tolerance.
constexpr int sliderSteps = 10000;

// Rounds to a whole percent: 0.5 gives "50%" and 0.125 gives "13%".
QString percent(double value)
{
    return QString::number(qRound(value * 100)) + QStringLiteral("%");
}

} // namespace

SettingsSectionView *buildMarketSection(SystemLogic &settings, QWidget *parent)
{
    auto *view = new SettingsSectionView(QStringLiteral("行情与交易"), parent);
    view->addHeading(QStringLiteral("行情与交易"), QStringLiteral("控制行情变化反馈和声音提醒"));
    auto *sound = new SettingsSwitchRow(QStringLiteral("settings-sound"), QStringLiteral("声音效果"),
                                     QStringLiteral("启用应用内的声音反馈"), [&settings](bool on) {
                                         startDetached(settings.changeSoundEffects(on),
                                                       QStringLiteral("storing the sound setting"));
                                     });
    view->watch(settings.soundEffects(), [sound](bool on) { sound->setChecked(on); });
    view->addRow(sound);

    auto *card = new QWidget;
    // The style sheet set on restyle selects the card by this name, so the two must change
    // together.
    card->setObjectName(QStringLiteral("settings-flash-card"));
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new FinancialText(QStringLiteral("行情闪烁强度"), {.style = shortcutTextStyle(13, 600)}, card));
    auto *detail = new FinancialText(QStringLiteral("价格变动时控制背景颜色提示的强度"),
                                     {.style = shortcutTextStyle(11), .softWrap = true}, card);
    texts->addWidget(detail);
    top->addLayout(texts, 1);
    auto *value = new FinancialText(QString(), {.style = shortcutTextStyle(13, 600), .translate = false}, card);
    value->setObjectName(QStringLiteral("settings-flash-value"));
    // As wide as the widest value, so that the figures stay in place.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(value);
    layout->addLayout(top);
    auto *slider = new QSlider(Qt::Horizontal, card);
    slider->setObjectName(QStringLiteral("settings-flash-slider"));
    slider->setRange(0, sliderSteps);
    layout->addWidget(slider);
    // Fires for any change of the slider's value, by mouse, keyboard or code. The cast keeps the
    // division from being done in integers: step 3750 gives 0.375, where integer division would
    // give 0 for every step below the last.
    QObject::connect(slider, &QSlider::valueChanged, view, [&settings](int step) {
        startDetached(settings.changeMarketFlashIntensity(double(step) / sliderSteps),
                      QStringLiteral("storing the quote flash intensity"));
    });
    view->watch(settings.marketFlashIntensity(), [slider, value](double intensity) {
        value->setSourceText(percent(intensity));
        // Without this, setValue would emit valueChanged and store the value again, cut to a whole
        // step: 0.33336 would come back as 0.3334. It lasts to the end of the handler.
        const QSignalBlocker quiet(slider);
        // Takes the nearest step, 3334 for 0.33336, where a bare cast would give 3333. The slider
        // holds values to its range, while the text above shows the intensity as it came.
        slider->setValue(int(std::lround(intensity * sliderSteps)));
    });
    view->addRow(card);
    // The name selector keeps background and border on the card itself; a bare rule would reach
    // its child widgets too.
    view->onRestyle([card, detail] {
        setShortcutTextColour(detail, FullDesktopPalette::muted(card));
        card->setStyleSheet(QStringLiteral("#settings-flash-card { background: %1; border: 1px solid %2; "
                                           "border-radius: 8px; }")
                                .arg(FullDesktopPalette::raised(card).name(), FullDesktopPalette::line(card).name()));
    });
    return view;
}

} // namespace tavrin
