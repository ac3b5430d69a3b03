#pragma once

#include <string>

// Switches the process to de_DE.UTF-8, whose decimal separator is ",", making
// the locale in a temporary folder with localedef when the system lacks it.
// Returns an empty string on success, otherwise why it could not be made.
std::string UseCommaLocale();

// Back to the "C" locale.
void UseClassicLocale();
