/*
 * Assembles the desktop theme for a brightness and shares one instance of each through function
 * statics. The build picks the scheme and custom colours, puts the scheme's onSurface colour into
 * the text styles, then derives the component settings from both. That order matters because the
 * app bar title starts from the finished text theme. The result is const behind a shared_ptr, so
 * callers read the same object.
 */
#include "theme/app_theme_builder.h"

#include "theme/color_opacity.h"
#include "theme/desktop_color_sets.h"
#include "theme/desktop_text_theme.h"

namespace tavrin {

namespace {

constexpr QRgb kTransparent = 0x00000000;
constexpr QRgb kButtonBackground = 0xFF09D08C;
constexpr QRgb kButtonForeground = 0xFF071A14;

// A value that differs between the two brightnesses.
struct Pair {
    QRgb dark;
    QRgb light;
    QRgb of(Brightness b) const { return b == Brightness::dark ? dark : light; }
};

// Each pair lists the dark value first. Both are QRgb, so swapping them still compiles and
// exchanges the brightnesses.
constexpr Pair kPanel{0xFF121B25, 0xFFF9F5EE};
constexpr Pair kDialogBackground{0xFF18212B, 0xFFFCFAF5};
constexpr Pair kBottomBarBackground{0xFF141D27, 0xFFF4EEE5};
constexpr Pair kBottomSheetBackground{0xFF121A24, 0xFFFBF8F2};

// Works on a copy of the base text theme and recolours it before desktopTextTheme takes it over. A
// role without a style is skipped and so stays unset at this step.
TextTheme coloredTextTheme(const ColorScheme &scheme)
{
    TextTheme theme = textTheme();
    const QRgb onSurface = scheme.color(ColorRole::onSurface);
    for (std::size_t i = 0; i < kTextRoleCount; ++i) {
        const auto role = static_cast<TextRole>(i);
        std::optional<TextStyle> style = theme.style(role);
        if (!style)
            continue;
        style->color = onSurface;
        theme.set(role, std::move(style));
    }
    return desktopTextTheme(theme);
}

ButtonColors buttonColors(const ColorScheme &scheme)
{
    // The first two colours are the same in both brightnesses; the last two follow the scheme.
    return {kButtonBackground, kButtonForeground, withOpacity(scheme.color(ColorRole::surfaceVariant), 0.75),
            scheme.color(ColorRole::onSurfaceVariant)};
}

ComponentThemes components(Brightness b, const ColorScheme &scheme, const TextTheme &text)
{
    const auto role = [&scheme](ColorRole which) { return scheme.color(which); };
    const bool dark = b == Brightness::dark;
    const QRgb panel = kPanel.of(b);

    ComponentThemes made;
    made.scaffoldBackground = kTransparent;
    // withOpacity replaces the alpha and keeps the channels: the dark panel 0xFF121B25 at 0.82
    // gives round(209.1) = 209, so 0xD1121B25.
    made.cardColor = withOpacity(panel, 0.82);
    made.card = {withOpacity(panel, 0.74), 26, withOpacity(role(ColorRole::outlineVariant), 0.18)};
    made.dialog = {kDialogBackground.of(b), 26};
    made.divider = {withOpacity(role(ColorRole::outlineVariant), 0.16), 1, 1};

    // A copy of the style, so the weight and colour set below change the app bar title but not
    // titleMedium in the text theme. The base style stands in when the role is unset.
    TextStyle title = text.style(TextRole::titleMedium).value_or(baseTextStyle(TextRole::titleMedium));
    title.fontWeight = 700;
    title.color = role(ColorRole::onSurface);
    made.appBar = {kTransparent, role(ColorRole::onSurface), title};

    made.input.fill = dark ? withOpacity(0xFF16202B, 0.88) : withOpacity(0xFFF3EEE5, 0.96);
    made.input.label = role(ColorRole::onSurfaceVariant);
    made.input.labelWeight = 500;
    made.input.hint = withOpacity(role(ColorRole::onSurfaceVariant), 0.72);
    made.input.contentPadding = 18;
    made.input.radius = 20;
    made.input.enabledBorder = {withOpacity(role(ColorRole::outlineVariant), 0.26), 1};
    made.input.focusedBorder = {withOpacity(role(ColorRole::primary), 0.92), 1.4};
    made.input.errorBorder = {withOpacity(role(ColorRole::error), 0.85), 1};
    made.input.focusedErrorBorder = {withOpacity(role(ColorRole::error), 0.95), 1.3};

    made.elevatedButton = buttonColors(scheme);
    // These values are matched by position, so their order must follow the member order of the
    // settings type.
    made.filledButton = {buttonColors(scheme), 58, 24, 18, 16, 700, 0.1, 20};
    made.textButton = {role(ColorRole::primary), 600};

    made.bottomNavigationBar = {kBottomBarBackground.of(b), role(ColorRole::primary)};
    made.bottomAppBarBackground = kBottomBarBackground.of(b);
    made.bottomSheet = {kBottomSheetBackground.of(b), 28};
    // The second value is stronger in the dark theme: 0.20 gives alpha 51, 0.14 gives 36.
    made.navigationRail = {kTransparent,
                           withOpacity(role(ColorRole::primary), dark ? 0.20 : 0.14),
                           role(ColorRole::primary),
                           withOpacity(role(ColorRole::onSurfaceVariant), 0.76),
                           20,
                           role(ColorRole::onSurface),
                           700,
                           role(ColorRole::onSurfaceVariant),
                           500};
    return made;
}

std::shared_ptr<const AppTheme> build(Brightness b)
{
    const ColorScheme &scheme = b == Brightness::dark ? desktopDarkScheme() : desktopLightScheme();
    const CustomColors &custom = b == Brightness::dark ? desktopDarkCustomColors() : desktopLightCustomColors();
    TextTheme text = coloredTextTheme(scheme);
    ComponentThemes settings = components(b, scheme, text);
    // The scheme and custom colours are copied into the theme, while text is moved, which is
    // possible only because components has finished reading it.
    return std::make_shared<const AppTheme>(
        AppTheme{scheme, custom, std::move(text), QString::fromLatin1(kBaseFontFamily), std::move(settings)});
}

} // namespace

std::shared_ptr<const AppTheme> buildAppTheme(Brightness brightness)
{
    // Views are built on the UI thread only.
    static const std::shared_ptr<const AppTheme> dark = build(Brightness::dark);
    // The first call builds both themes, whichever brightness it asks for; later calls only copy a
    // shared_ptr.
    static const std::shared_ptr<const AppTheme> light = build(Brightness::light);
    return brightness == Brightness::dark ? dark : light;
}

} // namespace tavrin
