// Resource numbers shared by hinomado.rc and the C++ code. Plain #defines behind a classic include
// guard, because the resource compiler's preprocessor reads this file as well.
#ifndef HINOMADO_RESOURCE_IDS_H
#define HINOMADO_RESOURCE_IDS_H

#define IDI_MAINICON 1

// The menu pictures and the sound-test button's picture are icons, so that the system picks the size a
// screen's DPI wants. The forms name a picture list and the button's picture by the numbers below; list n
// is the icon HINOMADO_PICTURE_ICON(n), each image of which holds the list's pictures side by side,
// HINOMADO_PICTURE_COLUMNS(n) to a row, in rows from the top. One icon for nine pictures saves the
// resource directory entries and the PNG headers of eight, and the pictures compress better together.
#define IDB_MENUIMAGES 101
#define IDB_PLAY 102
#define HINOMADO_PICTURE_ICON(number) ((number) * 10)
#define HINOMADO_PICTURE_COLUMNS(number) ((number) == IDB_MENUIMAGES ? 3 : 1)

// The nine menu pictures, three rows of three.
#define IDI_MENUIMAGES 1010
// The sound-test button's picture, a navy triangle pointing right.
#define IDI_PLAY 1020

// The coffee-break picture, a JPEG file as it is.
#define IDR_COFFEE 201

#endif
