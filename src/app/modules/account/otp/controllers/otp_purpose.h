#pragma once

#include <QString>

namespace tavrin {

// Why a one-time code is wanted; it selects the server operations that
// send and check the code.
enum class OtpPurpose { registration = 0, passwordReset = 1, accountChange = 2, deleteAccount = 3 };

// "OtpPurpose." followed by the value's name.
QString otpPurposeText(OtpPurpose purpose);

} // namespace tavrin
