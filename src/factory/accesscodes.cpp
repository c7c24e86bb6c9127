/*
 * Upper-cases the typed text and compares InputCodeText with a code as a whole, case-sensitive
 * string.
 */
#include "factory/accesscodes.h"

#include "shell/shellstate.h"

namespace modAccessCode {

QString TypedCodeText(const QString &typed)
{
    return typed.toUpper();
}

bool CodeMatches(std::u16string_view code)
{
    return InputCodeText == QStringView(code.data(), static_cast<qsizetype>(code.size()));
}

} // namespace modAccessCode
