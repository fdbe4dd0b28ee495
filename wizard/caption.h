#pragma once

// The wizard's caption: the application's title (the caption of its error boxes), the main
// window's caption, and the name of the single-instance mutex by which a second start finds the
// running copy.
inline constexpr wchar_t wizardCaption[] = L"Asistente para unificaci\u00F3n de auxiliares";
// The same in Windows-1252, for the 8-bit mutex and window search: "ó" is the byte 0xF3. Other
// copies of this and earlier builds look for that byte sequence.
inline constexpr char wizardCaption1252[] = "Asistente para unificaci\xF3n de auxiliares";
