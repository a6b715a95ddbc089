#include "WeditFixture.h"

editorhost::EditorHost* WeditTest::host = nullptr;
