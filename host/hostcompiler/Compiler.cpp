// A compiler context is the session it was attached to and a copy of the errors of the last
// failed compile of that session.
#include <string>
#include <vector>

#include "host/hostcompiler.h"
#include "hostvmControl.h"

namespace {

// Each member points into the one before: errors owns the strings, texts holds pointers to their
// characters, and list points at the array in texts. Whoever changes errors must rebuild the other
// two.
struct CompilerContext {
  void* session = nullptr;
  std::vector<std::u16string> errors;
  std::vector<const char16_t*> texts;
  ZVCmpErrorList list{0, nullptr};
};

}  // namespace

std::int32_t ZVCmpAttach(void* session, void*, std::int32_t, void** compiler, void**, std::int32_t) {
  if (!session || !compiler)
    return 0;
  auto* context = new CompilerContext();
  context->session = session;
  ZVStubRecordCompileEvent(u"attach");
  *compiler = context;
  return 1;
}

// Resets the list in place, so a caller still holding the pointer from ZVCmpBeginCompile reads a
// count of 0 and no stale texts.
void ZVCmpEndImport(void* compiler) {
  auto* context = static_cast<CompilerContext*>(compiler);
  if (!context)
    return;
  context->errors.clear();
  context->texts.clear();
  context->list = {0, nullptr};
}

const ZVCmpErrorList* ZVCmpBeginCompile(void* compiler) {
  auto* context = static_cast<CompilerContext*>(compiler);
  if (!context)
    return nullptr;
  context->errors.clear();
  context->texts.clear();
  std::int32_t count = 0;
  const char16_t* const* errors = ZVStubSessionCompileErrors(context->session, &count);
  for (std::int32_t i = 0; i < count; ++i)
    context->errors.emplace_back(errors[i]);
  // A second loop, because a growing errors vector moves its strings, and pointers taken during
  // the first loop could be left dangling.
  for (const std::u16string& error : context->errors)
    context->texts.push_back(error.c_str());
  context->list = {static_cast<std::int32_t>(context->texts.size()), context->texts.data()};
  // The list belongs to the context: its contents last until the next compile or ZVCmpEndImport,
  // and the list itself until ZVCmpDetach.
  return &context->list;
}

void ZVCmpDetach(void* compiler) {
  if (compiler)
    ZVStubRecordCompileEvent(u"detach");
  delete static_cast<CompilerContext*>(compiler);
}
