/*
 * Tests how the top bar picks its brand name and logo from the maker information. The maker is
 * used if there is one, then the data source, and the broker name stands in when neither gives a
 * name. Texts are trimmed.
 */
#include "app/modules/home/controllers/top_bar_brand.h"

#include "app/dataSdk/models/market/maker_info_dto.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Fills in just the name and logo; an empty optional means the field is absent.
MerchantSimpleDetailDTO merchant(std::optional<QString> name, std::optional<QString> logo)
{
    MerchantSimpleDetailDTO detail;
    detail.shortName = std::move(name);
    detail.logo = std::move(logo);
    return detail;
}

TEST(TopBarBrandTest, TheMakerElseTheDataSourceWithTheBrokerFallbackName)
{
    const QString broker = QStringLiteral("经纪商");
    MakerInfoDTO both;
    both.makerInfo = merchant(QStringLiteral(" Maker "), QStringLiteral(" https://x.example.com/m.png "));
    both.dataSourceInfo = merchant(QStringLiteral("Source"), QStringLiteral("https://x.example.com/s.png"));
    MakerInfoDTO sourceOnly;
    sourceOnly.dataSourceInfo = merchant(QStringLiteral("Source"), std::nullopt);
    MakerInfoDTO blankMaker;
    // The name trims to nothing, yet the result is the broker name and not "Source": having a
    // maker decides, not what the maker contains.
    blankMaker.makerInfo = merchant(QStringLiteral("   "), QString());
    blankMaker.dataSourceInfo = merchant(QStringLiteral("Source"), std::nullopt);

    struct Case {
        const char *name;
        // A pointer, because null is a case of its own: information not loaded yet.
        const MakerInfoDTO *info;
        TopBarBrand brand;
    };
    const MakerInfoDTO empty;
    const Case cases[] = {
        {"maker", &both, {QStringLiteral("Maker"), QStringLiteral("https://x.example.com/m.png")}},
        {"data source", &sourceOnly, {QStringLiteral("Source"), QString()}},
        // A maker without a name is still the merchant shown.
        {"blank maker", &blankMaker, {broker, QString()}},
        {"neither", &empty, {broker, QString()}},
        {"not loaded", nullptr, {broker, QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TopBarBrand::from(c.info), c.brand);
    }
}

} // namespace
} // namespace tavrin
