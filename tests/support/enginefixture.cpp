#include "support/enginefixture.h"

#include "platform/registry.h"
#include "scripting/dispatch.h"
#include "state/state.h"

namespace testing_support {

int consolelines(const std::string& text) {
  int n = 0;
  for (const auto& l : eng::state().konsole.liste) n += l.find(text) != std::string::npos;
  return n;
}

void EngineTest::SetUp() {
  eng::resetstate();
  plat::resetServices();
  s().scriptrun.tracing = true;
}

void EngineTest::TearDown() { plat::resetServices(); }

void EngineTest::script(int k, const std::string& name, Lines lines) {
  s().cutscenes[k].name = name;
  s().cutscenes[k].skript = std::move(lines);
}

void EngineTest::runcutscene(int k, const std::string& name, Lines lines) {
  script(k, name, std::move(lines));
  s().cutmode.incutscene = true;
  s().cutmode.name_of_scene = name;
  s().cutmode.position = {0, 1};
}

void EngineTest::runfunction(int d, Lines lines, int loops) {
  eng::Rfunction& f = s().scriptfunctions[d];
  f.scriptname = "f" + std::to_string(d);
  f.scriptpart = std::move(lines);
  f.loopcount = loops;
}

void EngineTest::emptytext(const std::string& name) {
  eng::docommand("setstring(" + name + ";)");
}

const eng::Rgameint& EngineTest::gameint(const std::string& name) {
  static const eng::Rgameint none{};
  auto& ints = s().gameints;
  for (int32_t i = ints.lo(); i <= ints.hi(); ++i)
    if (ints.get(i).name == name) return ints.get(i);
  return none;
}

std::string EngineTest::var(const std::string& name) {
  const eng::Rgameint& v = gameint(name);
  return v.isstring ? v.text : v.name.empty() ? "" : std::to_string(v.wert);
}

Lines EngineTest::traced() {
  Lines out;
  for (const auto& t : s().scriptrun.trace) out.push_back(t.command);
  return out;
}

}  // namespace testing_support
