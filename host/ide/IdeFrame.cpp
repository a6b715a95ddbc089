/*
 * Reads the posted run records back through ZVStubFramePosts, first for the count and then once
 * per index, and splits each record's newline-joined text into its four fields.
 */
#include "IdeFrame.h"

#include "hostsys/hostsysControl.h"

namespace zvide {

std::vector<FrameRun> FrameRuns() {
  std::vector<FrameRun> runs;
  const std::int32_t count = ZVStubFramePosts(-1, nullptr, nullptr, nullptr, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    FrameRun run;
    std::u16string texts(2048, u'\0');
    ZVStubFramePosts(i, &run.Message, &run.Value, texts.data(), static_cast<std::int32_t>(texts.size()));
    texts.resize(texts.find(u'\0'));
    std::u16string* fields[] = {&run.Application, &run.Arguments, &run.StartIn, &run.ToolText};
    size_t start = 0;
    for (std::u16string* field : fields) {
      size_t end = texts.find(u'\n', start);
      *field = texts.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
      // After the last newline start moves to the end, so missing fields come out empty: "a\nb"
      // gives Application "a", Arguments "b" and two empty strings.
      start = end == std::u16string::npos ? texts.size() : end + 1;
    }
    runs.push_back(run);
  }
  return runs;
}

}  // namespace zvide
