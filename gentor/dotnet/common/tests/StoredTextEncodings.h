// A text as the files the targets read were stored over the years: UTF-8 with and without its
// byte-order mark, UTF-16LE after its mark, and ANSI (Windows-1252). The text holds letters of
// Latin-1 only, so every form can hold it. And resource lists stored in each of these forms.
#pragma once

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

struct StoredText {
  const char* Encoding;
  std::string Bytes;
};

inline std::vector<StoredText> StoredTextEncodings(const std::u16string& text) {
  std::string utf8, utf16 = "\xFF\xFE", ansi;
  for (char16_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
    ansi += static_cast<char>(c);
  }
  return {{"UTF-8", utf8}, {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8}, {"UTF-16LE with its mark", utf16},
          {"ANSI", ansi}};
}

// Resource lists chosen together in the file dialog, one per stored encoding, in the temporary
// folder (gone with the object): list N holds Line(N), then "styles\", which every list names.
class StoredZvrLists {
public:
  explicit StoredZvrLists(const std::wstring& prefix) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    folder.pop_back();
    answer_ = folder + L'\0';
    for (size_t i = 0; i < Count(); ++i) {
      const std::wstring name = prefix + std::to_wstring(i) + L".zvr";
      paths_.push_back(folder + L"\\" + name);
      std::ofstream(paths_.back().c_str(), std::ios::binary) << StoredTextEncodings(Line(i) + u"\r\nstyles\\\r\n")[i].Bytes;
      answer_ += name + L'\0';
    }
  }
  ~StoredZvrLists() {
    for (const std::wstring& path : paths_)
      DeleteFileW(path.c_str());
  }
  StoredZvrLists(const StoredZvrLists&) = delete;
  StoredZvrLists& operator=(const StoredZvrLists&) = delete;

  static size_t Count() { return StoredTextEncodings(u"").size(); }
  // A line of non-ASCII letters of its own in each list.
  static std::u16string Line(size_t list) {
    return u"images\\pr\u00f3j \u00e4\u00df" + std::u16string(1, static_cast<char16_t>(u'0' + list)) + u".gif";
  }
  // What the multi-select dialog answers: the folder, then each name, each ended by a null.
  const std::wstring& Answer() const { return answer_; }

private:
  std::vector<std::wstring> paths_;
  std::wstring answer_;
};
