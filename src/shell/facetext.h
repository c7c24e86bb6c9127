#pragma once
// The user-interface text table: entries 0-1000 of the running language, looked up by number by
// every window and used exactly as stored (no trimming).
#include <QString>
#include <array>

namespace modSoftFace {

inline constexpr int FaceTextCount = 1001;
inline std::array<QString, FaceTextCount> FaceText;

// Fills FaceText for CurLanguage, first setting a value outside 1..3 to 3. Entries the
// language does not assign keep their value (empty), so filling twice changes nothing.
void LoadFaceText();

} // namespace modSoftFace
