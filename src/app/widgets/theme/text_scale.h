#pragma once

class QWidget;

namespace tavrin {

// The desktop text scale of a subtree: set on its root, it scales the text
// of every view inside it from the sizes they were given.

// Sets the factor on the root, scales the root and every view inside it
// that has a font of its own (1 gives them back their own sizes), and
// tells every view to restyle, so that views whose style sheets set their
// text sizes take them from textScaleOf.
void applyTextScale(QWidget &root, double factor);

// The factor of the nearest scaled subtree around the view, else 1.
double textScaleOf(const QWidget *widget);

// A view built apart from where it will show (a dialog's body, built
// before the dialog exists) takes the factor of the view it opens from, so
// that what reads textScaleOf while it builds sizes itself for that
// factor. Its texts take the factor when it is shown over the window.
void carryTextScale(QWidget &detached, const QWidget *from);

} // namespace tavrin

namespace tavrin {

// Scales the subtree the view is in (its nearest scaled root, else its
// window) without storing the factor: a preview of a setting.
void previewTextScale(QWidget &inside, double factor);

} // namespace tavrin
