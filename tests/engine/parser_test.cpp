/*
 * Pins down the grammar of CParser: which tree each text gives, and which error at which position
 * a bad text gives. The tree table compares ProgramText of the parsed program with a prefix
 * notation, so precedence and chaining show up as nesting; the error table reads GetError and
 * GetErrorPos after a failed Parse. The single tests cover what lies around the grammar, such as
 * statement order, kept statements, length limits, node positions, where a text ends and the error
 * strings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "tree_text.h"

namespace {

struct TreeCase {
  const char* name;
  const char* text;
  int radix;
  // Written as ProgramText prints it: the operator first, "_" for an absent child, "f" and a
  // number for a function, and "; " between statements.
  const char* trees;
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.name; }

class ParserTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(ParserTrees, BuildsTheTrees) {
  const TreeCase& c = GetParam();
  CProgram program;
  CParser parser;
  // An assertion that ends the test, since comparing the trees of a failed parse would only hide
  // the error code and position printed here.
  ASSERT_TRUE(parser.Parse(program, c.text, c.radix, false)) << parser.GetError() << " at " << parser.GetErrorPos();
  EXPECT_EQ(ProgramText(program), c.trees);
}

// A sign before a number belongs to the literal, so "-2^2" squares -2, while "-x^2" negates the
// power. A conditional is two ordinary operators, ":" on top with "?" as its left child. In hex, e
// is a digit, so "1e-3" is 30 minus 3. A line break ends a statement unless an operand is still
// due: "3 +\n4" is one sum, but "3\n+4" is two statements, the second a signed literal. Names that
// agree in their first seven characters are one variable.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserTrees,
    testing::Values(
        TreeCase{"ProductBindsTighterThanSum", "1+2*3", RADIX_DEC, "(+ 1 (* 2 3))"},
        TreeCase{"LiteralSignIsPartOfTheNumber", "-2^2", RADIX_DEC, "(^ -2 2)"},
        TreeCase{"PrefixSignAppliesToThePower", "-x^2", RADIX_DEC, "(- _ (^ x 2))"},
        TreeCase{"SumsChainToTheLeft", "1-2-3", RADIX_DEC, "(- (- 1 2) 3)"},
        TreeCase{"PowersChainToTheLeft", "2^3^2", RADIX_DEC, "(^ (^ 2 3) 2)"},
        TreeCase{"AssignmentsChainToTheLeft", "a=b=3", RADIX_DEC, "(= (= a b) 3)"},
        TreeCase{"ConditionalIsColonOverQuestion", "c ? a : b", RADIX_DEC, "(: (? c a) b)"},
        TreeCase{"ConditionalWithoutBlanks", "x>0?1:2", RADIX_DEC, "(: (? (> x 0) 1) 2)"},
        TreeCase{"ConditionalWithBlanks", "x>0 ? 1 : 2", RADIX_DEC, "(: (? (> x 0) 1) 2)"},
        TreeCase{"NestedConditionalChainsLeft", "a ? b : c ? d : e", RADIX_DEC, "(: (? (: (? a b) c) d) e)"},
        TreeCase{"FactorialRepeats", "5!!", RADIX_DEC, "(! (! 5))"},
        TreeCase{"SignedLiteralAfterOperator", "2*-5", RADIX_DEC, "(* 2 -5)"},
        TreeCase{"PrefixSignInParentheses", "2*(-x)", RADIX_DEC, "(* 2 (- _ x))"},
        TreeCase{"PrefixSignAfterComparison", "a < -x", RADIX_DEC, "(< a (- _ x))"},
        TreeCase{"LessOrEqualBeforeLess", "a<=b<c", RADIX_DEC, "(< (<= a b) c)"},
        TreeCase{"OperandOnTheNextLine", "3 +\n4", RADIX_DEC, "(+ 3 4)"},
        TreeCase{"LineBreakEndsAStatement", "3\n+4", RADIX_DEC, "3; 4"},
        TreeCase{"BlankLinesBetweenStatements", "a=1\n\n\nb=2\r\n", RADIX_DEC, "(= a 1); (= b 2)"},
        TreeCase{"CommentLine", ";note\nx=1\n;last", RADIX_DEC, "(= x 1)"},
        TreeCase{"EmptyCall", "pi()", RADIX_DEC, "(f13 _)"},
        TreeCase{"CallWithArgument", "sin(x)+log10(2)", RADIX_DEC, "(+ (f0 x) (f9 2))"},
        TreeCase{"NamesKeepSevenCharacters", "abcdefgh+abcdefgz+abcdefg", RADIX_DEC, "(+ (+ abcdefg abcdefg) abcdefg)"},
        TreeCase{"DecimalExponent", "2e3+2e+1+2E-1", RADIX_DEC, "(+ (+ 2000 20) 0.2)"},
        TreeCase{"TrailingExponentLetterIgnored", "2e", RADIX_DEC, "2"},
        TreeCase{"LoneEIsAVariable", "e", RADIX_DEC, "e"},
        TreeCase{"HexDigitsAreANumber", "ff+1", RADIX_HEX, "(+ 255 1)"},
        TreeCase{"HexLettersTurnIntoAName", "fg", RADIX_HEX, "fg"},
        TreeCase{"HexFractionIgnored", "1.8", RADIX_HEX, "1"},
        TreeCase{"HexEIsADigitNotAnExponent", "1e-3", RADIX_HEX, "(- 30 3)"},
        TreeCase{"HexFunctionName", "abs(-a)", RADIX_HEX, "(f11 (- _ 10))"},
        TreeCase{"UnknownRadixIsHex", "10", 7, "16"}, TreeCase{"OctalNumber", "17", RADIX_OCT, "15"},
        TreeCase{"BinaryNumber", "101", RADIX_BIN, "5"}),
    [](const testing::TestParamInfo<TreeCase>& row) { return std::string(row.param.name); });

struct ErrorCase {
  const char* name;
  const char* text;
  int radix;
  int error;
  // A zero-based offset into the whole text, not into the line: in "1+1\n2*" the operand is
  // missing at 6, the end of the text.
  int pos;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class ParserErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ParserErrors, RecordsTheFirstErrorAndItsPosition) {
  const ErrorCase& c = GetParam();
  CProgram program;
  CParser parser;
  EXPECT_FALSE(parser.Parse(program, c.text, c.radix, false));
  EXPECT_EQ(parser.GetError(), c.error);
  EXPECT_EQ(parser.GetErrorPos(), c.pos);
}

// Some positions point at the offending character, as in "2)" at 1, and others just past the text
// at fault, as in "1e999" at 5 or the unknown name in "ab(2)" at 2. A blank changes the error:
// "2(3)" has an unexpected parenthesis, "2 (3)" lacks an operation. "2*-x" fails although "2*-5"
// parses, because there the sign is part of the literal. A semicolon after a statement is refused,
// and so is one after a blank line that follows a statement.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserErrors,
    testing::Values(ErrorCase{"SemicolonAfterStatement", "x=1;note", RADIX_DEC, PE_BAD_CHARACTER, 3},
                    ErrorCase{"SemicolonAfterBlank", "x=1 ;note", RADIX_DEC, PE_MISSING_OPERATION, 4},
                    ErrorCase{"CommentAfterBlankLine", "x=1\n\n;note", RADIX_DEC, PE_BAD_CHARACTER, 5},
                    ErrorCase{"UnexpectedRightParenthesis", "2)", RADIX_DEC, PE_UNEXPECTED_RPAREN, 1},
                    ErrorCase{"LetterAfterDecimalNumber", "2x", RADIX_DEC, PE_INVALID_NAME, 1},
                    ErrorCase{"LetterAfterExponent", "2ex", RADIX_DEC, PE_INVALID_NAME, 2},
                    ErrorCase{"LetterAfterSignedNumber", "-5x", RADIX_DEC, PE_INVALID_NAME, 2},
                    ErrorCase{"LetterAfterHexNumberWithDigit", "1g", RADIX_HEX, PE_INVALID_NAME, 1},
                    ErrorCase{"PointAfterName", "x.5", RADIX_DEC, PE_INVALID_NAME, 1},
                    ErrorCase{"OneLetterCall", "f(2)", RADIX_DEC, PE_BAD_FUNCTION_NAME, 1},
                    ErrorCase{"UnknownFunction", "ab(2)", RADIX_DEC, PE_UNKNOWN_FUNCTION, 2},
                    ErrorCase{"FunctionNamesAreCaseSensitive", "SIN(1)", RADIX_DEC, PE_UNKNOWN_FUNCTION, 3},
                    ErrorCase{"NumberTooBig", "1e999", RADIX_DEC, PE_NUMBER_TOO_BIG, 5},
                    ErrorCase{"HexLiteralWithoutDigit", ".5", RADIX_HEX, PE_NUMBER_TOO_BIG, 2},
                    ErrorCase{"PrefixSignOnlyOnTheAdditiveLevel", "2*-x", RADIX_DEC, PE_MISSING_RIGHT, 2},
                    ErrorCase{"TwoPrefixSigns", "--x", RADIX_DEC, PE_MISSING_RIGHT, 1},
                    ErrorCase{"MissingRightOperand", "1+", RADIX_DEC, PE_MISSING_RIGHT, 2},
                    ErrorCase{"TwoNumbers", "3 4", RADIX_DEC, PE_MISSING_OPERATION, 2},
                    ErrorCase{"ParenthesisAfterBlank", "2 (3)", RADIX_DEC, PE_MISSING_OPERATION, 2},
                    ErrorCase{"CallWithBlank", "sin (2)", RADIX_DEC, PE_MISSING_OPERATION, 4},
                    ErrorCase{"UnclosedParenthesis", "(1", RADIX_DEC, PE_EXPECTED_RPAREN, 2},
                    ErrorCase{"ParenthesisAfterNumber", "2(3)", RADIX_DEC, PE_UNEXPECTED_LPAREN, 1},
                    ErrorCase{"OperatorAtStart", "*2", RADIX_DEC, PE_MISSING_LEFT, 0},
                    ErrorCase{"OperatorAfterEmptyParentheses", "()*2", RADIX_DEC, PE_MISSING_LEFT, 2},
                    ErrorCase{"OperatorWhereOperandStarts", "2*(/3)", RADIX_DEC, PE_MISSING_LEFT, 3},
                    ErrorCase{"BadCharacter", "1+#", RADIX_DEC, PE_BAD_CHARACTER, 2},
                    ErrorCase{"Underscore", "a_b", RADIX_DEC, PE_BAD_CHARACTER, 1},
                    ErrorCase{"NonAsciiByte", "1+\xc3\xa9", RADIX_DEC, PE_BAD_CHARACTER, 2},
                    ErrorCase{"NonBinaryDigit", "12", RADIX_BIN, PE_BAD_CHARACTER, 1},
                    ErrorCase{"ErrorOnSecondLine", "1+1\n2*", RADIX_DEC, PE_MISSING_RIGHT, 6}),
    [](const testing::TestParamInfo<ErrorCase>& row) { return std::string(row.param.name); });

// A failed parse doesn't roll back: the 2 was complete before the stray ")" and stays in the
// program. A caller that wants all or nothing has to check the result and discard the program
// itself.
TEST(Parser, KeepsStatementsParsedBeforeAnError) {
  CProgram program;
  CParser parser;
  EXPECT_FALSE(parser.Parse(program, "2)", RADIX_DEC, false));
  EXPECT_EQ(ProgramText(program), "2");
}

TEST(Parser, InsertsBeforeExistingStatementsInTextOrder) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "c", RADIX_DEC, false));
  // The last argument chooses the front of the program over its end. The new statements keep their
  // own order, so the result is a, b, c and not b, a, c.
  ASSERT_TRUE(parser.Parse(program, "a\nb", RADIX_DEC, true));
  EXPECT_EQ(ProgramText(program), "a; b; c");
  ASSERT_TRUE(parser.Parse(program, "d", RADIX_DEC, false));
  EXPECT_EQ(ProgramText(program), "a; b; c; d");
}

// The literal has 40 digits; the last seven are dropped without an error and without counting
// towards the magnitude, so the value is about 1.23e32, not 1.23e39.
TEST(Parser, KeepsTheFirst33CharactersOfALiteral) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "1234567890123456789012345678901234567890", RADIX_DEC, false));
  EXPECT_EQ(program.GetStatement(0).m_dValue, 123456789012345678901234567890123.0);
}

// Positions are offsets just past the token: "ab" ends at 2, "+" at 4, "sin" at 8 before its
// parenthesis, and "12" at 11. Operators keep their operands in m_pLeft and m_pRight, a function
// its operand in m_pArg.
TEST(Parser, NodePositionsPointJustAfterTheirText) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "ab + sin(12)", RADIX_DEC, false));
  const CExpression& sum = program.GetStatement(0);
  EXPECT_EQ(sum.m_nPos, 4);
  EXPECT_EQ(sum.m_pLeft->m_nPos, 2);
  EXPECT_EQ(sum.m_pRight->m_nPos, 8);
  EXPECT_EQ(sum.m_pRight->m_pArg->m_nPos, 11);
}

TEST(Parser, TextEndsAtANul) {
  CProgram program;
  CParser parser;
  // The explicit length keeps the NUL and the "+3" inside the view. Built from the literal alone,
  // the view would end at the NUL and the parser would never meet it.
  ASSERT_TRUE(parser.Parse(program, std::string_view("1+2\0+3", 6), RADIX_DEC, false));
  EXPECT_EQ(ProgramText(program), "(+ 1 2)");
}

TEST(Parser, NullTextParsesToNothing) {
  CProgram program;
  CParser parser;
  // A default string_view has a null data pointer and length zero. It counts as a successful parse
  // that adds no statement.
  EXPECT_TRUE(parser.Parse(program, std::string_view(), RADIX_DEC, false));
  EXPECT_EQ(program.GetStatementCount(), 0u);
}

// FormatErrorMessage takes a bare error code, while GetEngineString takes a string id, formed by
// adding the calculation or parse base to the code. The frame is just "%1", so a framed message
// equals its plain text.
TEST(Parser, ErrorTextsAreFramed) {
  EXPECT_EQ(FormatErrorMessage(CE_INVALID_OPERAND), "Invalid operand");
  EXPECT_EQ(FormatErrorMessage(PE_INVALID_NAME), "Invalid variable name");
  EXPECT_EQ(GetEngineString(15000), "No error");
  EXPECT_EQ(GetEngineString(16000), "No error");
  EXPECT_EQ(GetEngineString(IDS_CALC_ERROR_FORMAT), "%1");
  EXPECT_EQ(GetEngineString(kCalcErrorStringBase + CE_GENERAL), "General calculation error");
  EXPECT_EQ(GetEngineString(kParseErrorStringBase + PE_UNEXPECTED_RIGHT), "Unexpected: right operand");
  EXPECT_EQ(GetEngineString(15010), "");
}

}  // namespace
