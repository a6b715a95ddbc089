// Host strings of the interface kind (hostvm CreateZVIString), held in a CZV_String: the kind of
// the settings' text fields and of the texts handed to the IDE.
#pragma once

#include "CZV_String.h"
#include "host/hostvm.h"

// A holder of a new interface-kind string of the text (none text: the empty text); empty when
// the string could not be made.
inline CZV_String HostText(const char16_t* text) {
  ZVIString* string = nullptr;
  if (CreateZVIString(text ? text : u"", &string) < 0) {
    string = nullptr;
    CZV_String::NoteFailedMake();
  }
  CZV_String holder;
  holder.Attach(string);
  return holder;
}

// The text of a holder; an empty holder reads as the empty text.
inline const char16_t* TextOf(const CZV_String& holder) {
  const char16_t* text = holder.GetText();
  return text ? text : u"";
}
