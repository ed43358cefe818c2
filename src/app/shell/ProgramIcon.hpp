#pragma once

#include <QIcon>

namespace kalvino::app {

// The program's icon in every size it comes in (dist/icons); the application sets it, so the main
// window and every calculator window carry it.
QIcon programIcon();

} // namespace kalvino::app
