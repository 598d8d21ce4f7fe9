#include "app/utils/desktop/shortcuts/desktop_shortcut_settings.h"

#include "app/utils/desktop/shortcuts/desktop_shortcut_file_store.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QDir>

namespace tavrin {

namespace {

} // namespace

DesktopShortcutSettings::DesktopShortcutSettings(DesktopShortcutFileStore *store) : store_(store) {}

DesktopShortcutSettings &DesktopShortcutSettings::instance()
{
    static DesktopShortcutSettings settings;
    return settings;
}

QCoro::Task<void> DesktopShortcutSettings::restoreSaved()
{
    co_await instance().restore();
}

DesktopShortcutFileStore &DesktopShortcutSettings::store() const
{
    return store_ ? *store_ : DesktopShortcutFileStore::application();
}

QCoro::Task<QString> DesktopShortcutSettings::restore()
{
    const AliveToken::Watch alive = alive_.watch();
    QString path;
    QString problem;
    try {
        const DesktopShortcutFileStore &files = store();
        path = files.file();
        const std::optional<QString> text = co_await files.read();
        if (!text || alive.expired())
            co_return QString();
        assign(registry_.decode(*text));
        co_return QString();
    } catch (const std::exception &error) {
        problem = exceptionText(error);
    }
    // The reason names the fault, never the file's content.
    Log::d(QStringLiteral("Keyboard shortcut settings could not be restored; using defaults. (%1: %2)")
               .arg(QDir::toNativeSeparators(path), problem));
    co_return problem;
}

QList<DesktopKeyChord> DesktopShortcutSettings::bindings(QStringView commandId) const
{
    return registry_.bindings(commandId, value_.value());
}

QCoro::Task<void> DesktopShortcutSettings::save(DesktopShortcutBindings map)
{
    const AliveToken::Watch alive = alive_.watch();
    const QString text = registry_.encode(map);
    DesktopShortcutBindings decoded = registry_.decode(text);
    co_await store().write(text);
    if (!alive.expired())
        assign(std::move(decoded));
}

void DesktopShortcutSettings::resume()
{
    if (suspensions_ > 0)
        --suspensions_;
}

std::optional<int> DesktopShortcutSettings::chartDirection(const QKeyEvent &event) const
{
    if (suspensions_ > 0)
        return std::nullopt;
    const std::optional<DesktopKeyChord> chord = DesktopKeyChord::fromEvent(event);
    if (!chord)
        return std::nullopt;
    if (bindings(u"chart.previous").contains(*chord))
        return -1;
    if (bindings(u"chart.next").contains(*chord))
        return 1;
    return std::nullopt;
}

void DesktopShortcutSettings::assign(DesktopShortcutBindings next)
{
    if (next == value_.value())
        value_.refresh();
    else
        value_.set(std::move(next));
}

} // namespace tavrin
