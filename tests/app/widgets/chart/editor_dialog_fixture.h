#pragma once

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/desktop_dialog/full_desktop_dialog.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin::test {

// Runs what an editor posted: the deferred rebuild and the deletions.
inline void settleEditor()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A shown 1280x800 window in one scheme, on virtual time, over which an
// indicator editor opens as a desktop dialog; controls are found by key.
class EditorDialogFixture : public ::testing::Test {
protected:
    explicit EditorDialogFixture(Brightness brightness)
    {
        ThemeScope::setTheme(&window, buildAppTheme(brightness));
        window.resize(1280, 800);
        window.show();
    }

    FullDesktopDialogRoute *route() const { return FullDesktopDialogRoute::topOf(&window); }
    template <typename T>
    T *find(const QString &key) const
    {
        return route() ? route()->findChild<T *>(key) : nullptr;
    }
    QStringList comboTexts(const QString &key) const
    {
        QStringList out;
        auto *combo = find<QComboBox>(key);
        for (int i = 0; combo && i < combo->count(); ++i)
            out.append(combo->itemText(i));
        return out;
    }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget window;
};

} // namespace tavrin::test
