/*
 * Reads six descriptive texts from four exchangeable sources and publishes them as observables.
 * onInit() starts loadInfo() without waiting for it; that runs the two asynchronous loaders side
 * by side and, once both are done, reads the two locales synchronously. A missing or failing
 * package or device source ends in the placeholder instead of an error, so a page can bind to the
 * values from the start. Since a load may still be suspended when the controller is destroyed,
 * each loading method that awaits takes a watch on alive_ first and tests it before it touches
 * members again.
 */
#include "app/modules/settings/about/controllers/about_logic.h"

#include "app/services/global/global_service.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/log/log.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>

namespace tavrin {

namespace {

QString orUnknown(const QString &text)
{
    return text.isEmpty() ? QString::fromUtf16(AboutLogic::unknown) : text;
}

QString languageDisplayName(const QString &code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("zh"), QStringLiteral("繁體中文")},   {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("ja"), QStringLiteral("日本語")},     {QStringLiteral("ko"), QStringLiteral("한국어")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},   {QStringLiteral("vi"), QStringLiteral("Tiếng Việt")},
        {QStringLiteral("th"), QStringLiteral("ไทย")},
    };
    // A code outside the table stands for itself, so "fr" comes back as "fr".
    return names.value(code, code);
}

QCoro::Task<AboutLogic::PackageInfo> runningPackage()
{
    // A version may carry its build after a "+" ("1.4.0+64").
    const QString full = QCoreApplication::applicationVersion();
    // For "1.4.0+64" plus is 5: left(5) gives "1.4.0" and mid(6) gives "64".
    const qsizetype plus = full.indexOf(QLatin1Char('+'));
    // Without a "+" the build number stays empty, which orUnknown() later turns into the
    // placeholder.
    if (plus < 0)
        co_return AboutLogic::PackageInfo{full, QString()};
    co_return AboutLogic::PackageInfo{full.left(plus), full.mid(plus + 1)};
}

QCoro::Task<AboutLogic::DeviceInfo> runningDevice()
{
    co_return AboutLogic::DeviceInfo{QSysInfo::kernelType(), QSysInfo::prettyProductName()};
}

AppLocale currentAppLocale()
{
    if (const auto global = DependencyContainer::instance().tryFind<GlobalService>())
        return global->locale()();
    return AppLocale(QString());
}

// The source's answer; an empty one (both texts "--") when it is missing
// or fails.
template <typename Info>
QCoro::Task<Info> readSafely(const std::function<QCoro::Task<Info>()> &source, const char *what)
{
    if (!source)
        co_return Info{};
    try {
        // Awaited inside the try, so an exception thrown after the source has suspended is caught
        // here too.
        co_return co_await source();
    } catch (const std::exception &error) {
        Log::w(QStringLiteral("About: the %1 information failed").arg(QLatin1String(what)), &error);
    }
    co_return Info{};
}

} // namespace

AboutLogic::Sources AboutLogic::platformSources()
{
    return {&runningPackage, &runningDevice, &currentAppLocale,
            [] { return AppLocale::fromQLocale(QLocale::system()); }};
}

AboutLogic::AboutLogic(Sources sources) : sources_(std::move(sources)) {}

AboutLogic::~AboutLogic() = default;

void AboutLogic::onInit()
{
    startDetached(loadInfo(), QStringLiteral("loading the about page's texts"));
}

QString AboutLogic::formatLocale(const AppLocale &locale)
{
    const QString language = locale.languageCode().trimmed();
    if (language.isEmpty())
        return QString::fromUtf16(unknown);
    const QString country = locale.countryCode().value_or(QString());
    // Country "TW" with language "zh" gives the code "zh_TW" and the text "繁體中文 (zh_TW)"; without
    // a country the code is just "zh".
    const QString code = country.isEmpty() ? language : language + QLatin1Char('_') + country;
    return languageDisplayName(language) + QStringLiteral(" (") + code + QLatin1Char(')');
}

QCoro::Task<void> AboutLogic::loadInfo()
{
    const AliveToken::Watch alive = alive_.watch();
    // Both start before either is awaited, so they run together.
    QCoro::Task<void> package = loadPackageInfo();
    QCoro::Task<void> device = loadDeviceInfo();
    co_await package;
    co_await device;
    // The loaders return normally even when the controller is gone, so this has to be asked again
    // before loadLanguageInfo() uses members.
    if (alive.expired())
        co_return;
    loadLanguageInfo();
}

QCoro::Task<void> AboutLogic::loadPackageInfo()
{
    // Taken before the await, because afterwards alive_ itself may no longer exist.
    const AliveToken::Watch alive = alive_.watch();
    const PackageInfo info = co_await readSafely(sources_.package, "package");
    if (alive.expired())
        co_return;
    appVersion_ = orUnknown(info.version);
    buildNumber_ = orUnknown(info.buildNumber);
}

QCoro::Task<void> AboutLogic::loadDeviceInfo()
{
    const AliveToken::Watch alive = alive_.watch();
    const DeviceInfo info = co_await readSafely(sources_.device, "platform");
    if (alive.expired())
        co_return;
    deviceModel_ = orUnknown(info.model);
    systemVersion_ = orUnknown(info.systemVersion);
}

void AboutLogic::loadLanguageInfo()
{
    if (sources_.appLocale)
        appLanguage_ = formatLocale(sources_.appLocale());
    if (sources_.systemLocale)
        systemLanguage_ = formatLocale(sources_.systemLocale());
}

} // namespace tavrin
