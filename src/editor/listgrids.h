#pragma once
// Set-ups of the small list grids of the channel window: the FM channels, the phone book and the
// two-tone list. The window's load handler runs them once, before its captions.
class FlexGrid;

namespace modRadioCh {
// Two columns (number, frequency in MHz), rows 1-25, the frequency picked from 87.0-108.0.
void InitRadioChGrid(FlexGrid &grid);
} // namespace modRadioCh

namespace modPhoneBook {
// Three columns (number, CALL ID, name), rows 1-25, free text; the CALL ID and name columns at
// least as wide as a full code and a full name need in the grid's font.
void InitPhoneBookGrid(FlexGrid &grid);
} // namespace modPhoneBook

namespace modTwoTone {
// Six columns (number, tone A, time A, tone B, time B, interval), rows 1-32; tones typed, times
// and the interval picked from their lists.
void InitTwoToneGrid(FlexGrid &grid);
} // namespace modTwoTone
