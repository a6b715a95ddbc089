// Resource numbers that the shared list helpers load from the module they run in: the check
// column's two icons and the file chooser's "Select" text. Each target's resources give them.
#pragma once

#define ListCheckedIcon 120
#define ListUncheckedIcon 121
#define SelectButtonText 176
