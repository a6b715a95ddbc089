// The proxy wizard's pages shown by the stand-in IDE: a proxy project on a WSDL file opened in a
// painter window, the Web Service page's "Services..." run with every service checked, and the
// selection the page then lists printed row by row.
#pragma once

#include <functional>
#include <string>

namespace zvide {

// Answers 0 when the pages opened and the selection dialog gave a selection; prints through print.
int ShowProxyWizard(const std::wstring& module, const std::wstring& wsdl,
                    const std::function<void(const std::u16string&)>& print);

}  // namespace zvide
