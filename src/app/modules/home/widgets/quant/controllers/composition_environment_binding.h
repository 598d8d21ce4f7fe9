#pragma once

#include <QCoroTask>

namespace tavrin {

class QuantCompositionEditorController;

// Binds the editor's Python draft to the verified environment of its quant
// service, choosing the built-in one first when none is verified; true when
// it bound and saved. A draft bound elsewhere is rebound only when the user
// confirms. A view closed during a wait, or a replacement declined, answers
// false and changes nothing. StateError "运行环境未通过校验，请到环境与设置重新校验"
// when the service holds no verified environment afterwards; the
// selection's, the manifest reader's and the save's errors pass unchanged.
QCoro::Task<bool> bindCompositionEnvironment(QuantCompositionEditorController &editor);

} // namespace tavrin
