/*
 * Turns script calls into calls on the JSP engine and stores the answers back in the script call.
 * List exports ask the engine for a count, fetch that many names and store them in an array
 * argument through countedList. Setter exports read an array argument and hand its elements to the
 * engine by index through applyElements. The adapters keep no state of their own, so a selection
 * made in the engine by one call is what later calls work on. Engine and IDE are reached only
 * through the interfaces passed in.
 */
#include "JspScriptExports.h"

#include <algorithm>

namespace {

void integerResult(ScriptCall& call, std::int32_t value, std::uint32_t word) { call.SetInteger(value, word); }
void booleanResult(ScriptCall& call, bool value, std::uint32_t word) { call.SetInteger(value ? 1 : 0, word); }

// A count-then-names list: negative -1, 0 gives 0; the array is always stored.
template <typename Names>
void countedList(ScriptCall& call, std::int32_t refIndex, std::int32_t count, Names names) {
  std::vector<std::u16string> texts;
  std::int32_t result = count < 0 ? -1 : 0;
  if (count > 0) {
    // Names are fetched only for a positive count. With 3 the script gets three texts and the
    // result 3; with -2 it gets an empty array and -1.
    texts = names(count);
    result = count;
  }
  call.StoreTextArray(refIndex, texts);
  integerResult(call, result, kIntegerResult);
}

// 318 to 321 share one shape: a text (and for the operation lists an index), then the list.
template <typename Count, typename Name>
void operationList(ScriptCall& call, bool withOperation, Count count, Name name) {
  // When the text argument is missing, the export ends here, before the engine is asked anything;
  // -1 is the value handed over for that case.
  if (!TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    return;
  const char16_t* text = call.ArgText(0);
  const std::int32_t operation = withOperation ? call.ArgInteger(1) : 0;
  // The array argument comes after the inputs: position 1 after a text alone, position 2 when an
  // operation index stands between them.
  countedList(call, withOperation ? 2 : 1, count(text, operation), [&](std::int32_t n) {
    return EngineNames(n, [&](std::int32_t i, char16_t* b) { return name(text, operation, i, b); });
  });
}

// Calls apply(i, element i) for the first `limit` elements of the array passed in.
template <typename Element, typename Apply>
void applyElements(const std::vector<Element>& elements, std::uint32_t limit, Apply apply) {
  // The smaller of array size and limit wins, so no element past the end is read. A negative count
  // from the script arrives as a very large unsigned number: -1 becomes 4294967295, and with 3
  // elements n is 3.
  const std::size_t n = std::min<std::size_t>(elements.size(), limit);
  for (std::size_t i = 0; i < n; ++i)
    apply(static_cast<std::int32_t>(i), elements[i]);
}

}  // namespace

void JspInitExport(ScriptCall& call, JspEngineApi& jsp) {
  // The engine's 0 for success becomes 1 for the script, and any other answer becomes -1.
  integerResult(call, jsp.Init() == 0 ? 1 : -1, kIntegerNullResult);
}

void JspUninitExport(ScriptCall& call, JspEngineApi& jsp) {
  integerResult(call, jsp.UnInit() == 0 ? 1 : -1, kIntegerNullResult);
}

void JspFinishExport(ScriptCall& call, JspEngineApi& jsp, JspHost& host) {
  // The IDE command runs only after the engine has accepted the finish. Otherwise the script gets
  // -1 and the IDE is not told.
  if (jsp.SetJSPFinish() != 0) {
    integerResult(call, -1, kIntegerNullResult);
    return;
  }
  host.RunFinishCommand();
  // RunFinishCommand returns nothing, so the result is 1 whether or not the IDE carried out the
  // command.
  integerResult(call, 1, kIntegerNullResult);
}

void JspLastErrorExport(ScriptCall& call, JspEngineApi& jsp) {
  // Filled with null characters beforehand, so an engine that writes nothing yields an empty text.
  std::u16string buffer(kJspErrorRoom, u'\0');
  const std::int32_t answer = jsp.GetLastError(buffer.data());
  buffer.back() = u'\0';  // an engine that fills the whole room still ends inside it
  call.StoreText(0, std::u16string(buffer.c_str()));
  integerResult(call, answer, kIntegerNullResult);
}

void JspServiceListExport(ScriptCall& call, JspEngineApi& jsp) {
  if (!TextArgumentsPresent(call, 1, -1, kIntegerNullResult))
    return;
  // The document must load before its services can be counted. Here 0 means failure, the reverse
  // of Init, and the script's array is emptied so that it keeps no names from an earlier call.
  if (jsp.SetWsdlLocation(call.ArgText(0)) == 0) {
    call.StoreTextArray(1, {});
    integerResult(call, -1, kIntegerResult);
    return;
  }
  const std::int32_t count = jsp.GetServiceCount();
  // A negative service count is reported as 0, so that -1 from this stage on does not occur; the
  // operation, parameter and port lists do pass a negative count on as -1.
  countedList(call, 1, count < 1 ? 0 : count, [&](std::int32_t n) {
    return EngineNames(n, [&](std::int32_t i, char16_t* b) { return jsp.GetServiceName(i, b); });
  });
}

void JspOperationNameListExport(ScriptCall& call, JspEngineApi& jsp) {
  operationList(
      call, false, [&](const char16_t* s, std::int32_t) { return jsp.GetOperationCountOfService(s); },
      [&](const char16_t* s, std::int32_t, std::int32_t i, char16_t* b) { return jsp.GetOperationNameOfService(s, i, b); });
}

void JspOperationSignatureListExport(ScriptCall& call, JspEngineApi& jsp) {
  operationList(
      call, false, [&](const char16_t* s, std::int32_t) { return jsp.GetOperationCountOfService(s); },
      [&](const char16_t* s, std::int32_t, std::int32_t i, char16_t* b) {
        return jsp.GetOperationSignatureOfService(s, i, b);
      });
}

void JspParameterListExport(ScriptCall& call, JspEngineApi& jsp) {
  operationList(
      call, true,
      [&](const char16_t* t, std::int32_t op) { return jsp.GetOutPutParameterCountOfOperationByIndex(t, op); },
      [&](const char16_t* t, std::int32_t op, std::int32_t i, char16_t* b) {
        return jsp.GetOutPutParameterNameOfOperation(t, op, i, b);
      });
}

void JspPortListExport(ScriptCall& call, JspEngineApi& jsp) {
  operationList(
      call, true, [&](const char16_t* t, std::int32_t op) { return jsp.GetPortCountOfOperationByIndex(t, op); },
      [&](const char16_t* t, std::int32_t op, std::int32_t i, char16_t* b) {
        return jsp.GetPortNameOfOperation(t, op, i, b);
      });
}

void JspSelectServiceExport(ScriptCall& call, JspEngineApi& jsp) {
  if (!TextArgumentsPresent(call, 2, 0, kBooleanNullResult))
    return;
  // The && keeps the order: the service is selected only once the document has loaded, and a
  // failed load leaves the selection call unmade.
  const bool selected = jsp.SetWsdlLocation(call.ArgText(0)) != 0 && jsp.SetSelectedServiceByName(call.ArgText(1)) != 0;
  booleanResult(call, selected, kBooleanResult);
}

void JspDestinationExport(ScriptCall& call, JspEngineApi& jsp) {
  if (!TextArgumentsPresent(call, 5, 0, kBooleanNullResult))
    return;
  const std::int32_t answer =
      jsp.SetJSPDestination(call.ArgText(0), call.ArgText(1), call.ArgText(2), call.ArgText(3), call.ArgText(4),
                            call.ArgBool(5) ? 1 : 0, call.ArgBool(6) ? 1 : 0);
  booleanResult(call, answer != 0, kBooleanResult);
}

void JspSelectOperationsExport(ScriptCall& call, JspEngineApi& jsp) {
  const auto flags = call.ArgNumbers(0);
  // An absent or an empty array gives false. True means that flags were passed on; the engine's
  // answer for each one is not looked at.
  const bool applied = flags && !flags->empty();
  if (applied) {
    applyElements(*flags, static_cast<std::uint32_t>(flags->size()),
                  [&](std::int32_t i, std::int32_t flag) { jsp.SelectOperationByIndex(i, flag != 0 ? 1 : 0); });
  }
  booleanResult(call, applied, kBooleanNullResult);
}

void JspSelectPortsExport(ScriptCall& call, JspEngineApi& jsp) {
  // Selecting the operation comes first because the port calls name only a port. The selection is
  // made even when the array turns out to be absent.
  const bool selected = jsp.SetSelectedOperationByIndex(call.ArgInteger(0)) != 0;
  const auto flags = call.ArgNumbers(2);
  // An empty array counts as applied here, unlike in JspSelectOperationsExport.
  const bool applied = selected && flags.has_value();
  if (applied) {
    // The script's count limits the array: count 2 with flags 0, 5, 1 makes the calls (0, 0) and
    // (1, 1), and the third flag is not sent.
    applyElements(*flags, static_cast<std::uint32_t>(call.ArgInteger(1)),
                  [&](std::int32_t i, std::int32_t flag) { jsp.SelectPortOfOperationByIndex(i, flag != 0 ? 1 : 0); });
  }
  booleanResult(call, applied, kBooleanNullResult);
}

void JspParameterNamesExport(ScriptCall& call, JspEngineApi& jsp) {
  const bool selected = jsp.SetSelectedOperationByIndex(call.ArgInteger(0)) != 0;
  const auto names = call.ArgTexts(2);
  const bool applied = selected && names.has_value();
  if (applied) {
    // Works like the port flags: the operation is already selected, and the script's count caps
    // how many names are passed.
    applyElements(*names, static_cast<std::uint32_t>(call.ArgInteger(1)), [&](std::int32_t i, const std::u16string& name) {
      jsp.SetUserDefinedParameterNameByIndex(i, name.c_str());
    });
  }
  booleanResult(call, applied, kBooleanNullResult);
}

void JspTagNamesExport(ScriptCall& call, JspEngineApi& jsp) {
  const auto names = call.ArgTexts(0);
  // No operation is selected here and no count is read; the whole array is passed, and an absent
  // or empty one gives false.
  const bool applied = names && !names->empty();
  if (applied) {
    applyElements(*names, static_cast<std::uint32_t>(names->size()),
                  [&](std::int32_t i, const std::u16string& name) { jsp.SetOperationTagNameByIndex(i, name.c_str()); });
  }
  booleanResult(call, applied, kBooleanNullResult);
}
