// Sound upkeep per tick: speech activity with the music ducking under it, the music volume and its cross-fade.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void speechandducking();  // speech activity and music ducking
void musicvolumeandfade();  // music volume and cross-fade

}  // namespace eng
