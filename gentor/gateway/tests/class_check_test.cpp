// The class check over stand-in class definitions, and the function lookups of the page.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ClassScripts.h"
#include "FakeClasses.h"
#include "ZVWZVClassParser.h"

namespace {

// Names compare exactly, with no case folding. Add returns false for a name already in the set,
// which tells a caller that the class has been met before.
class NameList final : public ClassNameList {
public:
  bool Contains(std::u16string_view name) const override { return names.count(std::u16string(name)) != 0; }
  bool Add(std::u16string_view name) override { return names.emplace(name).second; }
  void Clear() override { names.clear(); }
  std::set<std::u16string> names;
};

// One row of the table: build makes the classes inside the model it is given and returns the one
// to check.
struct CheckCase {
  const char* name;
  std::function<fake::Class*(fake::Model&)> build;
  ZVSTATUS expected;
};

fake::Class* nonVisual(fake::Model& m, const std::u16string& name) {
  return m.cls(name, m.systemClass(u"nonvisualobject"));
}

fake::Class* visualClass(fake::Model& m, const std::u16string& name) {
  fake::Class* c = m.cls(name, m.systemClass(u"window"));
  c->visual = true;
  return c;
}

// Each row builds a small class graph and expects one status from Check. Several rows are pairs
// that differ in a single property, so that the property alone decides between ZV_VISUAL_CLASS and
// ZV_OK.
TEST(ClassCheck, Table) {
  const CheckCase cases[] = {
      {"class whose ancestor is a system class", [](fake::Model& m) { return nonVisual(m, u"n_orders"); }, ZV_OK},
      {"system class", [](fake::Model& m) { return m.systemClass(u"datastore"); }, ZV_SYSTEM_CLASS},
      {"visual class", [](fake::Model& m) { return visualClass(m, u"w_main"); }, ZV_VISUAL_CLASS},
      {"visual ancestor",
       [](fake::Model& m) { return m.cls(u"n_child", visualClass(m, u"w_base")); }, ZV_VISUAL_CLASS},
      {"visual class two ancestors up",
       [](fake::Model& m) { return m.cls(u"n_c", m.cls(u"n_b", visualClass(m, u"w_a"))); }, ZV_VISUAL_CLASS},
      {"public variable of a visual class type",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         c->variables.push_back(m.variable(u"iw_owner", m.classType(visualClass(m, u"w_owner"))));
         return c;
       },
       ZV_VISUAL_CLASS},
      {"private variable of a visual class type",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         // Same class as in the row before except for the two trailing arguments, which here make
         // the variable private; that alone turns the expected result into ZV_OK.
         c->variables.push_back(m.variable(u"iw_owner", m.classType(visualClass(m, u"w_owner")), 3, 3));
         return c;
       },
       ZV_OK},
      {"variable the ancestor declares under the same name",
       [](fake::Model& m) {
         fake::Class* base = nonVisual(m, u"n_base");
         // The ancestor's iw_owner has a simple type. The descendant's variable of the same name
         // has a visual class type, yet it is expected to be passed over because the name is
         // already declared above it.
         base->variables.push_back(m.variable(u"iw_owner", m.simpleType()));
         fake::Class* c = m.cls(u"n_orders", base);
         c->variables.push_back(m.variable(u"iw_owner", m.classType(visualClass(m, u"w_owner"))));
         return c;
       },
       ZV_OK},
      {"function returning a visual class",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         m.function(c, u"of_window")->returns = m.classType(visualClass(m, u"w_owner"));
         return c;
       },
       ZV_VISUAL_CLASS},
      {"event returning a visual class",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         fake::Script* s = m.function(c, u"ue_window");
         // Without this line the row would equal the function row before it and expect
         // ZV_VISUAL_CLASS; the return type of an event does not count.
         s->kind = ZVScriptEvent;
         s->returns = m.classType(visualClass(m, u"w_owner"));
         return c;
       },
       ZV_OK},
      {"visual class reached through an argument of a used class",
       [](fake::Model& m) {
         // The walk has to go from n_orders through in_used to n_used, then through of_set and its
         // argument aw to w_deep, so looking only at the chosen class's own members would miss it.
         fake::Class* used = nonVisual(m, u"n_used");
         fake::Script* s = m.function(used, u"of_set");
         s->arguments.push_back(m.variable(u"aw", m.classType(visualClass(m, u"w_deep"))));
         fake::Class* c = nonVisual(m, u"n_orders");
         c->variables.push_back(m.variable(u"in_used", m.classType(used)));
         return c;
       },
       ZV_VISUAL_CLASS},
      {"visual class in the second type list",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         fake::Script* s = m.function(c, u"of_run");
         s->types = m.typeList();
         // The simple type comes first, so a check that stopped at the first entry of the list
         // would miss w_thrown.
         s->types->types.push_back(m.simpleType());
         s->types->types.push_back(m.classType(visualClass(m, u"w_thrown")));
         return c;
       },
       ZV_VISUAL_CLASS},
      {"classes that use each other",
       [](fake::Model& m) {
         fake::Class* a = nonVisual(m, u"n_a");
         fake::Class* b = nonVisual(m, u"n_b");
         // n_a leads to n_b and n_b back to n_a. The walk ends only if classes already visited are
         // not entered again.
         a->variables.push_back(m.variable(u"ib", m.classType(b)));
         b->variables.push_back(m.variable(u"ia", m.classType(a)));
         return a;
       },
       ZV_OK},
      {"failing host call",
       [](fake::Model& m) {
         fake::Class* c = nonVisual(m, u"n_orders");
         fake::Class* used = nonVisual(m, u"n_used");
         // The failure is set on the used class, not the chosen one, so the status has to travel
         // back unchanged from the nested class to the result of Check.
         used->visualStatus = static_cast<ZVSTATUS>(0x80070005u);
         c->variables.push_back(m.variable(u"in_used", m.classType(used)));
         return c;
       },
       static_cast<ZVSTATUS>(0x80070005u)},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Model and name list are new for each row: names such as n_orders and w_owner recur, and a
    // name left over as visited could hide a class from a later check.
    fake::Model model;
    NameList visited;
    ZVWZVClassParser parser(visited);
    fake::Class* chosen = c.build(model);
    EXPECT_EQ(parser.Check(chosen), c.expected);
    // Counted while the model and the parser still exist, so the references must have been given
    // back by the time Check returns, on the failing row too.
    EXPECT_EQ(fake::liveReferences(), 0);
  }
}

