/*
 * Builds the two things a host stub needs beside a deployed program: the stub's path and its
 * configuration text. Program and folder names pass through attributeValue before they enter the
 * XML, while permission details go in as markup once ParseXml accepts them.
 */
#include "RunHost.h"

#include "settings/XmlTree.h"

namespace {

// Escapes text for a double-quoted attribute. Characters below 0x20 are dropped, tabs and line
// ends included, so a&b becomes a&amp;b.
std::u16string attributeValue(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default:
        if (c >= 0x20)
          out += c;
        break;
    }
  }
  return out;
}

}  // namespace

std::u16string HostStubPath(const std::u16string& executable) {
  std::u16string path = executable.substr(0, 259);
  // The dot itself is kept, because the appended name starts without one.
  std::size_t dot = path.rfind(u'.');
  if (dot != std::u16string::npos)
    path.resize(dot + 1);
  return path + u"DotNETHost.exe";
}

std::u16string HostStubConfigText(const std::u16string& executable, const std::u16string& startIn,
                                  const std::vector<WinFrmPermission>& permissions) {
  std::u16string t = u"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<configuration>\r\n<appSettings>\r\n";
  t += u"<add key=\"GuestName\" value=\"" + attributeValue(executable) + u"\"/>\r\n";
  t += u"<add key=\"GuestStartIn\" value=\"" + attributeValue(startIn) + u"\"/>\r\n";
  t += u"</appSettings>\r\n<PermissionSet class=\"System.Security.PermissionSet\" version=\"1\">\r\n";
  for (const WinFrmPermission& permission : permissions) {
    // A detail is one element of its own: anything else could end the permission set early.
    std::optional<XmlElement> element = ParseXml(permission.PermissionDetail);
    // An XML declaration may stand only at the start of a document, so a detail holding one cannot
    // be embedded here.
    if (element && permission.PermissionDetail.find(u"<?") == std::u16string::npos)
      t += permission.PermissionDetail;
  }
  t += u"\r\n</PermissionSet>\r\n</configuration>";
  return t;
}
