#pragma once

#include <string>

#include "engine/expression.h"
#include "engine/program.h"

// Renders a tree as a compact prefix form, "(+ 1 (* 2 x))", with "_" for a
// missing operand and "f3" for a call of function slot 3.
std::string TreeText(const CExpression* node);
std::string ProgramText(const CProgram& program);
