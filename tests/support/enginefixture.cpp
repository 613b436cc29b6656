/*
 * Gives each engine test a reset state and service registry with tracing on. Scripts are written
 * straight into cutscene and function slots, and variables and the trace are read back from the
 * state.
 */
#include "support/enginefixture.h"

#include "platform/registry.h"
#include "scripting/dispatch.h"
#include "state/state.h"

namespace testing_support {

void EngineTest::SetUp() {
  eng::resetstate();
  plat::resetServices();
  // Tracing is switched on after the reset, because the reset replaces the state it lives in.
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
  // The scene is named and its position set to {0, 1}, its top.
  s().cutmode.position = {0, 1};
}

void EngineTest::runfunction(int d, Lines lines, int loops) {
  eng::Rfunction& f = s().scriptfunctions[d];
  f.scriptname = "f" + std::to_string(d);
  f.scriptpart = std::move(lines);
  f.loopcount = loops;
}

void EngineTest::emptytext(const std::string& name) { eng::docommand("setstring(" + name + ";)"); }

std::string EngineTest::var(const std::string& name) {
  const eng::Rgameint& v = gameint(name);
  // A text variable gives its text and a numeric one gives its decimal value. An entry with an
  // empty name gives "" rather than "0".
  return v.isstring ? v.text : v.name.empty() ? "" : std::to_string(v.wert);
}

Lines EngineTest::traced() {
  Lines out;
  for (const auto& t : s().scriptrun.trace) out.push_back(t.command);
  return out;
}

}  // namespace testing_support
