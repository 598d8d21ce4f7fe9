#pragma once

#include "app/modules/market/widgets/kline/controllers/desktop_chart_fixture.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/widgets/theme/theme_scope.h"

#include <QCoreApplication>

namespace tavrin::test {

// Chart views of EURUSD over the desktop chart fixture: the controller is
// registered under the views' tag, with the fixture's preferences, and
// three minute candles are answered.
class KlineViewFixture : public DesktopChartFixture {
protected:
    void SetUp() override
    {
        DesktopChartFixture::SetUp();
        pages.answer(minutes(utc("2024-05-06T11:00:00Z"), 3));
    }

    std::shared_ptr<KLineLogic> registerController(KlineTypeEnum period = KlineTypeEnum::oneMinute)
    {
        KLineLogic::Options options{period};
        options.useDesktopPreferences = true;
        logic = container.put(
            std::make_shared<KLineLogic>(InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")}, options, services()),
            {.tag = KlineChartWidgets::controllerTag({MarketType::forex, QStringLiteral("EURUSD")})});
        clock.runPending();
        return logic;
    }

    // A shown top-level view of the given width (960 and more: the desktop
    // forms in desktop mode).
    std::unique_ptr<KlineChartWidgets> shownView(QList<KlineTypeEnum> periods, KlineChartWidgetsOptions options,
                                                 int width = 1280)
    {
        auto view = std::make_unique<KlineChartWidgets>(std::move(periods),
                                                        InstrumentKey{MarketType::forex, QStringLiteral("EURUSD")},
                                                        std::move(options), nullptr,
                                                        &container);
        view->resize(width, 720);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }
};

} // namespace tavrin::test
