/*
 * Turns a data-screen glyph into a coloured icon by using the enum value as an index into a table
 * of catalogue icons.
 */
#include "app/quant/presentation/quant_data_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kQuantDataIcons{
    Icon::upload,
    Icon::uploadFile,
    Icon::download,
    Icon::cleaning,
    Icon::remove,
    Icon::eye,
    Icon::file,
    Icon::sensor,
    Icon::folder,
    Icon::info,
    Icon::calendar,
    Icon::chevronLeft,
    Icon::dataChevronRight,
    Icon::dataClose,
    Icon::expandMore,
    Icon::expandLess,
    Icon::refresh,
    Icon::error,
    Icon::sort,
};
// sort is 18, so the table needs 19 entries. Only the count is checked; the order must be kept by
// hand.
static_assert(kQuantDataIcons.size() == std::size_t(QuantDataGlyph::sort) + 1, "an icon for each data glyph");

} // namespace

QIcon quantDataIcon(QuantDataGlyph glyph, const QColor &color, int size)
{
    return boxIcon(kQuantDataIcons[std::size_t(glyph)], color, size);
}

} // namespace tavrin
