#pragma once

#include <QWidget>

#include <memory>

namespace tavrin {

// The form inputs on the desktop backdrop: phone fields with a number and
// with a refused one, the select field with its menu open, the country
// picker with its flags, and the date-range input with a range and the
// calendar it opens.
std::unique_ptr<QWidget> formFieldsGallery();

} // namespace tavrin
