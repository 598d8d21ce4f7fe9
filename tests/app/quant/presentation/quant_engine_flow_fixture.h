#pragma once

#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/localization/app_locale.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"

namespace tavrin::test {

// The quant flow in Chinese with the engine service the account installed
// replaced, on its storage, by the bundled stand-in engine as the build lays
// it out beside the tests; the service is shut down at the end.
class QuantEngineFlowFixture : public QuantFlowFixture {
protected:
    void SetUp() override
    {
        QuantFlowFixture::SetUp();
        TranslationLocale::apply(AppLocale::fromName(QStringLiteral("zh_CN")));
    }
    void TearDown() override
    {
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            runTask(engine->shutdown());
        }
        TranslationLocale::apply(before_.value_or(TranslationLocale::fallback()));
        QuantFlowFixture::TearDown();
    }

    void publishStandInEngine()
    {
        bundle_.placeEngine(buildPath(QStringLiteral("bundle/MacOS/zoz-ozadeve-dezi")));
        const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
        ASSERT_NE(installed, nullptr);
        ZivApplicationBinding::publish(ZivApplicationService::create(
            bundle_.layout(), bundle_.manifest(QStringLiteral("tavrin-quant-engine-stand-in/1")), installed->storage()));
    }

    FullDesktopQuantDashboard *dashboard() const
    {
        return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard"));
    }

    std::optional<AppLocale> before_ = TranslationLocale::current();
    ZivBundleFixture bundle_;
};

} // namespace tavrin::test
