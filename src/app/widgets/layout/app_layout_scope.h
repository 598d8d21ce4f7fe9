#pragma once

#include "app/utils/desktop/app_layout_type.h"

#include <QWidget>

namespace tavrin {

// A container whose descendants may ask it for the page layout type. It
// carries no setting: every view reads the card layout, with or without a
// scope above it.
class AppLayoutScope : public QWidget {
    Q_OBJECT

public:
    explicit AppLayoutScope(QWidget *parent = nullptr);

    static AppLayoutType of(const QWidget *context);
};

// Whether the view is laid out in the traditional (dense) arrangement.
class AppLayoutContext {
public:
    static bool isTraditionalLayout(const QWidget *context);

    AppLayoutContext() = delete;
};

} // namespace tavrin
