#pragma once

#include "app/widgets/theme/application_theme_installer.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin::test {

// Pictures of the composition flows, taken inside their own runs: with
// TAVRIN_FLOW_PICTURES naming a folder, take() writes a window as the flow
// shows it there as <name>-<scheme>-<width>.png, and the flow runs in the
// scheme TAVRIN_FLOW_SCHEME names ("light" unless it says "dark"). Without
// the folder nothing is written and the scheme is left as it is.
class CompositionFlowPictures {
public:
    CompositionFlowPictures()
        : folder_(qEnvironmentVariable("TAVRIN_FLOW_PICTURES")),
          dark_(qEnvironmentVariable("TAVRIN_FLOW_SCHEME") == QLatin1String("dark"))
    {
        if (!folder_.isEmpty())
            ApplicationThemeInstaller::apply(*qApp, dark_ ? Brightness::dark : Brightness::light);
    }
    ~CompositionFlowPictures()
    {
        if (!folder_.isEmpty())
            ApplicationThemeInstaller::apply(*qApp, Brightness::light);
    }
    CompositionFlowPictures(const CompositionFlowPictures &) = delete;
    CompositionFlowPictures &operator=(const CompositionFlowPictures &) = delete;

    // The window of the widget `find` gives, once the views have settled,
    // every scroll area around that widget has scrolled down to it and the
    // views have settled again (they may build it anew meanwhile); at the
    // window's size, or at each of `sizes` in turn.
    void take(const std::function<QWidget *()> &find, const QString &name, const std::function<void()> &settle,
              const QList<QSize> &sizes = {}) const
    {
        if (folder_.isEmpty())
            return;
        settle();
        QWidget *shown = find();
        ASSERT_NE(shown, nullptr) << name.toStdString() << ": nothing to take";
        QWidget *window = shown->window();
        for (const QSize size : sizes.isEmpty() ? QList<QSize>{window->size()} : sizes) {
            window->resize(size);
            settle();
            shown = find();
            ASSERT_NE(shown, nullptr) << name.toStdString() << ": gone at " << size.width();
            scrollDownTo(*shown);
            settle();
            shown = find();
            ASSERT_NE(shown, nullptr) << name.toStdString() << ": gone once scrolled to";
            ASSERT_TRUE(QDir().mkpath(folder_));
            const QString path = QDir(folder_).filePath(QStringLiteral("%1-%2-%3.png")
                                                            .arg(name, dark_ ? QStringLiteral("dark") : QStringLiteral("light"))
                                                            .arg(window->width()));
            EXPECT_TRUE(window->grab().toImage().save(path, "PNG")) << "cannot write " << path.toStdString();
        }
    }

private:
    // Down (or up) to it, as a trader scrolls to read it; across as it was.
    static void scrollDownTo(QWidget &shown)
    {
        for (QWidget *at = shown.parentWidget(); at; at = at->parentWidget()) {
            auto *area = qobject_cast<QScrollArea *>(at);
            if (!area || !area->widget())
                continue;
            QScrollBar *bar = area->verticalScrollBar();
            const int top = shown.mapTo(area->widget(), QPoint()).y() - 24;
            const int bottom = top + shown.height() + 48;
            if (bottom - bar->value() > area->viewport()->height())
                bar->setValue(bottom - area->viewport()->height());
            if (top < bar->value())
                bar->setValue(top);
        }
    }

    QString folder_;
    bool dark_ = false;
};

} // namespace tavrin::test
