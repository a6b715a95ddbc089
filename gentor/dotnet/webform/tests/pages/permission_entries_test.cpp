/*
 * Checks how stored permission texts are laid over the rows of WebPermissionTable and how the list
 * changes afterwards. BuildPermissionEntries gives one entry for each table row in table order, so
 * the tests compare entry and row by the same index. An entry without text is one that is not
 * granted, and GrantedPermissions picks out the entries to be saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "pages/PermissionEntries.h"
#include "settings/Tables.h"

namespace {

// Keeps one byte of each UTF-16 unit, which is enough for the ASCII names and XML here and lets a
// failure print readable text.
std::string narrow(const std::u16string& t) { return std::string(t.begin(), t.end()); }

size_t granted(const std::vector<PermissionEntry>& entries) { return GrantedPermissions(entries).size(); }

// Of the four stored pairs only the first takes effect: the second differs in letter case, the
// third repeats a name already filled and the fourth has no row.
TEST(PermissionEntries, StoredTextsFindTheirRowByExactName) {
  const auto entries = BuildPermissionEntries({{u"DnsPermission", u"<dns/>"},
                                               {u"dnspermission", u"<lower/>"},
                                               {u"DnsPermission", u"<second/>"},
                                               {u"NoSuchPermission", u"<x/>"}});
  ASSERT_EQ(entries.size(), static_cast<size_t>(WebPermissionCount));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(narrow(entries[i].Name));
    EXPECT_EQ(entries[i].Name, WebPermissionTable[i].Name);
    EXPECT_EQ(narrow(entries[i].Xml), entries[i].Name == u"DnsPermission" ? "<dns/>" : "");
  }
  EXPECT_EQ(granted(entries), 1u);
  // What a save stores: the dropped name and the second copy are gone.
  const auto stored = GrantedPermissions(entries);
  EXPECT_EQ(narrow(stored[0].Name), "DnsPermission");
}

TEST(PermissionEntries, CustomLevelAddsTheDefaultsAndKeepsEditedTexts) {
  auto entries = BuildPermissionEntries({{u"DnsPermission", u"<edited/>"}});
  GrantDefaultPermissions(entries);
  size_t defaults = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool on = WebPermissionTable[i].OnByDefault != 0;
    defaults += on;
    SCOPED_TRACE(narrow(entries[i].Name));
    const std::u16string expected = entries[i].Name == u"DnsPermission" ? u"<edited/>"
                                    : on                                 ? WebPermissionTable[i].PermissionXml
                                                                         : u"";
    EXPECT_EQ(narrow(entries[i].Xml), narrow(expected));
  }
  // Row 2 is taken to be DnsPermission. If it is on by default, its edited text is already among
  // the defaults; otherwise it adds one.
  EXPECT_EQ(granted(entries), defaults + (WebPermissionTable[2].OnByDefault ? 0 : 1));
}

TEST(PermissionEntries, ResetAndRegrantBringBackTheTableTexts) {
  auto entries = BuildPermissionEntries({{u"DnsPermission", u"<edited/>"}});
  ResetPermissionEntries(entries);
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i].Xml, WebPermissionTable[i].OnByDefault ? WebPermissionTable[i].PermissionXml : u"")
        << narrow(entries[i].Name);
  SetPermissionGranted(entries, 0, false);
  EXPECT_TRUE(entries[0].Xml.empty());
  entries[0].Xml = u"<edited/>";
  SetPermissionGranted(entries, 0, false);
  // Taking the grant away dropped the edited text, so granting again starts from the table's text.
  SetPermissionGranted(entries, 0, true);
  EXPECT_EQ(entries[0].Xml, WebPermissionTable[0].PermissionXml);
  SetPermissionGranted(entries, entries.size(), true);  // no such row: nothing happens
}

}  // namespace
