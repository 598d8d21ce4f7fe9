#include "app/modules/home/widgets/shortcut_editor/controllers/shortcut_category.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// "应用" names the application where a scope is shown and "apply" on the
// editing dialogs' buttons; each meaning keeps its own words.
TEST(ShortcutCategoryTest, TheApplicationScopeIsNotTheApplyButton)
{
    struct Case {
        const char *lang;
        const char *scope;
        const char *apply;
    };
    const Case cases[] = {
        {"zh", "应用", "应用"},
        {"en", "Application", "Apply"},
        {"ja", "アプリ全体", "適用"},
    };
    const QString scope = ShortcutCategories::scopeText(DesktopShortcutScope::application);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lang);
        const QString lang = QString::fromLatin1(c.lang);
        EXPECT_EQ(desktopTextForLanguage(scope, lang), QString::fromUtf8(c.scope));
        EXPECT_EQ(desktopTextForLanguage(QStringLiteral("应用"), lang), QString::fromUtf8(c.apply));
    }
    for (const char *lang : {"ko", "ar", "vi", "th"}) {
        SCOPED_TRACE(lang);
        EXPECT_NE(desktopTextForLanguage(scope, QString::fromLatin1(lang)), scope);
    }
}

} // namespace
} // namespace tavrin
