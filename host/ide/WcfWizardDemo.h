// The WCF wizard's exports as a script of the IDE's virtual machine calls them, shown by the
// stand-in IDE: a proxy assembly generated from a WSDL file, its name asked, the assembly loaded,
// its services listed and the assembly unloaded again.
#pragma once

#include <functional>
#include <string>

namespace zvide {

// Answers 0 when every call succeeded; prints each call and its answer through print.
int ShowWcfExports(const std::wstring& module, const std::u16string& wsdlUrl, const std::u16string& folder,
                   const std::function<void(const std::u16string&)>& print);

}  // namespace zvide
