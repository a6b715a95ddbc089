// The IDE's XML document (hostshared ZVXmlCreateDocument): the deployed-information file is
// written and read through it. Names, values and texts pass as host strings; every object
// handed out carries one reference; failures are negative.
#pragma once

#include <cstdint>

#include "host/ZVIString.h"

class ZVIXmlElement;

class ZVIXmlNode : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL GetName(ZVIString** name) = 0;                  // 3
  // 4: the node's value; none (status 0) for a node without one, such as an element.
  virtual ZVSTATUS ZV_STDCALL GetValue(ZVIString** value) = 0;
  virtual ZVSTATUS ZV_STDCALL GetParent(ZVIXmlNode** parent) = 0;             // 5: none at the top
  virtual ZVSTATUS ZV_STDCALL GetFirstChild(ZVIXmlNode** child) = 0;          // 6: none without children
  virtual ZVSTATUS ZV_STDCALL GetChildCount(std::int32_t* count) = 0;         // 7
  virtual ZVSTATUS ZV_STDCALL GetChild(std::int32_t index, ZVIXmlNode** child) = 0;  // 8: from 0
  virtual ZVSTATUS ZV_STDCALL AppendChild(ZVIXmlNode* child) = 0;             // 9
  virtual ZVSTATUS ZV_STDCALL InsertBefore(ZVIXmlNode* child, ZVIXmlNode* before) = 0;  // 10
  virtual ZVSTATUS ZV_STDCALL RemoveChild(ZVIXmlNode* child) = 0;             // 11
  virtual ZVSTATUS ZV_STDCALL AsElement(ZVIXmlElement** element) = 0;         // 12: none when not an element
};

class ZVIXmlAttribute : public ZVIXmlNode {
public:
  virtual ZVSTATUS ZV_STDCALL SetValue(ZVIString* value) = 0;  // 13
};

class ZVIXmlElement : public ZVIXmlNode {
public:
  virtual ZVSTATUS ZV_STDCALL SetAttributeNode(ZVIXmlAttribute* attribute) = 0;          // 13
  // 14: the attribute's value; none (status 0) when the element has no such attribute.
  virtual ZVSTATUS ZV_STDCALL GetAttribute(ZVIString* name, ZVIString** value) = 0;
};

class ZVIXmlDocument : public ZVIXmlNode {
public:
  virtual ZVSTATUS ZV_STDCALL SetRoot(ZVIString* name, ZVIXmlElement** root) = 0;       // 13
  virtual ZVSTATUS ZV_STDCALL GetRoot(ZVIXmlElement** root) = 0;                        // 14: none when empty
  // 15: puts the XML declaration in front of the document.
  virtual ZVSTATUS ZV_STDCALL CreateDeclaration(ZVIString* version, ZVIString* encoding, ZVIString* standalone) = 0;
  virtual ZVSTATUS ZV_STDCALL CreateElement(ZVIString* name, ZVIXmlElement** element) = 0;    // 16
  virtual ZVSTATUS ZV_STDCALL CreateText(ZVIString* text, ZVIXmlNode** node) = 0;             // 17
  virtual ZVSTATUS ZV_STDCALL CreateAttribute(ZVIString* name, ZVIXmlAttribute** attribute) = 0;  // 18
  virtual ZVSTATUS ZV_STDCALL Save(ZVIString* path, ZVIString* encoding) = 0;                 // 19
  // 20: replaces the document by the file's; fails when the file cannot be read or parsed.
  // Document type declarations and external entities are refused.
  virtual ZVSTATUS ZV_STDCALL Load(ZVIString* path) = 0;
};

class ZVIXmlDocumentFactory : public ZVIUnknown {
public:
  virtual ZVSTATUS ZV_STDCALL CreateDocument(ZVIXmlDocument** document) = 0;  // 3: an empty document
};
