// Saving a document under a name the user chose. A file that is already there is replaced only
// when the user agrees; when the save fails, a file that the save itself created is removed
// again, so a failed Save As leaves no half-written new file behind. A file that was there before
// is never removed.
#pragma once

#include <filesystem>
#include <functional>

enum class SaveOutcome {
  Saved,
  Declined,  // the file exists and the user would not replace it; nothing was written
  Failed,    // the save reported failure
};

// askReplace runs only when the file exists; save writes the file and answers whether it worked.
SaveOutcome SaveReplacing(const std::filesystem::path& path, const std::function<bool()>& askReplace,
                          const std::function<bool()>& save);
