// Locales that tests run programs under and that a bare machine lacks (it
// may have only C, C.UTF-8 and POSIX): generated without root, once per
// build tree, with localedef from the sources of the locales package.
#pragma once

#include <string>

// The LOCPATH under which a program finds the locale name, such as
// "tr_TR.UTF-8" (language_territory.charmap): "" when the system has it,
// else the build tree's folder where it was generated. Throws
// std::runtime_error with localedef's output when it cannot be made.
std::string LocalePath(const std::string& name);
