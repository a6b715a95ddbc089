// The items of a generator's message list as the IDE fetches them: "E>", "W>" or "U>" before
// each text, in order; none when the generator has no list.
#pragma once

#include <string>
#include <vector>

#include "IdeSite.h"
#include "host/ZVGuids.h"
#include "host/ZVIGeneratorMessage.h"

inline std::vector<std::u16string> MessageItems(ZVIGeneratorMessage* generator) {
  std::vector<std::u16string> items;
  ZVINameList* list = nullptr;
  if (generator->GetMessages(&list) < 0 || !list)
    return items;
  std::int32_t count = 0;
  list->GetCount(&count);
  for (std::int32_t i = 0; i < count; ++i) {
    ZVIString* item = nullptr;
    list->GetItem(i, &item);
    items.push_back(zvide::TextOf(item));
    if (item)
      item->Release();
  }
  list->Release();
  return items;
}

// The items of any generator object's message list; none when it has no list.
inline std::vector<std::u16string> GeneratorMessageItems(ZVIUnknown* generator) {
  std::vector<std::u16string> items;
  void* messages = nullptr;
  if (generator->QueryInterface(&zvguid::IID_ZVIGeneratorMessage, &messages) >= 0 && messages) {
    items = MessageItems(static_cast<ZVIGeneratorMessage*>(messages));
    static_cast<ZVIGeneratorMessage*>(messages)->Release();
  }
  return items;
}
