// The editor link: once a second the tick looks for the editor's close file and its script-update file beside the program.
// Until this unit is built its steps do nothing; the tick already runs them in their places.
#pragma once

namespace eng {

void editorlink();  // the close file and the script-update file, once a second

}  // namespace eng
