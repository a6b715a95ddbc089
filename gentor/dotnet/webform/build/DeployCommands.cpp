/*
 * Puts together parameter strings for the batch interpreter and the data-control checker; names
 * are quoted but not escaped, so they must hold no quotation mark.
 */
#include "DeployCommands.h"

#include "common/build/BatchQuoting.h"

std::u16string BatchParameters(std::u16string_view batchName, std::u16string_view logName) {
  // Appending keeps what earlier batches wrote to the same log.
  return std::u16string(kBatchInterpreterSwitches) + u" call \"" + std::u16string(batchName) + u"\" >> \"" + std::u16string(logName) + u"\" 2>>&1";
}

std::u16string DataControlParameters(std::u16string_view buildFolder, const std::vector<std::u16string>& libraries) {
  std::u16string text = u"\"" + std::u16string(buildFolder) + u"\\\" \"" + kDataControlOutput + u"\" ";
  for (const std::u16string& library : libraries)
    text += u"\"" + library + u"\" ";
  return text;
}
