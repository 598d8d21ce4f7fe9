#include "screenshots/screen_table.h"

#include "app/widgets/shell/desktop_main_window.h"

namespace tavrin {

const QList<ScreenEntry> &screenTable()
{
    static const QList<ScreenEntry> table{
        {QStringLiteral("main_window"),
         [](const ScreenContext &) -> std::unique_ptr<QWidget> { return std::make_unique<DesktopMainWindow>(); }},
    };
    return table;
}

} // namespace tavrin
