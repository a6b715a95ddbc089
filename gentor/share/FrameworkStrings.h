// String resources that the framework loads from the deliverable it is linked into (defines
// only: the resource compiler reads this too). Every generator deliverable's string table holds
// them.
#pragma once

#define FrameworkPathRuleText 129
#define FrameworkInvalidPathCaption 130
#define FrameworkResourceFolderCaption 177
#define FrameworkResourceFolderText 178
// Far from the numbers of a generator's own strings (its pages use 100 to 1300).
#define FrameworkMissingLibrariesCaption 3001
#define FrameworkMissingLibrariesText 3002
