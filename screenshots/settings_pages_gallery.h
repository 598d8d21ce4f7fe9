#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

struct ScreenContext;

// The settings pages over a demo user of the local back end: the
// notification switches and the privacy switches, each in the form the
// window width selects.
std::unique_ptr<QWidget> noticePageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> socialPageScreen(const ScreenContext &context);

// The demo user's personal information page and its editors: the nickname
// (text), the gender (single choice), the phone number and the avatar.
std::unique_ptr<QWidget> personalPageScreen(const ScreenContext &context);
std::unique_ptr<QWidget> textEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> selectEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> phoneEditorScreen(const ScreenContext &context);
std::unique_ptr<QWidget> imageEditorScreen(const ScreenContext &context);

} // namespace tavrin
