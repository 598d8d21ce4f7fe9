#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace tavrin {

// What the desktop dialog frame shows and how its buttons behave, without
// the result type: the confirm action is the dialog's own (see
// FullDesktopDialog). Texts are source texts of the desktop catalogue; the
// frame shows them translated.
struct FullDesktopDialogSpec {
    static constexpr double minimumWidth = 280;

    // The width of the box, also its maximum.
    double maxWidth = 420;
    QString title;
    std::optional<QString> subtitle = std::nullopt;
    // Taken over by the frame.
    QWidget *body = nullptr;
    // No cancel button without one.
    std::optional<QString> cancelLabel = std::nullopt;
    QString confirmLabel;
    std::optional<QColor> confirmColor = std::nullopt;
    // The tint of the leading icon; the palette's blue when absent.
    std::optional<QColor> accentColor = std::nullopt;
    std::optional<QIcon> leading = std::nullopt;
    // Asked on every confirm press; confirm does nothing unless it answers true.
    std::function<bool()> canConfirm = {};
    bool confirmEnabled = true;
    // The confirm button's object name, by which callers find it.
    QString confirmButtonKey = {};
    // Buttons before cancel and confirm (taken over).
    QList<QWidget *> extraActions = {};
    // When present, the whole button row (taken over).
    std::optional<QList<QWidget *>> actions = std::nullopt;
    bool compact = false;
    bool closeEnabled = true;
    // Runs instead of closing when close or cancel is pressed.
    std::function<void()> onClose = {};
    // The body scrolls, at most as high as scrollBodyMaxHeight allows.
    bool scrollBody = false;

    // The tallest a scrolling body may be in a window of the given height.
    static int scrollBodyMaxHeight(int windowHeight, bool compact);
};

} // namespace tavrin
