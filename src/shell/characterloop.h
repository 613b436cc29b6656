// The character loop of the tick: the pictures and speech of the characters,
// then each instance 1..127 in turn moved, animated, idled and turned. It lives
// beside the tick because two of its steps are script commands run in the
// middle of the loop, where they may already change the instances after the one
// that runs them.
#pragma once

namespace eng {

void characterloop();

}  // namespace eng
