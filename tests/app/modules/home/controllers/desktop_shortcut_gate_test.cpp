/*
 * Tests the two decisions behind application shortcuts. `applicationChordMap` turns the registry
 * and the user's bindings into a lookup from key chord to command id, and `desktopCommandEnabled`
 * says whether a chord may act given the focus, text composition, suspension, route and app state.
 * The chords below are shared by both tests, so a chord seen in the map can be compared with how
 * the gate treats it.
 */
#include "app/modules/home/controllers/desktop_shortcut_gate.h"

#include "app/utils/desktop/shortcuts/desktop_logical_key.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_bindings.h"
#include "app/utils/desktop/shortcuts/desktop_shortcut_registry.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

const DesktopKeyChord ctrl1(DesktopLogicalKey::character('1'), DesktopKeyChord::Control);
const DesktopKeyChord meta1(DesktopLogicalKey::character('1'), DesktopKeyChord::Meta);
const DesktopKeyChord f11(DesktopLogicalKey::function(11));
const DesktopKeyChord ctrlF11(DesktopLogicalKey::function(11), DesktopKeyChord::Control);
const DesktopKeyChord altK(DesktopLogicalKey::character('k'), DesktopKeyChord::Alt);

TEST(DesktopShortcutGateTest, TextInputsLetOnlyControlOrMetaChordsOfOrdinaryKeysThrough)
{
    using F = ShortcutFocus;
    struct Case {
        const char *name;
        ShortcutContext context;
        DesktopKeyChord chord;
        bool enabled;
    };
    // Fields left out keep their defaults, and the first two rows show that these let a command
    // through. Ctrl+1 passes even inside a text field, so in the last three rows the single
    // changed flag explains the refusal. Ctrl+F11 shows that the modifier isn't enough in an
    // input: a function key stays blocked with it.
    const Case cases[] = {
        {"outside inputs F11", {}, f11, true},
        {"outside inputs Alt+K", {}, altK, true},
        {"text field Ctrl+1", {.focus = F::textField}, ctrl1, true},
        {"text field Meta+1", {.focus = F::textField}, meta1, true},
        {"text field F11", {.focus = F::textField}, f11, false},
        {"text field Ctrl+F11", {.focus = F::textField}, ctrlF11, false},
        {"text field Alt+K", {.focus = F::textField}, altK, false},
        {"text field composing", {.focus = F::textField, .composing = true}, ctrl1, false},
        {"code editor Ctrl+1", {.focus = F::codeEditor}, ctrl1, true},
        {"code editor F11", {.focus = F::codeEditor}, f11, false},
        {"code editor composing", {.focus = F::codeEditor, .composing = true}, ctrl1, false},
        {"suspended", {.suspended = true}, ctrl1, false},
        {"covered route", {.routeIsCurrent = false}, ctrl1, false},
        {"background", {.appActive = false}, ctrl1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(desktopCommandEnabled(c.context, c.chord), c.enabled) << c.name;
}

TEST(DesktopShortcutGateTest, TheChordMapHoldsTheApplicationCommandsWithTheUsersChords)
{
    const DesktopShortcutRegistry registry(false);
    // Empty bindings leave the commands on their default chords.
    const auto defaults = applicationChordMap(registry, {});
    EXPECT_EQ(defaults.value(f11), QStringLiteral("app.fullscreen"));
    EXPECT_EQ(defaults.value(ctrl1), QStringLiteral("app.trade"));
    EXPECT_EQ(defaults.value(DesktopKeyChord(DesktopLogicalKey::character('n'),
                                             DesktopKeyChord::Control | DesktopKeyChord::Shift)),
              QStringLiteral("app.notifications"));
    // Chart and editor commands are not the application's.
    EXPECT_FALSE(defaults.contains(DesktopKeyChord(DesktopLogicalKey::arrowLeft)));
    // The total backs up the lookups above: an extra command in the map would pass them but fail
    // here.
    EXPECT_EQ(defaults.size(), 9);

    DesktopShortcutBindings bindings;
    // An empty chord list unbinds the command. That differs from having no entry at all, which
    // keeps the default, as `app.trade` shows below by staying on Ctrl+1.
    bindings.set(QStringLiteral("app.fullscreen"), {});
    // User chords replace the default instead of joining it, so Alt+K finds the search and Ctrl+K
    // is no longer in the map.
    bindings.set(QStringLiteral("app.search"), {altK});
    const auto user = applicationChordMap(registry, bindings);
    EXPECT_FALSE(user.contains(f11));
    EXPECT_EQ(user.value(altK), QStringLiteral("app.search"));
    EXPECT_FALSE(user.contains(DesktopKeyChord(DesktopLogicalKey::character('k'), DesktopKeyChord::Control)));
    EXPECT_EQ(user.value(ctrl1), QStringLiteral("app.trade"));
}

} // namespace
} // namespace tavrin
