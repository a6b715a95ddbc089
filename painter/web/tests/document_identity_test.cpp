/*
 * Checks which kind a document reports and how an opened one is recognised. A path gives 1200
 * whatever the opening kind was; without a path the opening kind counts, or 0 if there is none.
 */
#include <gtest/gtest.h>

#include "DocumentIdentity.h"

namespace {

TEST(DocumentIdentity, ANamedDocumentReportsTheNamedKindANewOneItsOpeningKind) {
  EXPECT_EQ(ReportedDocumentKind(u"C:\\web\\a.htm", 1051), 1200);
  EXPECT_EQ(ReportedDocumentKind(u"", 1051), 1051);
  EXPECT_EQ(ReportedDocumentKind(u"", std::nullopt), 0);
}

TEST(DocumentIdentity, TheOpenedDocumentIsFoundByKindAndPathIgnoringCase) {
  const WebOpenRecordView asked{u"", u"C:\\WEB\\A.HTM", 1049};
  EXPECT_TRUE(IsOpenedDocument(asked, 1049, u"c:\\web\\a.htm"));
  EXPECT_FALSE(IsOpenedDocument(asked, 1050, u"c:\\web\\a.htm"));
  EXPECT_FALSE(IsOpenedDocument(asked, 1049, u"c:\\web\\b.htm"));
  EXPECT_FALSE(IsOpenedDocument(asked, std::nullopt, u"c:\\web\\a.htm"));  // no open record
}

}  // namespace
