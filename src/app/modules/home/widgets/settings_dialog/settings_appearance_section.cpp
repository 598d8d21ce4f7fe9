/*
 * Builds the appearance section from a row of desktop mode cards and two chart switches. A click
 * only starts a change in the controller as a detached task; the look of a card or switch is set
 * when the watched value reports back, so the controllers hold the one true state. The handlers
 * keep references to both controllers, which must therefore outlive the view.
 */
#include "app/modules/home/widgets/settings_dialog/settings_dialog_sections.h"
#include "app/modules/home/widgets/settings_dialog/settings_section_view.h"
#include "app/modules/home/widgets/shortcut_editor/shortcut_click_row.h"
#include "app/modules/market/widgets/kline/controllers/kline_preferences.h"
#include "app/modules/settings/system/controllers/system_logic.h"
#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// The round mark of a choice card: a ring, filled when chosen.
class RadioMark : public QWidget {
public:
    explicit RadioMark(QWidget *parent) : QWidget(parent) { setFixedSize(18, 18); }
    // Only stores the state and schedules a repaint; paintEvent picks the icon and colour afresh,
    // so no colour is kept here that a theme change could leave stale.
    void setOn(bool on)
    {
        on_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor accent = on_ ? FullDesktopPalette::blue(this) : FullDesktopPalette::muted(this);
        paintBoxIcon(painter, QRectF(rect()), on_ ? Icon::appearanceRadioChosen : Icon::appearanceRadio, accent);
    }

private:
    bool on_ = false;
};

struct ModeChoice {
    DesktopUiMode mode;
    const char *label;
    const char *description;
};

// The order here is the left to right order of the cards, and the loop below needs no change for a
// further entry.
constexpr ModeChoice modeChoices[] = {
    {DesktopUiMode::simple, "简易", "精简操作界面"},
    {DesktopUiMode::full, "Full", "多窗口工作台"},
};

// Returns the row without placing it: the caller still has to pass it to addRow. The key is read
// as Latin-1, so it has to stay plain ASCII.
SettingsSwitchRow *chartSwitch(SettingsSectionView *view, const char *key, const QString &title,
                            const QString &description, const Observable<bool> &value,
                            std::function<QCoro::Task<void>(bool)> store)
{
    // The handler keeps its own copy of store, because the parameter is gone by the time the
    // switch is used.
    auto *toggle = new SettingsSwitchRow(QString::fromLatin1(key), title, description, [store](bool on) {
        startDetached(store(on), QStringLiteral("storing a chart display setting"));
    });
    view->watch(value, [toggle](bool on) { toggle->setChecked(on); });
    return toggle;
}

} // namespace

SettingsSectionView *buildAppearanceSection(SystemLogic &settings, KlinePreferences &chart, QWidget *parent)
{
    auto *view = new SettingsSectionView(QStringLiteral("外观"), parent);
    view->addHeading(QStringLiteral("桌面模式"), QStringLiteral("切换简易模式和 Full 工作台"));
    auto *cards = new QWidget;
    auto *row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Plain pointers for restyling; the widgets belong to their Qt parents.
    struct Card {
        DesktopUiMode mode;
        ShortcutClickRow *card;
        RadioMark *mark;
    };
    QList<Card> shown;
    for (const ModeChoice &choice : modeChoices) {
        const DesktopUiMode mode = choice.mode;
        auto *card = new ShortcutClickRow(
            [&settings, mode] {
                startDetached(settings.changeDesktopUiMode(mode), QStringLiteral("changing the desktop mode"));
            },
            cards);
        // The name carries the enum's number, so a mode whose value is 1 gives "settings-mode-1",
        // and renumbering the enum renames the cards.
        card->setObjectName(QStringLiteral("settings-mode-%1").arg(int(mode)));
        card->setMinimumHeight(64);
        auto *layout = new QHBoxLayout(card);
        layout->setContentsMargins(14, 10, 14, 10);
        auto *mark = new RadioMark(card);
        layout->addWidget(mark);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(new FinancialText(QString::fromUtf8(choice.label), {.style = shortcutTextStyle(13, 700)}, card));
        auto *detail = new FinancialText(QString::fromUtf8(choice.description), {.style = shortcutTextStyle(11)}, card);
        texts->addWidget(detail);
        layout->addLayout(texts, 1);
        row->addWidget(card, 1);
        shown.append({mode, card, mark});
    }
    view->addRow(cards);
    // Takes the list by value, since the local one ends with this function. With full as the
    // current mode, its card gets a blue 1.5 border and the filled mark, while simple goes back to
    // the line colour, width 1 and the empty ring.
    const auto mark = [shown](DesktopUiMode current) {
        for (const Card &card : shown) {
            const bool selected = card.mode == current;
            card.card->setFill(FullDesktopPalette::raised(card.card), 8);
            card.card->setBorder(selected ? FullDesktopPalette::blue(card.card) : FullDesktopPalette::line(card.card),
                                 selected ? 1.5 : 1);
            card.mark->setOn(selected);
        }
    };
    view->watch(settings.desktopUiMode(), mark);
    // Fill and border colours are handed to the cards as values, so they have to be looked up
    // again on a restyle. The first call gets the observable, the second its present value.
    view->onRestyle([mark, &settings] { mark(settings.desktopUiMode()()); });

    view->addHeading(QStringLiteral("图表显示"), QStringLiteral("设置 K 线图默认显示内容"));
    view->addRow(chartSwitch(view, "settings-grid", QStringLiteral("显示网格线"), QStringLiteral("在图表中显示价格网格"),
                             chart.gridEnabled(), [&chart](bool on) { return chart.setGridEnabled(on); }));
    view->addRow(chartSwitch(view, "settings-volume", QStringLiteral("显示成交量"),
                             QStringLiteral("在图表下方显示成交量柱"), chart.volumeVisible(),
                             [&chart](bool on) { return chart.setVolumeVisible(on); }));
    return view;
}

} // namespace tavrin
