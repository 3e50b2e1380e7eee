#pragma once
// ncursesw shows box-drawing and braille characters only in a UTF-8 locale.

namespace trimensa {

// Takes the user's character type from the environment; when that is not UTF-8 and C.UTF-8
// exists, uses C.UTF-8. Only LC_CTYPE changes: numbers keep their C form.
void ChooseUtf8Characters();

}  // namespace trimensa
