#include "app/modules/settings/centre/views/settings_forms_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Two plain forms; the compact one may ask for more width than the window
// has, so that showing it grows the window while the forms join the stack.
class TwoFormsPage final : public SettingsFormsPage {
public:
    TwoFormsPage() { buildForms(); }

    int compactMinimumWidth = 0;

protected:
    QWidget *buildCompact() override
    {
        auto *form = new QLabel(QStringLiteral("compact"));
        form->setMinimumWidth(compactMinimumWidth);
        return form;
    }
    QWidget *buildDesktop() override { return new QLabel(QStringLiteral("desktop")); }
};

// The warnings of Qt's stacked layout written while it lives (the
// offscreen platform writes warnings of its own).
class QtWarnings {
public:
    QtWarnings() : previous_(qInstallMessageHandler(&QtWarnings::collect)) { lines().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;

    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtWarningMsg && text.contains(QLatin1String("QStackedLayout")))
            lines() << text;
    }

    QtMessageHandler previous_;
};

TEST(SettingsFormsPageTest, ARebuildThatWidensTheWindowChoosesAFormOfTheStack)
{
    TwoFormsPage page;
    page.resize(900, 400);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_FALSE(page.isDesktopForm());

    // A rebuild of the shown page, as a change of language asks for, whose
    // compact form no longer fits below the desktop width.
    page.compactMinimumWidth = 1000;
    QtWarnings warnings;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&page, &change);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(page.width(), 1000);
    EXPECT_TRUE(page.isDesktopForm());
}

} // namespace
} // namespace tavrin
