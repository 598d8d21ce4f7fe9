/*
 * Checks that keyText finds its text through the installed translator, falls back to the key
 * itself and then fills in the parameters.
 */
#include "app/utils/format/key_text.h"

#include "key_text_test_translator.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(KeyTextTest, TranslatesThroughTheInstalledTranslatorAndFillsParameters)
{
    EXPECT_EQ(keyText(QStringLiteral("errorTip_required")), QStringLiteral("errorTip_required"));
    // Installed by its constructor and removed by its destructor, so the texts apply until the
    // test ends.
    const test::KeyTextTestTranslator translator({
        {QStringLiteral("errorTip_required"), QStringLiteral("Required")},
        {QStringLiteral("greeting"), QStringLiteral("@name and @name again, @names, @count")},
    });
    EXPECT_EQ(keyText(QStringLiteral("errorTip_required")), QStringLiteral("Required"));
    // The translator returns a null string for this key.
    EXPECT_EQ(keyText(QStringLiteral("unknown_key")), QStringLiteral("unknown_key"));
    // Every occurrence is replaced, literally, one parameter after another:
    // "@names" holds "@name" and is changed by it.
    EXPECT_EQ(keyText(QStringLiteral("greeting"), {{QStringLiteral("name"), QStringLiteral("Ann")},
                                                   {QStringLiteral("count"), QStringLiteral("$1 @name")}}),
              QStringLiteral("Ann and Ann again, Anns, $1 @name"));
}

} // namespace
} // namespace tavrin
