#pragma once

#include "app/localization/app_locale.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/container/lifecycle.h"
#include "app/utils/reactive/observable.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace tavrin {

// What the about page knows of the running copy and its environment: six
// texts, each "--" until it is loaded. They are loaded once, at the start.
class AboutLogic : public Lifecycle {
public:
    static constexpr char16_t unknown[] = u"--";

    struct PackageInfo {
        QString version;
        QString buildNumber;
    };
    struct DeviceInfo {
        QString model;
        QString systemVersion;
    };
    // Where the texts come from; a source that throws leaves its texts
    // "--".
    struct Sources {
        std::function<QCoro::Task<PackageInfo>()> package;
        std::function<QCoro::Task<DeviceInfo>()> device;
        std::function<AppLocale()> appLocale;
        std::function<AppLocale()> systemLocale;
    };

    // The running program: its version ("1.4.0+64" gives the build number
    // 64), the platform's name and version, the application's locale of the
    // global service and the system's locale.
    static Sources platformSources();

    explicit AboutLogic(Sources sources = platformSources());
    ~AboutLogic() override;

    const Observable<QString> &appVersion() const noexcept { return appVersion_; }
    const Observable<QString> &buildNumber() const noexcept { return buildNumber_; }
    const Observable<QString> &deviceModel() const noexcept { return deviceModel_; }
    const Observable<QString> &systemVersion() const noexcept { return systemVersion_; }
    const Observable<QString> &appLanguage() const noexcept { return appLanguage_; }
    const Observable<QString> &systemLanguage() const noexcept { return systemLanguage_; }

    // The language's own name and its code: "English (en_US)", "fr (fr_FR)",
    // "日本語 (ja)"; "--" without a language code.
    static QString formatLocale(const AppLocale &locale);
    // Completes when all six texts are set.
    QCoro::Task<void> loadInfo();

protected:
    void onInit() override;

private:
    QCoro::Task<void> loadPackageInfo();
    QCoro::Task<void> loadDeviceInfo();
    void loadLanguageInfo();

    Sources sources_;
    Observable<QString> appVersion_{QString::fromUtf16(unknown)};
    Observable<QString> buildNumber_{QString::fromUtf16(unknown)};
    Observable<QString> deviceModel_{QString::fromUtf16(unknown)};
    Observable<QString> systemVersion_{QString::fromUtf16(unknown)};
    Observable<QString> appLanguage_{QString::fromUtf16(unknown)};
    Observable<QString> systemLanguage_{QString::fromUtf16(unknown)};
    // Lets a load that outlives the controller touch nothing of it.
    AliveToken alive_;
};

} // namespace tavrin
