/*
 * Checks the tables that turn a creation kind into a painter class and editor, and an editor type
 * into its kind code.
 */
#include <gtest/gtest.h>

#include "DocumentKinds.h"

namespace {

// Creation kinds and kind codes overlap but are not the same numbering: creation kind 1051 opens a
// style sheet whose code is 1050, and 1054 creates a debugger while code 1054 belongs to the frame
// editor. Unknown kinds, including 70000, which exceeds 16 bits, fall back to HTML.
TEST(DocumentKinds, CreationKindsChooseThePainterAndTheEditor) {
  struct Case {
    std::uint32_t creation;
    PainterClass painter;
    std::u16string_view editorType;
    std::uint16_t kindCode;
  };
  const Case cases[] = {
      {1049, PainterClass::Document, u"Editor.HTML", 1049},
      {1050, PainterClass::Document, u"Editor.HTML", 1049},
      {1051, PainterClass::Document, u"Editor.CSS", 1050},
      {1052, PainterClass::Document, u"Editor.Script", 1051},
      {1053, PainterClass::Document, u"Editor.HTMLFrame", 1054},
      {1054, PainterClass::Debugger, u"Editor.HTML", 1049},
      {0, PainterClass::Document, u"Editor.HTML", 1049},
      {70000, PainterClass::Document, u"Editor.HTML", 1049},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.creation);
    EXPECT_EQ(PainterForCreationKind(c.creation), c.painter);
    EditorKind kind = EditorKindForNewDocument(c.creation);
    EXPECT_EQ(kind.EditorType, c.editorType);
    EXPECT_EQ(kind.KindCode, c.kindCode);
  }
}

TEST(DocumentKinds, NamedDocumentsTakeTheirKindFromTheEditorType) {
  EXPECT_EQ(KindCodeForEditorType(u"Editor.HTML"), 1049);
  EXPECT_EQ(KindCodeForEditorType(u"Editor.CSS"), 1050);
  EXPECT_EQ(KindCodeForEditorType(u"Editor.HTMLFrame"), 1054);
  EXPECT_EQ(KindCodeForEditorType(u"Editor.Script"), 1051);
  EXPECT_EQ(KindCodeForEditorType(u"editor.html"), 0);  // the host string comparison is exact
  EXPECT_EQ(KindCodeForEditorType(u"Editor.XML"), 0);
}

}  // namespace
