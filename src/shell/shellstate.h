#pragma once
// Values the application shell keeps for the whole run and that several subsystems read or
// write: the running language, colours taken at start-up, the channel lock, file names and the
// shared flags. Plain inline globals, as the rest of the program reaches them by name.
#include <QString>
#include <array>
#include <cstdint>

// Running user-interface language: 1 Simplified Chinese, 2 Traditional Chinese, 3 English.
// Start-up always sets 3.
inline int16_t CurLanguage = 3;
// [Setting] EngFont and ChsFont as read at start-up, and the font of the running language that
// the dialogs set on their controls.
inline QString EngFontName;
inline QString ChsFontName;
inline QString FaceFontName;

// Marker that ends a list in the channel-grid layout and other item lists.
inline const QString ItemEndMark = QStringLiteral("*EndOfThisItem*");

// [Setting] DefColor as read at start-up: the background of emptied channel cells, as decimal
// text. Before start-up it holds a font name, and the file may hold any text, so readers must
// cope with text that is not a number.
inline QString DefColorText = QStringLiteral("宋体");

// Decimal texts of the text colours of band boxes 0 and 2; the frequency cells of window A take
// the first, all others the second.
inline QString FreBandAColor = QStringLiteral("0");
inline QString FreBandBColor = QStringLiteral("0");

// The channel grid's back colour and selection colour, kept by the channel window's set-up so the
// interface lock can restore them (0x00BBGGRR, as the grid stores colours).
inline int32_t GridChBackColor = 0;
inline int32_t GridChColorSave = 0;

// Channel lock: "ShowLock" while locked, "ShowNo" or "NoMenu" otherwise. The grid editors ignore
// edits only while it is "ShowLock".
inline QString ChLockState = QStringLiteral("ShowNo");

// Data files: the current one (shown in the status bar), the default one under the data folder,
// and the last one chosen in an open dialog (kept, read by nobody).
inline QString CurFileName;
inline QString DefFileName;
inline QString OpenFileName;

// 1 once the user has confirmed leaving; until then the channel window refuses to close.
inline int16_t SoftExiting = 0;
// Non-zero when the program closes itself without asking (the language switch).
inline int16_t SilentExit = 0;
// 255 while the automatic channel fill window is shown.
inline int16_t AutoInputOpen = 0;
// Text typed into the access-code dialog, read by every factory gate.
inline QString InputCodeText;
// [Setting] VolumeMode as read at start-up; the volume window writes it.
inline int16_t CurVolumeMode = 0;
// The new read/write code typed in the settings pages, two bytes a character; start-up empties it
// (0xFF throughout).
inline std::array<uint8_t, 16> NewRdWrCode{};
