// Resource numbers shared by hinomado.rc and the C++ code. Plain #defines behind a classic include
// guard, because the resource compiler's preprocessor reads this file as well.
#ifndef HINOMADO_RESOURCE_IDS_H
#define HINOMADO_RESOURCE_IDS_H

#define IDI_MAINICON 1

// The nine menu pictures and the sound-test button's picture are icons, so that the system picks the
// size a screen's DPI wants. The forms name the picture list and the button's picture by the numbers
// below; picture i of a list is the icon HINOMADO_PICTURE_ICON(list, i).
#define IDB_MENUIMAGES 101
#define IDB_PLAY 102
#define HINOMADO_PICTURE_ICON(number, index) ((number) * 10 + (index))

#define IDI_MENUIMAGE0 1010
#define IDI_MENUIMAGE1 1011
#define IDI_MENUIMAGE2 1012
#define IDI_MENUIMAGE3 1013
#define IDI_MENUIMAGE4 1014
#define IDI_MENUIMAGE5 1015
#define IDI_MENUIMAGE6 1016
#define IDI_MENUIMAGE7 1017
#define IDI_MENUIMAGE8 1018
// The sound-test button's picture, a navy triangle pointing right.
#define IDI_PLAY 1020

// The coffee-break picture, a JPEG file as it is.
#define IDR_COFFEE 201

#endif
