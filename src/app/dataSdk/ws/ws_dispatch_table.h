#pragma once

#include "app/utils/json/json_value.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace tavrin {

// The receive step of the realtime connection: which handler takes the
// inbound frames of which action.
class WsDispatchTable {
public:
    using FrameHandler = std::function<void(const JsonObject &frame)>;
    // Takes the binary frames of its action that it can read straight from
    // their bytes (true), exactly as the action's handler would take them
    // once parsed; any other frame it leaves alone (false) for the parse.
    using FrameShortcut = bool (*)(QByteArrayView utf8);

    WsDispatchTable() = default;
    explicit WsDispatchTable(std::map<qint64, FrameHandler> handlers,
                             std::map<qint64, FrameShortcut> shortcuts = {})
        : handlers_(std::move(handlers)), shortcuts_(std::move(shortcuts))
    {
    }

    // Replaces the handler of one action code, and drops its shortcut.
    void set(qint64 action, FrameHandler handler);

    // Parses one text and hands the frame to its action's handler (an
    // ASCII text goes by the shortcuts first, as its bytes). Frames
    // that are not objects or lack an action are dropped silently; an
    // unsupported or unknown action is dropped with a warning, and so is a
    // frame whose handler fails (the warning names the action and the
    // failure). Never throws.
    void dispatch(const QString &text) const;
    // The same for a binary message, read from its UTF-8 bytes without
    // decoding them first (by a shortcut, where one takes the frame).
    // Bytes that do not parse (invalid UTF-8 among them) take the text
    // path after decoding, so handlers and warnings see exactly what
    // dispatch(QString::fromUtf8(bytes)) gives them.
    void dispatchUtf8(QByteArrayView bytes) const;

    // Normalises the "action" value of an inbound frame to a code: an
    // integer, a number cut toward zero, an integer text (sign, blanks and
    // 0x accepted) or an action name (any case, "-" and blanks as "_").
    static std::optional<qint64> parseActionValue(const JsonValue &value);

private:
    // Whether a shortcut took the frame.
    bool takeByShortcut(QByteArrayView utf8) const;
    // Routes a parsed frame; payload gives the frame's text for a warning.
    void route(const JsonValue &decoded, const std::function<QString()> &payload) const;

    std::map<qint64, FrameHandler> handlers_;
    std::map<qint64, FrameShortcut> shortcuts_;
};

} // namespace tavrin
