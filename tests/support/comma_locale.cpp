/*
 * Switches the whole process between a decimal-comma locale and "C", trying the installed locale
 * first and building one only when setlocale fails.
 */
#include "tests/support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

bool MakeLocale() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvantis-test-locales";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return false;
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / kLocale).string() + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return false;
  // glibc's setlocale searches LOCPATH, which lets the second attempt in UseCommaLocale find the
  // new folder.
  return setenv("LOCPATH", dir.c_str(), 1) == 0;
}

}  // namespace

std::string UseCommaLocale() {
  if (std::setlocale(LC_ALL, kLocale) == nullptr && !(MakeLocale() && std::setlocale(LC_ALL, kLocale) != nullptr)) {
    return "the de_DE.UTF-8 locale could not be made (is localedef there?)";
  }
  // On this failure the process stays in the locale just set.
  if (std::strcmp(std::localeconv()->decimal_point, ",") != 0) return "de_DE.UTF-8 does not use a decimal comma here";
  return {};
}

void UseClassicLocale() { std::setlocale(LC_ALL, "C"); }
