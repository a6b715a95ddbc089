// IDebugFrame: the IDE's dual interface through which its debugging engine shows documents in
// the web debugger's source views (type library of the IDE, version 17.0).
#pragma once

#include <oaidl.h>

class IDebugFrame : public IDispatch {
public:
  // The document in a source view (one is opened or found), which becomes active; the view's
  // editor view with a reference added.
  virtual HRESULT STDMETHODCALLTYPE ShowSource(IUnknown* document, IUnknown** editorView) = 0;
  // The document in the source view of that editor view, without activating it.
  virtual HRESULT STDMETHODCALLTYPE SetSourceDocument(IUnknown* document, IUnknown* editorView) = 0;
  virtual HRESULT STDMETHODCALLTYPE RefreshView(IUnknown* editorView) = 0;
};
