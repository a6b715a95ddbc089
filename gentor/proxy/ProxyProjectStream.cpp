/*
 * Turns a proxy project's settings and selection into the lines of its stream, and back. Writing
 * walks the selection once and sorts whole services and ports into separate lines. Reading copies
 * the text, cuts it into lines and hands each to a Reader, which looks for the keys and stores the
 * values in the caller's settings and selection as it goes. The fields are views into that copy,
 * so what has to outlast the read is copied into strings.
 */
#include "ProxyProject.h"
#include "TextCompare.h"

#include <array>

namespace {

constexpr std::size_t kLocationPathLimit = 252;

// `scheme` has to be given in lower case, since only `text` is folded. A text shorter than the
// scheme compares unequal.
bool startsWithLower(std::u16string_view text, std::u16string_view scheme) {
  return LowerAscii(text.substr(0, scheme.size())) == scheme;
}

std::u16string flagText(std::int32_t flag) { return flag ? u"1" : u"0"; }

// The digits and a minus sign are ASCII, so each char widens to the same UTF-16 unit.
std::u16string decimal(std::int32_t value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// --- reading ------------------------------------------------------------------------------

// The TAB-separated fields of a value, in their places (an empty field stays an empty place).
std::vector<std::u16string_view> fieldsOf(std::u16string_view value) {
  // "a\t\tb" gives "a", "" and "b", so an empty field does not shift the index of the next. A
  // value without a TAB, even an empty one, gives exactly one field.
  std::vector<std::u16string_view> fields;
  for (;;) {
    const std::size_t tab = value.find(u'\t');
    fields.push_back(value.substr(0, tab));
    if (tab == std::u16string_view::npos)
      return fields;
    value.remove_prefix(tab + 1);
  }
}

// A field that is not there reads as empty, which the setters take as "keep the setting".
std::u16string_view field(const std::vector<std::u16string_view>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::u16string_view();
}

// Replaces `target` by the value unless the value is empty.
void setText(std::u16string& target, std::u16string_view value) {
  if (!value.empty())
    target.assign(value);
}

// Only the first character counts: "1" gives 1 and any other text gives 0.
void setFlag(std::int32_t& target, std::u16string_view value) {
  if (!value.empty())
    target = value.front() == u'1' ? 1 : 0;
}

// Holds references only, so the settings, selection and paths must outlive it. Handlers write
// straight through them, and a later line with the same key replaces a setting but adds further
// entries to the selection.
struct Reader {
  ZVGWPGServerInfo& info;
  ZVGWPGSelectionList& selection;
  const ProjectPaths& paths;

  void location(std::u16string_view value) {
    // The vector is a temporary, but the view points into the line's text and stays valid after
    // it.
    const std::u16string_view stored = field(fieldsOf(value), 0);
    if (stored.empty())
      return;
    if (startsWithLower(stored, u"file://") || startsWithLower(stored, u"http://") ||
        startsWithLower(stored, u"https:/"))
      info.WsdlLocation.assign(stored);
    else
      info.WsdlLocation = u"file://" + paths.Combine(stored);
  }

  // "service::port::proxy name"; the proxy name is the port's when nothing follows it.
  void component(std::u16string_view entry) {
    // For "Shop::Orders::ShopOrders" the service ends at 4, the colons are skipped, and in
    // "Orders::ShopOrders" the port ends at 6, so the proxy name starts at 8.
    const std::size_t serviceEnd = entry.find(u':');
    const std::u16string service(entry.substr(0, serviceEnd));
    if (service.empty())
      return;
    std::u16string_view rest = serviceEnd == std::u16string_view::npos ? std::u16string_view() : entry.substr(serviceEnd);
    while (!rest.empty() && rest.front() == u':')
      rest.remove_prefix(1);
    const std::size_t portEnd = rest.find(u':');
    const std::u16string port(rest.substr(0, portEnd));
    std::u16string proxy = port;
    if (portEnd != std::u16string_view::npos && portEnd + 2 <= rest.size())
      proxy.assign(rest.substr(portEnd + 2));
    // With the flag at 1 the port and proxy name are dropped and the service is added as a whole.
    if (info.UseDotNet == 1)
      selection.AddService(service.c_str(), false);
    else if (port.empty())
      selection.Add(service.c_str(), nullptr, nullptr, false);
    else
      selection.Add(service.c_str(), port.c_str(), proxy.c_str(), false);
  }

  // The count field, then up to that many non-empty entry fields.
  template <typename Handler>
  void entries(std::u16string_view value, Handler handle) {
    const auto fields = fieldsOf(value);
    // Empty fields do not use up the count: a value of "2", "A", "", "B" and "C" between TABs
    // handles A and B and leaves C. A count that does not begin with a digit reads as 0, so no
    // entry is taken.
    std::int32_t left = ReadLeadingNumber(field(fields, 0));
    for (std::size_t i = 1; i < fields.size() && left > 0; ++i) {
      if (fields[i].empty())
        continue;
      handle(fields[i]);
      --left;
    }
  }

  void deployment(std::u16string_view value) {
    const auto fields = fieldsOf(value);
    if (!field(fields, 0).empty())
      info.DeploymentLibrary = paths.Combine(field(fields, 0));
    setFlag(info.ClearLibrary, field(fields, 1));
    setFlag(info.ConfirmRemoval, field(fields, 2));
  }

  void assembly(std::u16string_view value) {
    const auto fields = fieldsOf(value);
    setFlag(info.Firewall, field(fields, 0));
    setFlag(info.UseDotNet, field(fields, 1));
    const std::u16string_view path = field(fields, 2);
    if (path.empty())
      return;
    info.AssemblyPath = paths.Combine(path);
    // For a stored path "bin\Shop.dll" the file name "Shop.dll" is combined with the target's
    // folder by itself, without "bin".
    const std::size_t slash = path.find_last_of(u'\\');
    info.AssemblyFile = paths.Combine(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
  }

  void line(std::u16string_view left) {
    using Handler = void (*)(Reader&, std::u16string_view);
    // The lambdas capture nothing, so they convert to plain function pointers and one static table
    // serves every Reader; the Reader to work on comes in as an argument.
    static const std::array<std::pair<std::u16string_view, Handler>, 8> keys = {{
        {u"WSDLLOCATION:", [](Reader& r, std::u16string_view v) { r.location(v); }},
        {u"COMPONENT:", [](Reader& r, std::u16string_view v) { r.entries(v, [&](std::u16string_view e) { r.component(e); }); }},
        {u"PACKAGE:",
         [](Reader& r, std::u16string_view v) {
           // The view is not null-terminated, since it ends at a TAB or at the line's end, so a
           // string is made for the call.
           r.entries(v, [&](std::u16string_view e) { r.selection.AddService(std::u16string(e).c_str(), false); });
         }},
        {u"COMMENT:", [](Reader& r, std::u16string_view v) { setText(r.info.Comments, field(fieldsOf(v), 0)); }},
        {u"DEPLOYMENT:", [](Reader& r, std::u16string_view v) { r.deployment(v); }},
        {u"PROJECT:", [](Reader& r, std::u16string_view v) { setText(r.info.ProjectName, field(fieldsOf(v), 0)); }},
        {u"PREFIX:", [](Reader& r, std::u16string_view v) { setText(r.info.Prefix, field(fieldsOf(v), 0)); }},
        {u"ASSEMBLY:", [](Reader& r, std::u16string_view v) { r.assembly(v); }},
    }};
    // A key found anywhere in what is left takes the value after its length from the start of
    // what is left; the next keys look at that value.
    for (const auto& [key, handle] : keys) {
      if (left.find(key) == std::u16string_view::npos)
        continue;
      left.remove_prefix(key.size() <= left.size() ? key.size() : left.size());
      handle(*this, left);
    }
  }
};

}  // namespace

// "12x" gives 12 and "-3" gives 0. The sum is kept in 64 bits and tested after each digit, so a
// long run of digits stops at INT32_MAX and cannot overflow.
std::int32_t ReadLeadingNumber(std::u16string_view text) {
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9')
      break;
    value = value * 10 + (c - u'0');
    if (value > INT32_MAX)
      return INT32_MAX;
  }
  return static_cast<std::int32_t>(value);
}

std::vector<std::u16string> ProjectStreamLines(const ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                                               const ProjectPaths& paths) {
  const std::u16string crlf = u"\r\n";
  std::vector<std::u16string> lines;
  lines.push_back(crlf);

  std::u16string location = info.WsdlLocation;
  if (startsWithLower(location, u"file://"))
    location = paths.Resolve(std::u16string_view(location).substr(7, kLocationPathLimit));
  lines.push_back(u"WSDLLOCATION:" + location + u"\t" + crlf);

  const char16_t* service = nullptr;
  const char16_t* port = nullptr;
  const char16_t* proxy = nullptr;
  std::u16string components;
  std::u16string packages;
  selection.Reset();
  // A null service marks the end of the walk. The walk moves the selection's own position, which
  // is why it starts with Reset.
  for (selection.Current(&service, &port, &proxy); service; selection.Next(&service, &port, &proxy)) {
    if (selection.CurrentIsWholeService()) {
      packages += u"\t" + std::u16string(service);
      continue;
    }
    components += u"\t" + std::u16string(service) + u"::" + (port ? port : u"");
    if (proxy)
      components += u"::" + std::u16string(proxy);
  }
  // Whole services are counted apart, and the COMPONENT count is the total less this number. Both
  // counts have to match the entries written, because reading stops at them.
  const std::int32_t services = selection.CountServices();
  lines.push_back(u"COMPONENT:" + decimal(selection.Recount() - services) + components + crlf);
  lines.push_back(u"PACKAGE:" + decimal(services) + packages + crlf);
  lines.push_back(u"COMMENT:" + info.Comments + crlf);
  lines.push_back(u"DEPLOYMENT:" + paths.Resolve(info.DeploymentLibrary) + u"\t" + flagText(info.ClearLibrary) + u"\t" +
                  flagText(info.ConfirmRemoval) + crlf);
  lines.push_back(u"PROJECT:" + info.ProjectName + crlf);
  lines.push_back(u"PREFIX:" + info.Prefix + crlf);
  lines.push_back(u"ASSEMBLY:" + flagText(info.Firewall) + u"\t" + flagText(info.UseDotNet) + u"\t" +
                  paths.Resolve(info.AssemblyPath) + crlf);
  return lines;
}

void ReadProjectStream(std::u16string_view text, ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                       const ProjectPaths& paths) {
  // Whatever stands before the first WSDLLOCATION: is skipped, the leading empty line included;
  // without that key the whole text is read.
  const std::size_t start = text.find(u"WSDLLOCATION:");
  std::u16string body(start == std::u16string_view::npos ? text : text.substr(start));
  for (char16_t& c : body)
    if (c == u'\f')
      c = u'\t';
  Reader reader{info, selection, paths};
  std::u16string_view rest(body);
  while (!rest.empty()) {
    const std::size_t end = rest.find(u'\n');
    // On a last line without a line feed `end` is npos, and substr then takes all that is left.
    std::u16string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == u'\r')
      line.remove_suffix(1);
    reader.line(line);
    if (end == std::u16string_view::npos)
      break;
    rest.remove_prefix(end + 1);
  }
}
