// The project stream's settings entry around an XML text: "PublishProperty:", the text's length
// in characters, a line break, the text.
#pragma once

#include <string>

inline std::u16string SettingsEntry(const std::u16string& xml) {
  const std::string count = std::to_string(xml.size());
  return u"PublishProperty:" + std::u16string(count.begin(), count.end()) + u"\r\n" + xml;
}
