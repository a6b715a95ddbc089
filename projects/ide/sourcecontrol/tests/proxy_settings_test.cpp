// Reading and writing the proxy options by name, as every store of them does.
#include <gtest/gtest.h>

#include <map>

#include "../PasswordProtection.h"
#include "../ProxySettings.h"

namespace {

using Store = std::map<std::string, std::string>;

// The lambda holds a reference to the map, so the store must outlive the lookup made from it. It
// uses find and not operator[], so an absent option reads as nullopt, distinct from one stored
// with empty text, and asking adds nothing.
vcs::OptionLookup lookupIn(const Store& store) {
  return [&store](const char* option) -> std::optional<std::string> {
    auto it = store.find(option);
    return it == store.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
}

TEST(ProxySettings, NumbersAreReadAsTheirDecimalPrefix) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{"8080", 8080}, {"abc", 0}, {"12s", 12}, {" 7", 7}, {"-3", -3}, {"", 0}, {"+5", 5}};
  for (const Case& c : cases)
    EXPECT_EQ(vcs::decimalPrefix(c.text), c.value) << c.text;
  // Numbers too long for their type saturate instead of wrapping.
  EXPECT_EQ(vcs::decimalPrefix("99999999999999999999"), INT64_MAX);
  EXPECT_EQ(vcs::decimalPrefix("-99999999999999999999"), INT64_MIN);
  // 4294967376 is 2^32 + 80: a plain cast to 32 bits would give 80, a believable port, so the
  // value must stop at INT32_MAX instead.
  struct Narrow {
    int64_t value;
    int32_t narrowed;
  } narrows[] = {{8080, 8080}, {-3, -3}, {4294967376LL, INT32_MAX}, {INT64_MAX, INT32_MAX}, {INT64_MIN, INT32_MIN}};
  for (const Narrow& n : narrows)
    EXPECT_EQ(vcs::saturated32(n.value), n.narrowed) << n.value;
  vcs::ProxySettings settings;
  // The port is 2^64 + 80 and the timeout 2^32 + 60. Wrapped, they would come out as 80 and 60,
  // just like the defaults, so the limits have to hold all the way through readProxyOptions.
  std::map<std::string, std::string> store = {{"http-proxy-host", "h"}, {"http-proxy-port", "18446744073709551696"},
                                              {"http-timeout", "4294967356"}};
  vcs::readProxyOptions(lookupIn(store), settings);
  EXPECT_EQ(settings.port, INT32_MAX);
  EXPECT_EQ(settings.timeout, INT32_MAX);
}

TEST(ProxySettings, DefaultsAndTheHostDecide) {
  vcs::ProxySettings settings;
  Store empty;
  EXPECT_FALSE(vcs::readProxyOptions(lookupIn(empty), settings));
  EXPECT_EQ(settings.port, 80);
  EXPECT_EQ(settings.timeout, 60);

  // A default stands in for an absent option only: a port of "abc" is present and reads as 0, not
  // 80. The user name is stored as UTF-8 and comes back as UTF-16.
  Store store = {{"http-proxy-host", "proxy1"}, {"http-proxy-port", "abc"}, {"http-proxy-username", "u\xc3\xa9"},
                 {"http-proxy-password", "old-clear"}};
  EXPECT_TRUE(vcs::readProxyOptions(lookupIn(store), settings));
  EXPECT_EQ(settings.host, u"proxy1");
  EXPECT_EQ(settings.port, 0);
  EXPECT_EQ(settings.user, u"u\u00e9");
  EXPECT_EQ(settings.password, u"old-clear");
}

TEST(ProxySettings, MirrorHoldsThePasswordOnlyProtected) {
  vcs::ProxySettings settings{u"proxy1", 8080, u"", u"pw-\u00e9", 0};
  Store store;
  for (const vcs::MirrorValue& value : vcs::mirrorValues(settings)) {
    if (value.value)
      store[value.name] = *value.value;
  }
  // Host, port and protected password make three; the empty user and the timeout of 0 leave no
  // entry. The size is checked before the lookups below because operator[] would insert a missing
  // name.
  EXPECT_EQ(store.size(), 3u);
  EXPECT_EQ(store["http-proxy-host"], "proxy1");
  EXPECT_EQ(store["http-proxy-port"], "8080");
  EXPECT_EQ(store.count("http-proxy-password"), 0u);
  std::string stored = store[vcs::kProtectedPasswordOption];
  EXPECT_EQ(stored.find("pw-"), std::string::npos);
  // The mirror holds one option per line, so a line break inside the protected text would cut the
  // value short.
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);

  // The protected value wins over an old clear one.
  store["http-proxy-password"] = "old-clear";
  vcs::ProxySettings back;
  EXPECT_TRUE(vcs::readProxyOptions(lookupIn(store), back));
  EXPECT_EQ(back.password, u"pw-\u00e9");
}

TEST(PasswordProtection, RoundTripAndTamperedText) {
  std::string stored, plain;
  ASSERT_TRUE(vcs::protectPassword("S3cret \xe2\x82\xac", stored));
  EXPECT_EQ(stored.find("S3cret"), std::string::npos);
  EXPECT_EQ(stored.find_first_of("\r\n"), std::string::npos);
  ASSERT_TRUE(vcs::unprotectPassword(stored, plain));
  EXPECT_EQ(plain, "S3cret \xe2\x82\xac");
  std::string again;
  ASSERT_TRUE(vcs::protectPassword("S3cret \xe2\x82\xac", again));
  EXPECT_TRUE(vcs::unprotectPassword(again, plain));
  // The last case keeps the length of the stored text and changes only its end.
  for (const std::string& bad : {std::string(), std::string("not base64!"), std::string("QUJD"),
                                 stored.substr(0, stored.size() - 8) + "AAAAAAA="}) {
    // Set anew for each case, to show that a failed call leaves the output as it was.
    plain = "untouched";
    EXPECT_FALSE(vcs::unprotectPassword(bad, plain)) << bad;
    EXPECT_EQ(plain, "untouched");
  }
}

}  // namespace
