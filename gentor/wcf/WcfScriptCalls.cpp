// The WCF wizard's script-callable exports (ordinals 310 to 318) over the host virtual machine's
// call and the linked WCF engine.
#include "VmScriptCall.h"
#include "WcfHelperEngine.h"

#define ZV_WCF_EXPORT(name, adapter)                                             \
  extern "C" std::int32_t ZV_STDCALL name(ZVVMCall* call, std::int32_t) {        \
    return EngineScriptExport<WcfHelperEngine, WcfEngineApi, adapter>(call);     \
  }

ZV_WCF_EXPORT(qz_wcf_generateassembly, WcfGenerateAssemblyExport)
ZV_WCF_EXPORT(qz_wcf_getassemblyname, WcfAssemblyNameExport)
ZV_WCF_EXPORT(qz_wcf_loadassembly, WcfLoadAssemblyExport)
ZV_WCF_EXPORT(qz_wcf_get_servicelist, WcfServiceListExport)
ZV_WCF_EXPORT(qz_wcf_get_nvodefinitionlist, WcfNvoDefinitionListExport)
ZV_WCF_EXPORT(qz_wcf_geterrormessage, WcfErrorMessageExport)
ZV_WCF_EXPORT(qz_wcf_get_structurelist, WcfStructureListExport)
ZV_WCF_EXPORT(qz_wcf_unloadassembly, WcfUnloadAssemblyExport)
ZV_WCF_EXPORT(qz_wcf_generateassemblyfromschema, WcfGenerateFromSchemaExport)
