/*
 * Finds commands by plain substring search, with the search text and the searched text brought to
 * the same form first. The matches are found once, in the constructor, so a change of draft or
 * text needs a new object.
 */
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_search.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_category.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"

#include <QRegularExpression>
#include <QStringList>

namespace tavrin {

namespace {

QString squeezed(const QString &text)
{
    // The Unicode option makes the pattern match wide blanks too, such as the ideographic space
    // that Chinese input methods type.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QString result = text.toLower();
    result.remove(blanks);
    return result;
}

QString haystack(const DesktopShortcutRegistry &registry, const DesktopShortcutBindings &draft,
                 const DesktopShortcutCommand &command)
{
    QStringList parts{command.label, fullDesktopText(command.label), fullDesktopText(command.group)};
    // The chords come from the draft, so a command is found by its edited keys and no longer by
    // the defaults they replaced.
    for (const DesktopKeyChord &chord : registry.bindings(command.id, draft))
        parts.append(chord.label());
    return squeezed(parts.join(QLatin1Char(' ')));
}

} // namespace

ShortcutSearch::ShortcutSearch(const DesktopShortcutRegistry &registry, const DesktopShortcutBindings &draft,
                               const QString &text)
{
    const QString wanted = needle(text);
    for (const DesktopShortcutCommand &command : registry.commands()) {
        if (wanted.isEmpty() || haystack(registry, draft, command).contains(wanted))
            matches_.append(&command);
    }
}

QString ShortcutSearch::needle(const QString &text)
{
    return squeezed(text.trimmed());
}

QList<const DesktopShortcutCommand *> ShortcutSearch::matchesIn(const QString &category) const
{
    if (category == ShortcutCategories::all())
        return matches_;
    QList<const DesktopShortcutCommand *> found;
    for (const DesktopShortcutCommand *command : matches_) {
        // Groups are compared by their stored names, so the category must be given untranslated.
        if (command->group == category)
            found.append(command);
    }
    return found;
}

} // namespace tavrin
