#pragma once

#include <string>

class CProgram;

// The lines V appends to the program: a comment line, then "name = value"
// for every variable in the table's order, values in decimal whatever the
// current base ("?" for one that cannot be formatted). While the base is
// decimal, running the lines assigns every variable its value again.
[[nodiscard]] std::string VariableListing(const CProgram& program);
