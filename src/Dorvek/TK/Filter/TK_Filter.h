#pragma once
// The toolkit's filters: plain sections, their four-lane twins and the designers.

#include "Dorvek/TK/Filter/TK_FilterDesigners.h"
#include "Dorvek/TK/Filter/TK_FilterSections.h"
#include "Dorvek/TK/Filter/TK_FilterSectionsNEON.h"
