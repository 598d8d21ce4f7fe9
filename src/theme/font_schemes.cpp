#include "theme/font_schemes.h"

#include "app/utils/screen/screen_adapter.h"

namespace tavrin {

namespace {

struct BaseStyle {
    int weight;
    double size;
};

// Weight and design size of each role, in role order.
constexpr std::array<BaseStyle, kTextRoleCount> kBaseStyles{{
    {900, 57}, {900, 48}, {900, 32}, // display
    {700, 20}, {700, 16}, {700, 11}, // headline
    {700, 28}, {900, 18}, {700, 14}, // title
    {400, 16}, {300, 14}, {400, 11}, // body
    {700, 20}, {400, 16}, {700, 12}, // label
}};

} // namespace

TextStyle designTextStyle(int weight, double designSize)
{
    TextStyle style;
    style.fontFamily = QString::fromLatin1(kBaseFontFamily);
    style.fontWeight = weight;
    style.fontSize = ScreenAdapter::instance().scaledFont(designSize);
    return style;
}

const TextStyle &baseTextStyle(TextRole role)
{
    // Views are built on the UI thread only.
    static std::array<std::optional<TextStyle>, kTextRoleCount> styles;
    const auto i = static_cast<std::size_t>(role);
    if (!styles[i])
        styles[i] = designTextStyle(kBaseStyles[i].weight, kBaseStyles[i].size);
    return *styles[i];
}

const TextTheme &textTheme()
{
    static const TextTheme theme = [] {
        TextTheme made;
        for (std::size_t i = 0; i < kTextRoleCount; ++i)
            made.set(static_cast<TextRole>(i), baseTextStyle(static_cast<TextRole>(i)));
        return made;
    }();
    return theme;
}

} // namespace tavrin
