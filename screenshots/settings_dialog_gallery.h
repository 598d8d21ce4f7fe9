#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The system settings dialog over a demo user, opened on one section; the
// shortcuts section with a draft that has unsaved changes.
std::unique_ptr<QWidget> settingsDialogScreen(const ScreenContext &context, int section);
// The shortcuts section with the capture dialog open on a conflicting chord.
std::unique_ptr<QWidget> shortcutCaptureScreen(const ScreenContext &context);

} // namespace tavrin
