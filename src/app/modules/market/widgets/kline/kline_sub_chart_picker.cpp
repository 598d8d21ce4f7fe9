/*
 * Asks for a sub-chart in a dialog and hands the answer back through a coroutine. The dialog's own
 * result is ignored: a toggled row writes into a shared optional and dismisses the frame, which
 * lets the waiting coroutine go on and return that optional. Closing without a toggle leaves it
 * empty.
 */
#include "app/modules/market/widgets/kline/kline_sub_chart_picker.h"

#include "app/modules/market/widgets/kline/controllers/kline_chart_controls.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <memory>

namespace tavrin {

namespace {

FullDesktopDialogFrame *frameOf(QWidget *view)
{
    for (QWidget *up = view; up; up = up->parentWidget())
        if (auto *frame = qobject_cast<FullDesktopDialogFrame *>(up))
            return frame;
    return nullptr;
}

} // namespace

QCoro::Task<std::optional<SecondaryState>> KlineSubChartPicker::ask(QWidget *context, SecondaryState current)
{
    // Shared with the row handlers, which hold their own references to it.
    auto choice = std::make_shared<std::optional<SecondaryState>>();
    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    const QString currentName = secondaryStateName(current);
    for (const SecondaryState state : klineSubChartChoices) {
        const QString name = secondaryStateName(state);
        auto *row = new QCheckBox(name, body);
        row->setObjectName(QStringLiteral("kline-sub-chart-") + name);
        // Ticked before the signal is connected, so the initial tick does not count as a choice.
        row->setChecked(name == currentName);
        row->setMinimumHeight(34);
        row->setStyleSheet(QStringLiteral("QCheckBox { color: %1; spacing: 10px; }")
                               .arg(FullDesktopPalette::text(context).name(QColor::HexArgb)));
        QObject::connect(row, &QCheckBox::toggled, body, [body, choice, state](bool ticked) {
            *choice = ticked ? std::optional(state) : std::nullopt;
            // Looked up at the toggle, because body has no parent yet while the rows are built.
            if (FullDesktopDialogFrame *frame = frameOf(body))
                frame->pressDismiss();
        });
        rows->addWidget(row);
    }
    const auto dialog = FullDesktopDialog<bool>::withActions(keyText(QStringLiteral("marketPage_addChartTip")), body,
                                                             {}, {.key = QString::fromLatin1(dialogKey), .maxWidth = 360});
    // The choice may only be read after this wait; before it, no row has been toggled.
    co_await dialog.open(context);
    co_return *choice;
}

} // namespace tavrin
