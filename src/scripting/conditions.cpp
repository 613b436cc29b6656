#include "scripting/conditions.h"

#include <string>

#include "scripting/conditiontests.h"
#include "state/errors.h"
#include "state/fields.h"
#include "state/konsole.h"

namespace eng {

namespace {

using Test = bool (*)(const std::string& arg);

// In the order the reader tries them; no name begins another, so one command meets one test.
constexpr struct {
  std::string_view name;
  Test test;
} kConditions[] = {
    {"if_room", cond::room},
    {"if_ischar", cond::ischar},
    {"if_mousewheel", cond::mousewheel},
    {"if_keypressed", cond::keypressed},
    {"if_keydown", cond::keydown},
    {"if_hasitem", cond::hasitem},
    {"if_yobj", cond::yobj},
    {"if_xobj", cond::xobj},
    {"if_string", cond::string},
    {"if_num", cond::num},
    {"if_charin", cond::charin},
    {"if_focus", cond::focus},
    {"if_textscene", cond::textscene},
    {"if_givelink", cond::givelink},
    {"if_link", cond::link},
    {"if_bool", cond::boolean},
    {"if_obj", cond::obj},
    {"if_item", cond::item},
    {"if_command", cond::command},
};

}  // namespace

Outcome testcondition(std::string_view lower) {
  if (!lower.starts_with("if_")) return Outcome::neither;
  for (const auto& c : kConditions) {
    if (!lower.starts_with(c.name)) continue;
    try {
      return c.test(bracketarg(lower)) ? Outcome::met : Outcome::unmet;
    } catch (const EngineError& e) {
      // A bad argument must not let the body run unguarded: the test counts as failed.
      syslog(std::string(lower) + ": " + e.what() + "; the condition counts as not met");
      return Outcome::failed;
    }
  }
  return Outcome::neither;
}

}  // namespace eng
