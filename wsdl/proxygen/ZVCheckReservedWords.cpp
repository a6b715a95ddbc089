/*
 * Keeps names taken from a document from clashing with Quillon's own words. A constant table of
 * lower-case words is loaded into an ordered set when a checker is built, and a name is looked up
 * there by a lower-cased copy, so a clash is found whatever the case of its ASCII letters while
 * the name keeps its spelling. One common checker is built at its first use. Nothing alters the
 * set after construction, so a lookup's answer depends on the name alone, not on earlier calls.
 */
#include "ZVCheckReservedWords.h"

namespace {

// Quillon's keywords, data types, system class names and enumerated type names, lower case.
// "resultset" and "resultsets" are both a data type and a system class; the set keeps one of each.
constexpr const char16_t* kReservedWords[] = {
    // Keywords and reserved identifiers
    u"_debug", u"alias", u"and", u"autoinstantiate", u"call", u"case", u"catch", u"choose", u"close",
    u"commit", u"connect", u"constant", u"continue", u"create", u"cursor", u"declare", u"delete", u"describe",
    u"descriptor", u"destroy", u"disconnect", u"do", u"dynamic", u"else", u"elseif", u"end", u"enumerated",
    u"event", u"execute", u"exit", u"external", u"false", u"fetch", u"first", u"for", u"forward", u"from",
    u"function", u"global", u"goto", u"halt", u"if", u"immediate", u"indirect", u"insert", u"into",
    u"intrinsic", u"is", u"last", u"library", u"loop", u"next", u"not", u"of", u"on", u"open", u"or",
    u"parent", u"post", u"prepare", u"private", u"privateread", u"privatewrite", u"procedure", u"protected",
    u"protectedread", u"protectedwrite", u"prototypes", u"public", u"readonly", u"ref", u"return",
    u"rollback", u"rpcfunc", u"selectblob", u"shared", u"static", u"step", u"subroutine", u"super", u"system",
    u"systemread", u"systemwrite", u"then", u"this", u"throw", u"throws", u"to", u"trigger", u"true", u"try",
    u"type", u"until", u"update", u"updateblob", u"using", u"variables", u"while", u"with", u"within",
    // Data types
    u"any", u"blob", u"boolean", u"byte", u"char", u"character", u"date", u"datetime", u"dec", u"decimal",
    u"double", u"int", u"integer", u"long", u"longlong", u"real", u"resultset", u"resultsets", u"string",
    u"time", u"uint", u"ulong", u"unsignedint", u"unsignedinteger", u"unsignedlong", u"void",
    // System classes
    u"adoresultset", u"animation", u"application", u"arraybounds", u"checkbox", u"classdefinition",
    u"classdefinitionobject", u"commandbutton", u"connection", u"connectioninfo", u"connectobject",
    u"contextinformation", u"contextkeyword", u"corbabadcontext", u"corbabadinvorder", u"corbabadoperation",
    u"corbabadparam", u"corbabadtypecode", u"corbacommfailure", u"corbacurrent", u"corbadataconversion",
    u"corbafreemem", u"corbaimplimit", u"corbainitialize", u"corbainternal", u"corbaintfrepos",
    u"corbainvalidtransaction", u"corbainvflag", u"corbainvident", u"corbainvobjref", u"corbamarshal",
    u"corbanoimplement", u"corbanomemory", u"corbanopermission", u"corbanoresources", u"corbanoresponse",
    u"corbaobjadapter", u"corbaobject", u"corbaobjectnotexist", u"corbapersiststore", u"corbasystemexception",
    u"corbatransactionrequired", u"corbatransactionrolledback", u"corbatransient", u"corbaunion",
    u"corbaunknown", u"corbauserexception", u"cplusplus", u"datastore", u"dividebyzeroerror", u"dragobject",
    u"drawobject", u"dropdownlistbox", u"dropdownpicturelistbox", u"dynamicdescriptionarea",
    u"dynamicstagingarea", u"editmask", u"enumerationdefinition", u"enumerationitemdefinition",
    u"environment", u"error", u"errorlogging", u"exception", u"extobject", u"function_object", u"graph",
    u"graphicobject", u"graxis", u"grdispattr", u"groupbox", u"hprogressbar", u"hscrollbar", u"htrackbar",
    u"inet", u"inkedit", u"inkpicture", u"internetresult", u"lattica", u"latticachild", u"line", u"listbox",
    u"listview", u"listviewitem", u"ltcobject", u"ltcruntimeerror", u"mailfiledescription", u"mailmessage",
    u"mailrecipient", u"mailsession", u"mdiclient", u"menu", u"menucascade", u"message", u"monthcalendar",
    u"multilineedit", u"nonvisualobject", u"norvelobject", u"nullobjecterror", u"ocelarorb", u"olecontrol",
    u"olecustomcontrol", u"oleobject", u"oleruntimeerror", u"olestorage", u"olestream", u"oletxnobject",
    u"omcontrol", u"omcustomcontrol", u"omembeddedcontrol", u"omobject", u"omstorage", u"omstream", u"orb",
    u"oval", u"picture", u"picturebutton", u"picturehyperlink", u"picturelistbox", u"pipeline",
    u"profilecall", u"profileclass", u"profileline", u"profileroutine", u"profiling", u"radiobutton",
    u"rectangle", u"remoteobject", u"resultset", u"resultsets", u"richtextedit", u"roundrectangle",
    u"runtimeerror", u"scriptdefinition", u"service", u"simpletypedefinition", u"singlelineedit",
    u"sslcallback", u"sslserviceprovider", u"statichyperlink", u"statictext", u"structure",
    u"systemfunctions", u"tab", u"throwable", u"timing", u"traceactivitynode", u"tracebeginend",
    u"traceerror", u"traceesql", u"tracefile", u"tracegarbagecollect", u"traceline", u"traceobject",
    u"traceroutine", u"tracetree", u"tracetreeerror", u"tracetreeesql", u"tracetreegarbagecollect",
    u"tracetreeline", u"tracetreenode", u"tracetreeobject", u"tracetreeroutine", u"tracetreeuser",
    u"traceuser", u"transaction", u"transactionserver", u"treeview", u"treeviewitem", u"typedefinition",
    u"userobject", u"variablecardinalitydefinition", u"variabledefinition", u"vprogressbar", u"vscrollbar",
    u"vtrackbar", u"window", u"windowobject", u"zvtocppobject", u"zvxruntimeerror",
    // Enumerated types
    u"accessiblerole", u"alignment", u"argcallingconvention", u"arrangeopen", u"arrangetypes", u"band",
    u"border", u"borderstyle", u"button", u"charset", u"clipboardformat", u"connectprivilege", u"converttype",
    u"cputypes", u"direction", u"displaysizemode", u"dragmodes", u"encoding", u"errorreturn",
    u"exceptionaction", u"fileaccess", u"filelock", u"filemode", u"filetype", u"fillpattern", u"fontcharset",
    u"fontfamily", u"fontpitch", u"graxisdatatype", u"grcolortype", u"grdatatype", u"grgraphtype",
    u"grlegendtype", u"grobjecttype", u"grresettype", u"grroundtotype", u"grscaletype", u"grscalevalue",
    u"grsorttype", u"grsymboltype", u"grtictype", u"helpcommand", u"htickmarks", u"icon",
    u"inkcollectionmode", u"inkcompressionmode", u"inkeditstatus", u"inkmode", u"inkpentip",
    u"inkpersistenceformat", u"inkpiceditmode", u"inkpicstatus", u"keycode", u"languageid", u"languagesortid",
    u"libdirtype", u"libexporttype", u"libimporttype", u"linestyle", u"listviewview", u"location",
    u"ltcbuffer", u"ltcconflictresolution", u"ltcitemstatus", u"mailfiletype", u"maillogonoption",
    u"mailreadoption", u"mailrecipienttype", u"mailreturncode", u"maskdatatype", u"menuitemtype",
    u"menumergeoption", u"metadatatype", u"moncaldisplaystate", u"moncalrepeattype", u"object",
    u"olefunctioncalltype", u"omactivatetype", u"omactivation", u"omcontentsallowed", u"omdisplaytype",
    u"omlinkupdateoptions", u"ostypes", u"paragraphsetting", u"parmtype", u"pdfmethod", u"pointer",
    u"profileroutinekind", u"registryvaluetype", u"rowfocusind", u"saveastype", u"savemetadata",
    u"scriptkind", u"seektype", u"setpostype", u"sizemode", u"spacing", u"sqlpreviewfunction",
    u"sqlpreviewtype", u"stgreadmode", u"stgsharemode", u"tabposition", u"textcase", u"textstyle",
    u"timerkind", u"toolbaralignment", u"traceactivity", u"tracecategory", u"treenavigation", u"trigevent",
    u"typecategory", u"userobjects", u"valschemetype", u"varaccess", u"variablecardinalitytype",
    u"variablekind", u"vtextalign", u"vtickmarks", u"weekday", u"windowstate", u"windowtype", u"writemode",
    u"zvtypes",
};

}  // namespace

