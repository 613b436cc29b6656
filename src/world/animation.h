// Frame animations per tick: characters, items, particles and room objects.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void frameanimations();  // characters, items, particles and room objects

}  // namespace eng
