// Resource numbers shared by hinomado.rc and the C++ code. Plain #defines behind a classic include
// guard, because the resource compiler's preprocessor reads this file as well.
#ifndef HINOMADO_RESOURCE_IDS_H
#define HINOMADO_RESOURCE_IDS_H

#define IDI_MAINICON 1

#define IDB_MENUIMAGES 101
// The sound-test button's picture, magenta where the button shows through.
#define IDB_PLAY 102

// The coffee-break picture, a JPEG file as it is.
#define IDR_COFFEE 201

#endif
