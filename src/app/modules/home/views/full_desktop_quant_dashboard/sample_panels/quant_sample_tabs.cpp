/*
 * Builds a row of flat buttons, one per tab, and reports a click by the tab's source name. The
 * highlight is decided once, during construction, and a click does not move it: the owner has to
 * build a new row with the new current tab. Colours are likewise read just once.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_tabs.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tavrin {

QuantSampleTabs::QuantSampleTabs(const QStringList &tabs, const QString &current, bool equalWidths,
                                 std::function<void(const QString &)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const QString accent = FullDesktopPalette::blue(this).name();
    const QString ground = FullDesktopPalette::selected(this).name(QColor::HexArgb);
    const QString text = FullDesktopPalette::text(this).name();
    const QString muted = FullDesktopPalette::muted(this).name();
    for (const QString &tab : tabs) {
        auto *button = new QPushButton(fullDesktopText(tab), this);
        // The untranslated name is used here and in the callback, so both stay the same in each
        // language.
        button->setObjectName(QStringLiteral("quant-sample-tab-") + tab);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // If `current` is not in the list, no tab is highlighted.
        const bool on = tab == current;
        // The other tabs carry a transparent border of the same 2 pixels, so that labels do not
        // shift between the two states.
        button->setStyleSheet(
            on ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-bottom:2px solid %3;padding:0 10px;font-size:10px;}")
                     .arg(ground, text, accent)
               : QStringLiteral("QPushButton{background:transparent;color:%1;border:none;border-bottom:2px solid transparent;padding:0 10px;font-size:10px;}")
                     .arg(muted));
        button->setSizePolicy(equalWidths ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Expanding);
        // The callback is called without a check, so it must not be empty.
        connect(button, &QPushButton::clicked, this, [onTap, tab] { onTap(tab); });
        row->addWidget(button, equalWidths ? 1 : 0);
    }
    // Tabs of their natural width are pushed to the left by this stretch; equal tabs share the
    // whole row and need none.
    if (!equalWidths)
        row->addStretch(1);
}

} // namespace tavrin
