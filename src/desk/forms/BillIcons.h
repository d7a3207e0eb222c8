#pragma once

#include <QIcon>

namespace desk::forms
{

// The bill list's picture of car type `index` (members::carTypes): a
// coloured tile with the type's first character, at the list's three icon
// sizes. An empty icon for any other index.
QIcon carTypeIcon(int index);

} // namespace desk::forms
