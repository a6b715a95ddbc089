// Loading a document and the settings it is fetched with.
#include "WMWSDLclientobj.h"

#include "BstrText.h"
#include "TextConversions.h"

#include <string>
#include <utility>

namespace {

// The location as the loader takes it: an http:// or https:// location in UTF-8, whose bytes
// are sent as percent-escapes; any other in the ANSI code page, which the file functions
// expect (characters the code page lacks become its default character).
std::string LoaderLocation(BSTR location) {
  if (location && (_wcsnicmp(location, L"http://", 7) == 0 || _wcsnicmp(location, L"https://", 8) == 0))
    return wsproxy::Utf8Of(location);
  const int units = location ? static_cast<int>(wcslen(location)) : 0;
  if (units == 0)
    return std::string();
  const int bytes = WideCharToMultiByte(CP_ACP, 0, location, units, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, location, units, text.data(), bytes, nullptr, nullptr);
  return text;
}

}  // namespace

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::ParseFile(BSTR bstrFileURL, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](WMSOAPWSDLClient& engine) {
    // A load that fails keeps the document the caller had: the loader installs a new model
    // only when the whole document and its imports were read.
    return engine.LoadWSDL(LoaderLocation(bstrFileURL));
  });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::SetUserAgent(BSTR bstrUserAgent, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](WMSOAPWSDLClient& engine) {
    engine.userAgent = wsproxy::Utf8Of(bstrUserAgent);
    return true;
  });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetUserAgent(BSTR* bstrUserAgent, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrUserAgent}, [&](WMSOAPWSDLClient& engine) {
    std::u16string text;
    LenientUtf8ToWString(engine.userAgent, text);
    *bstrUserAgent = wsproxy::NewBstr(text);
    return true;
  });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::SetHTTPTimeout(int nPeriod, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](WMSOAPWSDLClient& engine) {
    engine.timeout = nPeriod;
    return true;
  });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::SetHTTPHeaders(BSTR bstrHeaders, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](WMSOAPWSDLClient& engine) {
    engine.extraHeaders = wsproxy::Utf8Of(bstrHeaders);
    return true;
  });
}
