#pragma once
// Resource identifiers shared by pelvar.rc and the window code.
#define IDI_PELVAR 1
