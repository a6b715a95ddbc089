// IStatusPanes: the IDE's dual interface through which an editor view sets its panes in the
// status bar (type library of the IDE, version 17.0).
#pragma once

#include <oaidl.h>

class IStatusPanes : public IDispatch {
public:
  virtual HRESULT STDMETHODCALLTYPE SetPanes(LONG count, LONG* widths) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPaneText(LONG index, BSTR text) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetPaneWidth(LONG index, LONG width) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPaneCount(LONG* count) = 0;
};