// Turns each table entry into a string of its own in the set, which sorts them and drops repeats,
// so the table may list a word under two groups, as it does "resultset", and its order is free.
// Entries must be written in lower case: CheckName looks up a lower-cased name, so an entry with a
// letter from A to Z would never match.
ZVCheckReservedWords::ZVCheckReservedWords() : words_(std::begin(kReservedWords), std::end(kReservedWords)) {}

// Hands out a reference, so a caller gets the one set without copying it. The object belongs to
// this function and lasts until static objects are destroyed at program exit; callers must not
// free it.
const ZVCheckReservedWords& ZVCheckReservedWords::Shared() {
  // A local static is built when control first passes here, and the language lets one thread build
  // it while others arriving meanwhile wait. Being const, it offers callers only CheckName, which
  // reads the set without changing it.
  static const ZVCheckReservedWords words;
  return words;
}

// Matches whole words only. "Date" becomes "date", is found, and comes back as "ws_Date"; "Dates"
// is not in the table and comes back as given. An empty name matches no entry and stays empty.
// Whether the name is otherwise a legal identifier is not looked at here.
std::u16string ZVCheckReservedWords::CheckName(std::u16string name) const {
  // The lookup needs its own copy, because the result must carry the spelling of the document and
  // not the lower-case form.
  std::u16string lower = name;
  // Shifts only A to Z, so 'T' (0x54) becomes 0x54 - 0x41 + 0x61 = 0x74, 't'. Digits, underscores
  // and letters beyond ASCII stay as they are, which is enough because the table holds ASCII words
  // only, and the outcome does not depend on the locale.
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  // A set holds a word at most once, so the count is 0 or 1.
  if (words_.count(lower) == 0)
    return name;
  // No table entry starts with "ws_", so a prefixed name passes a later check unchanged. Distinct
  // inputs can share a result: "Date" and "ws_Date" both give "ws_Date", so uniqueness among names
  // has to be kept by the caller.
  return u"ws_" + name;
}
