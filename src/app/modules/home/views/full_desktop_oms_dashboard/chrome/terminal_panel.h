#pragma once

#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/panel_surface.h"

#include <QWidget>

class QVBoxLayout;

namespace tavrin {

// A column on the widget without margins or spacing, as the panels stack
// their rows.
QVBoxLayout *flushColumn(QWidget *owner);

// The frame of a trade panel: a column on the panel background with the
// given header, else a `PanelHeader` when a title is given, else none,
// over the child that fills the rest.
class TerminalPanel : public PanelSurface {
    Q_OBJECT

public:
    explicit TerminalPanel(QWidget *child, QString title = {}, QWidget *header = nullptr, QWidget *parent = nullptr);

    QWidget *child() const noexcept { return child_; }
    // The header shown, if any.
    QWidget *header() const noexcept { return header_; }

private:
    QWidget *child_;
    QWidget *header_ = nullptr;
};

} // namespace tavrin