// Each class descends from the one before, n_10000 from n_9999 and so on down to n_0, and n_user
// reaches the far end through one variable. A walk that nested a call per ancestor would need ten
// thousand frames here.
TEST(ClassCheck, ATenThousandDeepChainOfUsedClassesIsWalkedWithoutDeepening) {
  fake::Model model;
  fake::Class* chosen = nonVisual(model, u"n_0");
  fake::Class* last = chosen;
  for (int i = 1; i <= 10000; ++i) {
    // The digits are ASCII, so widening them char by char gives the right UTF-16 text.
    std::string digits = std::to_string(i);
    last = model.cls(u"n_" + std::u16string(digits.begin(), digits.end()), last);
  }
  fake::Class* user = nonVisual(model, u"n_user");
  user->variables.push_back(model.variable(u"in_deep", model.classType(last)));
  NameList visited;
  ZVWZVClassParser parser(visited);
  EXPECT_EQ(parser.Check(user), ZV_OK);
  EXPECT_EQ(fake::liveReferences(), 0);
}

// Four functions each miss one condition of eligibility: one is an event, one has a system text,
// one has no system text at all, and one is not local. Only the two spellings of of_total remain.
TEST(ClassScripts, EligibleFunctionsAndTheirArguments) {
  fake::Model m;
  fake::Class* c = nonVisual(m, u"n_orders");
  m.function(c, u"ue_event")->kind = ZVScriptEvent;
  m.function(c, u"of_system")->system = m.text(u"destroy");
  m.function(c, u"of_nosystem")->system = nullptr;  // a missing text does not qualify
  m.function(c, u"of_inherited")->local = 0;
  fake::Script* first = m.function(c, u"of_Total");
  first->arguments = {m.variable(u"as_region", m.simpleType()), m.variable(u"al_year", m.simpleType())};
  fake::Script* second = m.function(c, u"OF_TOTAL");
  // This name equals the first one when case is ignored. Its argument must not turn up in the
  // lookup of of_total, which shows that the first match wins.
  second->arguments = {m.variable(u"ignored", m.simpleType())};

  std::vector<std::u16string> names;
  EXPECT_EQ(EligibleFunctionNames(c, names), ZV_OK);
  // The list keeps declaration order and the spelling as declared, and does not merge names that
  // differ only in case.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"of_Total", u"OF_TOTAL"}));

  struct Lookup {
    std::u16string function;
    std::vector<std::u16string> arguments;
  };
  // A function that is missing or not eligible is no error: the lookup gives ZV_OK and no
  // arguments.
  const Lookup lookups[] = {
      {u"of_total", {u"as_region", u"al_year"}},
      {u"ue_event", {}},
      {u"of_system", {}},
      {u"of_inherited", {}},
      {u"of_missing", {}},
  };
  for (const Lookup& l : lookups) {
    std::vector<std::u16string> arguments;
    EXPECT_EQ(FunctionArgumentNames(c, l.function, arguments), ZV_OK);
    EXPECT_EQ(arguments, l.arguments);
  }
  // A failure while reading the arguments must reach the caller as it is and leave the list empty,
  // with no references held.
  first->argumentStatus = static_cast<ZVSTATUS>(0x80004005u);
  std::vector<std::u16string> arguments;
  EXPECT_EQ(FunctionArgumentNames(c, u"of_total", arguments), static_cast<ZVSTATUS>(0x80004005u));
  EXPECT_TRUE(arguments.empty());
  EXPECT_EQ(fake::liveReferences(), 0);
}

}  // namespace
